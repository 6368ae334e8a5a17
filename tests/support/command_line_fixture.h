#pragma once
// Runs the command line inside a test: what it said, what it wrote to
// standard output as a document ("--output -"), and its status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/lines.h"
#include "support/scratch.h"
#include "testing/fixed_clock.h"
#include "testing/memory_spooler.h"

namespace purlane::testing {

struct Result {
  int Status = -1;
  std::string Out, Errors, Document;  // Document: what "--output -" wrote
};

class CommandLineTest : public ::testing::Test {
 protected:
  Result Call(std::vector<std::string> args) {
    std::ostringstream out, errors;
    std::filesystem::path document = scratch_ / "stdout";
    int fd = ::open(document.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    CommandLineContext context{out, errors, fd, {clock_, DiskFiles(), spooler_}};
    Result run;
    run.Status = RunCommandLine(args, context);
    ::close(fd);
    run.Out = out.str();
    run.Errors = errors.str();
    run.Document = ReadAll(document);
    return run;
  }
  // The pages for a garment, written to standard output.
  std::string Pages(std::vector<std::string> options) {
    options.insert(options.begin(), "instructions");
    options.insert(options.end(), {"--output", "-"});
    Result run = Call(options);
    EXPECT_EQ(run.Status, 0) << run.Errors;
    return run.Document;
  }
  ScratchFolder scratch_;
  FixedClock clock_{{2024, 3, 9}};
  MemorySpooler spooler_;
};

// Whether a document has this line, whole.
inline bool HasLine(const std::string& text, const std::string& line) {
  const Lines lines = SplitLines(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace purlane::testing
