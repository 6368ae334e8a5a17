// The key reader fed what a terminal sends: typed bytes of any value, and the
// terminal's replies to the program's questions, whole or in pieces, with the
// escape delay passing between some of them. It reads them as the terminal
// console's key loop does. Every byte is taken once, by a key or as the rest
// of a string sequence; nothing is left once the delay has passed; and no
// byte of a reply ever becomes a key that acts: a reply is at most one
// unknown key, never a typed character, Enter, Esc or a function key.
//
// The replies are also run through the graphics query's reader, which may
// only take whole sequences out of what came and must leave the rest in order.

#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "platform/key_map.h"
#include "platform/terminal_query.h"

namespace purlane {
namespace {

using fuzz::Hold;

// The input as events, each byte of the fuzzer's read in turn; bytes past
// the end read as 0.
class Events {
 public:
  explicit Events(std::string_view data) : data_(data) {}
  bool More() const { return at_ < data_.size(); }
  unsigned char Byte() { return at_ < data_.size() ? static_cast<unsigned char>(data_[at_++]) : 0; }
  std::string_view Bytes(std::size_t count) {
    const std::string_view taken = data_.substr(std::min(at_, data_.size()), count);
    at_ += taken.size();
    return taken;
  }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
};

std::string Number(Events& events) {
  const unsigned char b = events.Byte();
  return std::to_string(b < 200 ? b : (b - 200) * 1000 + b);
}

std::string Numbers(Events& events) {
  std::string list;
  for (int n = events.Byte() % 5; n >= 0; --n) list += Number(events) + (n > 0 ? ";" : "");
  return list;
}

// Printable bytes for the inside of a string reply; now and then a long one.
std::string Body(Events& events) {
  const unsigned char b = events.Byte();
  const std::size_t length = b < 240 ? b % 48 : (b - 239) * 700;
  std::string body;
  for (std::size_t i = 0; i < length; ++i) body += static_cast<char>(' ' + events.Byte() % 95);
  return body;
}

// The replies a terminal gives: to the graphics questions, and the kinds
// any terminal may send unasked or late (a cursor report, a colour, a mode).
std::string Reply(Events& events) {
  const std::string esc = "\033";
  const std::string st = events.Byte() % 2 ? "\a" : esc + "\\";
  switch (events.Byte() % 9) {
    case 0: return esc + "[?" + Numbers(events) + "c";
    case 1:
      return esc + "[" + (events.Byte() % 2 ? "6;" : "4;") + Number(events) + ";" + Number(events) +
             "t";
    case 2: return esc + "[?2;" + Numbers(events) + "S";
    case 3: return esc + "_Gi=31;" + (events.Byte() % 2 ? "OK" : Body(events)) + esc + "\\";
    case 4: return esc + "[" + Number(events) + ";" + Number(events) + "R";
    case 5: return esc + "]" + Number(events) + ";" + Body(events) + st;
    case 6: return esc + "P" + Body(events) + esc + "\\";
    case 7: return esc + "[?" + Number(events) + ";" + Number(events) + "$y";
    default: return esc + "[>" + Numbers(events) + "c";
  }
}

// The terminal console's key loop over bytes as they come.
class KeyLoop {
 public:
  void Arrive(std::string_view bytes, bool reply) {
    if (reply) replies_.emplace_back(arrived_, arrived_ + bytes.size());
    pending_ += bytes;
    arrived_ += bytes.size();
  }

  // Takes keys while they are there; with `delayPassed`, nothing more comes
  // meanwhile, so what waits for its rest is taken as it is.
  void Read(bool delayPassed) {
    while (!pending_.empty()) {
      if (inString_) {
        StringRest rest = KeyMap::RestOfString(pending_, MoreBytes::MayCome);
        if (!rest.Ended && rest.Length == 0) {
          if (!delayPassed) return;
          rest = KeyMap::RestOfString(pending_, MoreBytes::WillNotCome);
        }
        Hold(rest.Length > 0 || rest.Ended, "a string's rest is taken or ended");
        Take(rest.Length);
        inString_ = !rest.Ended;
        continue;
      }
      std::optional<KeyRead> key = keys_.First(pending_, MoreBytes::MayCome);
      if (!key) {
        if (!delayPassed) return;
        key = keys_.First(pending_, MoreBytes::WillNotCome);
        Hold(key.has_value(), "once nothing more comes there is always a key");
      }
      Hold(key->Length > 0 && key->Length <= pending_.size(), "a key takes bytes that came");
      const bool acts = key->Key.Char != Key::Unknown;
      Hold(!acts || !FromReply(taken_, taken_ + key->Length),
           "a reply never becomes a key that acts", pending_.substr(0, key->Length));
      Take(key->Length);
      inString_ = key->StringGoesOn;
    }
  }

  bool Empty() const { return pending_.empty(); }

 private:
  bool FromReply(std::size_t from, std::size_t to) const {
    for (const auto& [start, end] : replies_)
      if (from < end && start < to) return true;
    return false;
  }
  void Take(std::size_t length) {
    pending_.erase(0, length);
    taken_ += length;
  }

  KeyMap keys_;
  std::string pending_;
  bool inString_ = false;
  std::size_t arrived_ = 0, taken_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> replies_;
};

// Whether `left` is `whole` with some pieces taken out.
bool Within(std::string_view left, std::string_view whole) {
  std::size_t at = 0;
  for (const char c : left) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace
}  // namespace purlane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace purlane;
  Events events(fuzz::Text(data, size));
  KeyLoop loop;
  std::string all;
  while (events.More()) {
    const unsigned char op = events.Byte();
    switch (op % 4) {
      case 0: {  // typed, or pasted, bytes
        const std::string_view typed = events.Bytes(op / 4 % 16 + 1);
        loop.Arrive(typed, false);
        all += typed;
        loop.Read(false);
        break;
      }
      case 1: {  // a reply, in one piece or two close together
        const std::string reply = Reply(events);
        const std::size_t cut = events.Byte() % (reply.size() + 1);
        loop.Arrive(std::string_view(reply).substr(0, cut), true);
        loop.Read(false);
        loop.Arrive(std::string_view(reply).substr(cut), true);
        loop.Read(false);
        all += reply;
        break;
      }
      default: loop.Read(true); break;  // the escape delay passes
    }
  }
  loop.Read(true);
  fuzz::Hold(loop.Empty(), "nothing is left once the delay has passed");

  TerminalGraphics graphics;
  std::string left = all;
  TakeGraphicsReplies(left, graphics);
  fuzz::Hold(Within(left, all), "the graphics replies are taken out, the rest left in order");
  return 0;
}
