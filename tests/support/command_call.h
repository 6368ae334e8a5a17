#pragma once
// The command line called in the test's own process: its standard output,
// its errors and what it writes to the document's descriptor.

#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/scratch.h"

namespace purlane::testing {

struct Called {
  int Status = -1;
  std::string Out, Errors, Document;
};

// On the machine's own platform unless given another.
inline Called Call(const std::vector<std::string>& args,
                   const Platform& platform = MachinePlatform()) {
  ScratchFolder scratch;
  const std::string document = (scratch.path() / "document").string();
  const int fd = ::open(document.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::ostringstream out, errors;
  CommandLineContext context{out, errors, fd, platform};
  Called run;
  run.Status = RunCommandLine(args, context);
  ::close(fd);
  run.Out = out.str();
  run.Errors = errors.str();
  run.Document = ReadAll(document);
  return run;
}

}  // namespace purlane::testing
