#include "platform/terminfo.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <tuple>

namespace purlane {
namespace {

// tigetstr has two failure values: null for a capability the terminal lacks, and (char*)-1 for a
// name that is not a string capability. Both must be ruled out before the first byte is read.
bool Present(const char* string) {
  return string != nullptr && string != reinterpret_cast<const char*>(-1) && *string != '\0';
}

// tputs has only a character to hand over; this is where its bytes go.
thread_local std::string* gPadded = nullptr;

// Runs only inside WithoutPadding's tputs call, since gPadded is null at other times.
int Collect(int c) {
  gPadded->push_back(static_cast<char>(c));
  return c;
}

// A string of the current terminal with its padding taken out.
std::string WithoutPadding(const char* string) {
  std::string out;
  if (!Present(string)) return out;
  gPadded = &out;
  tputs(string, 1, Collect);
  gPadded = nullptr;
  return out;
}

std::string Quoted(const char* name) {
  return "the terminal type \"" + Printable(name) + "\" (TERM)";
}

}  // namespace

Outcome DescriptionReadable() {
  // Opening /dev/null tests for a free descriptor without depending on the terminal database. Only
  // EMFILE and ENFILE count as failure; another error says nothing about descriptors.
  const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe >= 0) {
    ::close(probe);
  } else if (errno == EMFILE || errno == ENFILE) {
    return Outcome::Failure("the terminal's description cannot be read: " + ReasonOf(errno));
  }
  return Outcome::Success();
}

std::string UnknownTerminal(const char* name) {
  // Asked first because a lack of descriptors makes setupterm fail just as an unknown name does.
  if (Outcome readable = DescriptionReadable(); !readable) return readable.Message();
  return Quoted(name) + " is not known on this system";
}

Outcome TerminalTypeUsable(const char* name, int fd) {
  int status = 0;
  TERMINAL* const previous = cur_term;
  // With a status pointer setupterm returns an error; given null it would print a message and end
  // the program.
  if (setupterm(name, fd, &status) != OK) return Outcome::Failure(UnknownTerminal(name));
  // A terminal that cannot place the cursor would get a garbled screen.
  const char* const move = cursor_address;
  // Worked out before del_curterm, because the string belongs to the terminal freed there.
  const bool movable = move != nullptr && move != reinterpret_cast<const char*>(-1) && *move;
  del_curterm(cur_term);
  set_curterm(previous);
  if (!movable)
    return Outcome::Failure(Quoted(name) + " cannot place the cursor, which the screen needs");
  return Outcome::Success();
}

std::vector<KeySequence> TerminalKeySequences(const char* name, int fd) {
  struct Capability {
    const char* name;
    unsigned char scanCode;
  };
  static constexpr std::array<Capability, 23> kCapabilities = {{
      {"kf1", Key::F1},     {"kf2", Key::F2},      {"kf3", Key::F3},        {"kf4", Key::F4},
      {"kf5", Key::F5},     {"kf6", Key::F6},      {"kf7", Key::F7},        {"kf8", Key::F8},
      {"kf9", Key::F9},     {"kf10", Key::F10},    {"kf11", Key::F11},      {"kf12", Key::F12},
      {"khome", Key::Home}, {"kend", Key::End},    {"kcuu1", Key::Up},      {"kcud1", Key::Down},
      {"kcub1", Key::Left}, {"kcuf1", Key::Right}, {"kich1", Key::Ins},     {"kdch1", Key::Del},
      {"kpp", Key::PgUp},   {"knp", Key::PgDn},    {"kEND5", Key::CtrlEnd},
  }};
  std::vector<KeySequence> sequences;
  int status = 0;
  TERMINAL* const previous = cur_term;
  if (setupterm(name, fd, &status) != OK) return sequences;
  for (const Capability& capability : kCapabilities) {
    const char* bytes = tigetstr(capability.name);
    // A key the entry does not describe is left out, so the result can be shorter than the table.
    if (bytes == nullptr || bytes == reinterpret_cast<const char*>(-1) || *bytes == '\0') continue;
    sequences.push_back({bytes, Keystroke{true, capability.scanCode}});
  }
  del_curterm(cur_term);
  set_curterm(previous);
  return sequences;
}

struct TerminalStrings::Entry {
  TERMINAL* terminal = nullptr;
  // Formatting is slow beside the output stage's many questions of cost.
  std::map<std::tuple<const char*, int, int>, std::string> formatted;
  // del_curterm needs no selection, but restoring does: if this terminal was itself the current
  // one, it is not selected again after being freed.
  ~Entry() {
    TERMINAL* const previous = set_curterm(terminal);
    del_curterm(terminal);
    if (previous != terminal) set_curterm(previous);
  }
};

