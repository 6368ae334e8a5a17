#include "app/program.h"
#include "cli/command_line.h"
#include "platform/files.h"

// With no arguments the interactive program, otherwise the command line.
int main(int argc, char** argv) {
  purlane::GuardStandardDescriptors();
  if (argc > 1) return purlane::RunCommandLine(argc, argv);
  return purlane::RunInteractive();
}
