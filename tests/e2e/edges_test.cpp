// The program at the terminal's edges: a file size limit during F4, what lp
// says in UTF-8, terminals without an alternate screen, a paste longer than
// any key, and too few descriptors to start.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "steps.h"
#include "support/scratch.h"

namespace purlane::e2e {
namespace {

namespace fs = std::filesystem;
using purlane::testing::ReadAll;
using purlane::testing::WriteAll;

// Purlane under `sh -c`, for a limit of the shell's own.
Launch Limited(const std::string& limit) {
  Launch launch;
  launch.Program = "/bin/sh";
  launch.Arguments = {"-c", limit + "; exec " + std::string(PURLANE_BINARY)};
  return launch;
}

// Where other runs would end, F4 ends in a box that says why, and the page
// goes on.
struct BoxCase {
  const char* name;
  std::string lp;  // the stand-in lp's script; empty: F4 to PATTERN.TXT
  std::string limit;
  std::string shown;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class F4Box : public ::testing::TestWithParam<BoxCase> {};

TEST_P(F4Box, SaysWhyAndThePageGoesOn) {
  const BoxCase& c = GetParam();
  purlane::testing::ScratchFolder bin;
  Launch launch = Limited(c.limit.empty() ? ":" : c.limit);
  if (!c.lp.empty()) {
    WriteAll(bin / "lp", "#!/bin/sh\n" + c.lp);
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    launch.Environment = {"PATH=" + bin.path().string() + ":" +
                          (path == nullptr ? "/usr/bin:/bin" : path)};
  }
  Terminal t(launch);
  WriteAll(t.Directory() / "PATTERN.TXT", "the old pattern");
  WaitForGarmentPage(t);
  if (!c.lp.empty()) {
    t.Press("Up");
    ASSERT_TRUE(t.WaitFor([&] { return t.CursorRow() == 18; })) << t.Screen();
    t.Press("Enter");
    ASSERT_TRUE(t.WaitFor([&] { return t.Text(34, 10, 1) == "╔"; })) << t.Screen();
    t.Press("Enter");
    ASSERT_TRUE(t.WaitFor([&] { return t.Text(41, 18, 7) == "PRINTER"; })) << t.Screen();
  }
  t.Press("F4");
  ASSERT_TRUE(t.WaitForText(c.shown, 20s)) << t.Screen();
  ASSERT_TRUE(t.WaitForText("Press any key to continue.")) << t.Screen();
  t.Type(" ");
  ASSERT_TRUE(t.WaitFor([&] { return t.Screen().find("Press any key") == std::string::npos; }))
      << t.Screen();
  EXPECT_TRUE(t.WaitForText("Legal Keystrokes")) << t.Screen();
  EXPECT_EQ(ReadAll(t.Directory() / "PATTERN.TXT"), "the old pattern");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(t.Directory()))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"PATTERN.TXT"});
  EndWithF10(t);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, F4Box,
    ::testing::Values(
        BoxCase{"FileSizeLimit", "", "ulimit -f 1", "Cannot write PATTERN.TXT: File too large."},
        // Its own characters where the console has them, '?' where not.
        BoxCase{"LpSaysUtf8", "echo 'lp: imprimante arrêtée — réessayez' >&2\nexit 1\n", "",
                "The printer refused the job: lp: imprimante arrêtée ? réessayez"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without an alternate screen the page is cleared on the way out, as the
// alternate screen of xterm would put back what was there.
class NoAlternateScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(NoAlternateScreen, F10AndCtrlZLeaveNoPageBehind) {
  Launch launch;
  launch.Term = GetParam();
  Terminal t(launch);
  WaitForGarmentPage(t);
  const auto blank = [&] {
    const std::string screen = t.Screen();
    return std::all_of(screen.begin(), screen.end(), [](char c) { return c == ' ' || c == '\n'; });
  };
  t.Press("CtrlZ");
  ASSERT_TRUE(t.WaitFor(blank)) << t.Screen();
  ASSERT_TRUE(t.WaitForProgramStopped());
  t.Signal(SIGCONT);
  WaitForGarmentPage(t);
  EndWithF10(t);
  t.Settle();
  EXPECT_TRUE(blank()) << t.Screen();
}

INSTANTIATE_TEST_SUITE_P(Terminals, NoAlternateScreen, ::testing::Values("linux", "vt100"));

// An OSC 52 paste far longer than any key is one key: one beep, and nothing of
// it typed into the line.
TEST(LongPaste, IsTakenWholeWithOneBeep) {
  Terminal t;
  WaitForGarmentPage(t);
  const std::size_t before = t.Output().size();
  t.Send("\033]52;c;" + std::string(20000, 'Q') + "\a");
  t.Type("Aran");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(41, 7, 5) == "Aran "; })) << t.Screen();
  t.Settle();
  const std::string after = t.Output().substr(before);
  EXPECT_EQ(std::count(after.begin(), after.end(), '\a'), 1);
  EXPECT_EQ(t.Screen().find('Q'), std::string::npos) << t.Screen();
  EndWithF10(t);
}

// Too few descriptors to read the terminal's description (or to set up the
// terminal at all, where more were open at the start) is said as it is, not
// taken for an unknown TERM.
TEST(TooFewDescriptors, SayWhyInOneLine) {
  Terminal t(Limited("ulimit -n 5"));
  EXPECT_EQ(t.WaitForExit(), 1);
  const std::string error = t.Stderr();
  EXPECT_NE(error.find("Too many open files."), std::string::npos) << error;
  EXPECT_EQ(error.find("not known"), std::string::npos) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_EQ(t.Restoration(), "");
}

}  // namespace
}  // namespace purlane::e2e
