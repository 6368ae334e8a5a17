#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>

namespace purlane {

bool KnownTerminalType(const char* name, int fd) {
  int status = 0;
  TERMINAL* const previous = cur_term;
  if (setupterm(name, fd, &status) != OK) return false;
  del_curterm(cur_term);
  set_curterm(previous);
  return true;
}

}  // namespace purlane
