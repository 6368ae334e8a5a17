#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>

namespace purlane {

std::string TerminalTypeProblem(const char* name, int fd) {
  const std::string quoted = std::string("the terminal type \"") + name + "\" (TERM)";
  int status = 0;
  TERMINAL* const previous = cur_term;
  if (setupterm(name, fd, &status) != OK) return quoted + " is not known on this system";
  // A terminal that cannot place the cursor would get a garbled screen.
  const char* const move = cursor_address;
  const bool movable = move != nullptr && move != reinterpret_cast<const char*>(-1) && *move;
  del_curterm(cur_term);
  set_curterm(previous);
  if (!movable) return quoted + " cannot place the cursor, which the screen needs";
  return "";
}

}  // namespace purlane
