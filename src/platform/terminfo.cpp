#include "platform/terminfo.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace purlane {
namespace {

std::string Quoted(const char* name) {
  return "the terminal type \"" + Printable(name) + "\" (TERM)";
}

}  // namespace

Outcome DescriptionReadable() {
  const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe >= 0) {
    ::close(probe);
  } else if (errno == EMFILE || errno == ENFILE) {
    return Outcome::Failure("the terminal's description cannot be read: " + ReasonOf(errno));
  }
  return Outcome::Success();
}

std::string UnknownTerminal(const char* name) {
  if (Outcome readable = DescriptionReadable(); !readable) return readable.Message();
  return Quoted(name) + " is not known on this system";
}

Outcome TerminalTypeUsable(const char* name, int fd) {
  int status = 0;
  TERMINAL* const previous = cur_term;
  if (setupterm(name, fd, &status) != OK) return Outcome::Failure(UnknownTerminal(name));
  // A terminal that cannot place the cursor would get a garbled screen.
  const char* const move = cursor_address;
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
    if (bytes == nullptr || bytes == reinterpret_cast<const char*>(-1) || *bytes == '\0') continue;
    sequences.push_back({bytes, Keystroke{true, capability.scanCode}});
  }
  del_curterm(cur_term);
  set_curterm(previous);
  return sequences;
}

}  // namespace purlane