std::optional<TerminalStrings> TerminalStrings::Load(const char* name, int fd) {
  int status = 0;
  TERMINAL* const previous = cur_term;
  if (setupterm(name, fd, &status) != OK) return std::nullopt;
  TerminalStrings s;
  // Copies of a TerminalStrings share this Entry, and so its cache; the terminal is freed with the
  // last copy.
  s.entry_ = std::make_shared<Entry>();
  s.entry_->terminal = cur_term;
  const auto plain = [](const char* capability) { return WithoutPadding(tigetstr(capability)); };
  s.Clear = plain("clear");
  s.ClearLineEnd = plain("el");
  s.Plain = plain("sgr0");
  s.Bold = plain("bold");
  s.Blink = plain("blink");
  s.Reverse = plain("rev");
  s.Return = plain("cr");
  s.Down1 = plain("cud1");
  s.Up1 = plain("cuu1");
  s.Right1 = plain("cuf1");
  s.Left1 = plain("cub1");
  s.Home = plain("home");
  s.Bell = plain("bel");
  if (s.Bell.empty()) s.Bell = plain("flash");
  s.EnterScreen = plain("smcup");
  s.LeaveScreen = plain("rmcup");
  s.KeypadOn = plain("smkx");
  s.KeypadOff = plain("rmkx");
  s.CursorNormal = plain("cnorm");
  s.MarginsOff = plain("rmam");
  s.MarginsOn = plain("smam");
  // tigetflag gives 0 for an absent flag and -1 for a name that is no flag, so only a positive
  // value counts.
  s.AutoMargins = tigetflag("am") > 0;
  s.NewlineGlitch = tigetflag("xenl") > 0;
  s.BackColourErase = tigetflag("bce") > 0;
  const bool ansiColours = Present(tigetstr("setaf")) && Present(tigetstr("setab"));
  // tigetnum is negative when the number is missing, which becomes 0 colours here.
  s.Colours = ansiColours ? std::max(0, tigetnum("colors")) : 0;
  if (tigetnum("cols") > 0) s.Columns = tigetnum("cols");
  if (tigetnum("lines") > 0) s.Lines = tigetnum("lines");
  set_curterm(previous);
  return s;
}

std::string TerminalStrings::Format(const char* name, int first, int second) const {
  // The key holds the address of the name, not its text, so names must be literals or otherwise
  // outlive the cache unchanged.
  const auto key = std::make_tuple(name, first, second);
  const auto known = entry_->formatted.find(key);
  if (known != entry_->formatted.end()) return known->second;
  TERMINAL* const previous = set_curterm(entry_->terminal);
  std::string out;
  const char* const string = tigetstr(name);
  // tiparm's result lies in a buffer that its next call may reuse; WithoutPadding copies it out
  // first.
  if (Present(string)) out = WithoutPadding(tiparm(string, first, second));
  set_curterm(previous);
  return entry_->formatted[key] = out;
}

std::string TerminalStrings::Foreground(int colour) const { return Format("setaf", colour); }
std::string TerminalStrings::Background(int colour) const { return Format("setab", colour); }
// cup takes the row first. On an ANSI-style terminal, whose entry adds one to both, MoveTo(0, 4)
// gives ESC [1;5H.
std::string TerminalStrings::MoveTo(int row, int column) const {
  return Format("cup", row, column);
}
std::string TerminalStrings::ToColumn(int column) const { return Format("hpa", column); }
std::string TerminalStrings::ToRow(int row) const { return Format("vpa", row); }
std::string TerminalStrings::Right(int count) const { return Format("cuf", count); }
std::string TerminalStrings::Left(int count) const { return Format("cub", count); }
std::string TerminalStrings::Down(int count) const { return Format("cud", count); }
std::string TerminalStrings::Up(int count) const { return Format("cuu", count); }
std::string TerminalStrings::Erase(int count) const { return Format("ech", count); }

std::string TerminalStrings::Repeat(char32_t character, int count) const {
  if (character < U' ' || character > U'~') return "";
  // The entry puts the character in with %c, one byte: formatted for two
  // letters, the one byte where they differ is where the character goes.
  const std::string a = Format("rep", 'A', count);
  const std::string b = Format("rep", 'B', count);
  if (a.empty() || a.size() != b.size()) return "";
  std::size_t at = std::string::npos;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (at != std::string::npos) return "";
    at = i;
  }
  if (at == std::string::npos) return "";
  return a.substr(0, at) + static_cast<char>(character) + a.substr(at + 1);
}

}  // namespace purlane
