#pragma once

namespace purlane {

// The whole program: with no arguments the interactive one, otherwise the
// command line. Returns the exit status.
int RunProgram(int argc, char** argv);

}  // namespace purlane
