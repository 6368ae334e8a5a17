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

#include "cli/command_line.h"
#include "support/command_call.h"
#include "support/lines.h"
#include "support/scratch.h"
#include "testing/fixed_clock.h"
#include "testing/memory_spooler.h"

namespace purlane::testing {

// Document: what "--output -" wrote.
using Result = Called;

class CommandLineTest : public ::testing::Test {
 protected:
  Result Call(const std::vector<std::string>& args) {
    return testing::Call(args, {clock_, DiskFiles(), spooler_});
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
