#pragma once
// Work without the screen: `purlane instructions ...`, `purlane picture ...`,
// --help, --version. The options are cli/options.h, the commands cli/commands.h.

#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace purlane {

// What the command line ends with.
enum class ExitStatus : int {
  Written = 0,     // the instructions, the picture, the plan, the help
  NotWritten = 1,  // the reason is on standard error
  Usage = 2,       // an unknown command or option, a missing value, an unknown size
};

// argc > 1. Returns the exit status.
int RunCommandLine(int argc, char** argv);

// The same with its surroundings given, so that it can be run inside a test:
// the arguments after the program's name, where help and messages go, the
// descriptor "--output -" writes the pages to, and the clock, files and
// printer.
struct CommandLineContext {
  std::ostream& Out;
  std::ostream& Errors;
  int DocumentFd = 1;
  Platform System = MachinePlatform();
  std::istream& In = std::cin;  // the keys of purlane knit --plain
};
int RunCommandLine(const std::vector<std::string>& args, const CommandLineContext& context);

}  // namespace purlane
