#pragma once
// Work without the screen: `purlane instructions ...`, --help, --version.

namespace purlane {

// argc > 1. Returns the exit status: 0 done, 1 failure, 2 bad usage.
int RunCommandLine(int argc, char** argv);

}  // namespace purlane
