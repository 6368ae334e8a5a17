#include "app/command_line.h"

#include <cstdio>

namespace purlane {

// Placeholder until the command line lands.
int RunCommandLine(int, char**) {
  std::fputs("purlane: the command line is not available yet\n", stderr);
  return 2;
}

}  // namespace purlane
