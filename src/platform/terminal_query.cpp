#include "platform/terminal_query.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <vector>

namespace purlane {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr char kEsc = '\033';
// The kitty query's image id, to know its answer from any other.
constexpr std::string_view kKittyId = "i=31";

// The numbers of a parameter list such as "62;4;22"; an empty one counts 0.
std::vector<int> Numbers(std::string_view list) {
  std::vector<int> numbers(1, 0);
  for (const char c : list) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9' && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

// A reply found at the start of `input`: its length, 0 for none there, or
// npos while it may yet be one whose rest is on its way.
std::size_t Reply(std::string_view input, TerminalGraphics& graphics, bool& attributes) {
  if (input.size() < 2) return std::string_view::npos;
  if (input[1] == '_') {  // APC: the kitty answer, "G i=31;OK" or the error
    const std::size_t end = input.find("\033\\", 2);
    if (end == std::string_view::npos) return std::string_view::npos;
    const std::string_view body = input.substr(2, end - 2);
    if (!body.starts_with('G')) return 0;
    const std::size_t semicolon = body.find(';');
    const std::string_view keys = body.substr(
        1, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - 1);
    if (keys.find(kKittyId) == std::string_view::npos) return 0;
    if (semicolon != std::string_view::npos && body.substr(semicolon + 1) == "OK") {
      graphics.Kitty = true;
    }
    return end + 2;
  }
  if (input[1] != '[') return 0;
  std::size_t i = 2;
  const bool question = i < input.size() && input[i] == '?';
  if (question) ++i;
  const std::size_t parameters = i;
  while (i < input.size() && ((input[i] >= '0' && input[i] <= '9') || input[i] == ';')) ++i;
  if (i >= input.size()) return std::string_view::npos;
  const std::vector<int> numbers = Numbers(input.substr(parameters, i - parameters));
  const char final = input[i];
  if (question && final == 'c') {
    // The first number is the terminal's class, the rest its attributes.
    for (std::size_t n = 1; n < numbers.size(); ++n) graphics.Sixel |= numbers[n] == 4;
    attributes = true;
    return i + 1;
  }
  if (question && final == 'S' && numbers.size() >= 2 && numbers[0] == 2) {
    // A refusal carries no sizes.
    if (numbers[1] == 0 && numbers.size() >= 4)
      graphics.SixelWidth = numbers[2], graphics.SixelHeight = numbers[3];
    return i + 1;
  }
  if (!question && final == 't' && numbers.size() == 3) {
    if (numbers[0] == 6) graphics.CellHeight = numbers[1], graphics.CellWidth = numbers[2];
    if (numbers[0] == 4) graphics.TextHeight = numbers[1], graphics.TextWidth = numbers[2];
    return numbers[0] == 6 || numbers[0] == 4 ? i + 1 : 0;
  }
  return 0;
}

}  // namespace

std::string GraphicsQuestions() {
  return "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\"
         "\033[16t\033[14t"
         "\033[?2;1;0S"
         "\033[c";
}

bool TakeGraphicsReplies(std::string& input, TerminalGraphics& graphics) {
  bool attributes = false;
  for (std::size_t at = input.find(kEsc); at != std::string::npos; at = input.find(kEsc, at)) {
    const std::size_t length = Reply(std::string_view(input).substr(at), graphics, attributes);
    if (length == std::string_view::npos) break;  // the rest is still to come
    if (length == 0) {
      ++at;
    } else {
      input.erase(at, length);
    }
  }
  return attributes;
}

TerminalGeometry TerminalChannel::Geometry() const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

const TerminalGraphics& TerminalChannel::Graphics(std::chrono::milliseconds bound) {
  if (graphics_) return *graphics_;
  TerminalGraphics graphics;
  RepliesOwed(true);
  WriteRaw(GraphicsQuestions(), {});
  const auto end = SteadyClock::now() + bound;
  // Replies already waiting count too: a reply is taken before it can be a key.
  while (!(graphics.Answered = TakeGraphicsReplies(Input(), graphics))) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - SteadyClock::now());
    if (left.count() <= 0 || !AwaitInput(left)) break;
  }
  if (graphics.Answered) RepliesOwed(false);
  graphics_ = graphics;
  // A terminal that knows not some question may have shown it as text.
  RepaintAll();
  return *graphics_;
}

}  // namespace purlane
