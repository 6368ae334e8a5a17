#include <unistd.h>

#include <cstring>

#include "app/program.h"
#include "cli/command_line.h"
#include "platform/files.h"

namespace {

// `purlane --version` is answered before the start-up code of what is linked
// into the program (the C++ streams, cairo's pixman, the XML reader) has run,
// which costs more than the answer itself. Anything else, or an answer that
// cannot be written, goes the ordinary way, which says why.
__attribute__((constructor(101))) void AnswerVersion(int argc, char** argv, char**) {
  static constexpr char kAnswer[] = "purlane " PURLANE_VERSION "\n";
  if (argc != 2 || std::strcmp(argv[1], "--version") != 0) return;
  bool written = false;
  {
    // A closed pipe or the limit on file size is a failure to report, not a signal.
    const purlane::WriteSignalBlock block;
    written = write(STDOUT_FILENO, kAnswer, sizeof kAnswer - 1) ==
              static_cast<ssize_t>(sizeof kAnswer - 1);
  }
  if (written) _exit(0);
}

}  // namespace

// With no arguments the interactive program, otherwise the command line.
int main(int argc, char** argv) {
  purlane::GuardStandardDescriptors();
  if (argc > 1) return purlane::RunCommandLine(argc, argv);
  return purlane::RunInteractive();
}
