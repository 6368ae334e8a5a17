/*
 * Runs the garment pages against an in-memory console, clock, files and printer, then the built
 * binary in a shell that gives it no usable terminal. The first test reads the session and the
 * screen left when the pages end, the second the exit status and the message.
 */
#include "app/program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "testing/fixed_clock.h"
#include "testing/memory_console.h"
#include "testing/memory_files.h"
#include "testing/memory_spooler.h"

namespace purlane {
namespace {

TEST(RunGarmentPages, StartsWithTodaysGarmentAndEndsOnF10) {
  MemoryConsole console;
  FixedClock clock({2005, 1, 9});
  MemoryFiles files;
  MemorySpooler printer;
  console.Press(Key::F10);
  Session session;
  session.Title = "";
  RunGarmentPages(console, session, {clock, files, printer});
  EXPECT_EQ(session.Title, "****** Purlane ******");
  EXPECT_EQ(session.Garment.GarmentDate, "01/09/05");
  EXPECT_GT(session.Garment.StitchGauge, 0);
  EXPECT_GT(session.Garment.RowGauge, 0);
  EXPECT_FALSE(session.Garment.OutputFile.empty());
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(console.Row(row), std::string(80, ' '));
}

TEST(RunProgram, WithoutATerminalSaysWhyAndFails) {
  const std::string command =
      std::string("TERM=no-such-terminal-here ") + PURLANE_BINARY + " </dev/null 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(output.rfind("purlane: ", 0), 0u) << output;
  // Empty output would pass here, since npos and size() - 1 wrap to the same value; the prefix
  // check above is what fails then.
  EXPECT_EQ(output.find('\n'), output.size() - 1) << output;  // one line
}

}  // namespace
}  // namespace purlane
