// A garment designed with the keys alone, in the real program: the windows,
// the file-name prompt, the measurements page and F5; then a second run that
// recalls the measurements with F6. Each F4 document is the command line's.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "steps.h"
#include "support/run_binary.h"
#include "support/scratch.h"

namespace purlane::e2e {
namespace {

namespace fs = std::filesystem;
using purlane::testing::ReadAll;

// The pages the command line writes with these options.
std::string CommandLineDocument(std::vector<std::string> options) {
  purlane::testing::ScratchFolder scratch;
  options.insert(options.begin(), "instructions");
  options.insert(options.end(), {"--output", "-"});
  const purlane::testing::ProgramRun run = purlane::testing::RunBinary(
      PURLANE_BINARY, options, (scratch / "out").string(), (scratch / "err").string());
  EXPECT_EQ(run.Status, 0) << ReadAll(scratch / "err");
  return ReadAll(scratch / "out");
}

// The program in `folder`, which outlives it.
Launch In(const fs::path& folder) {
  Launch launch;
  launch.WorkingDirectory = folder;
  return launch;
}

void PressTimes(Terminal& t, std::string_view key, int times) {
  for (int i = 0; i < times; ++i) t.Press(key);
}

// Enter on the current window field, and the window's frame on the screen.
void OpenWindow(Terminal& t, int left, int top) {
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(left, top, 1) == "╔"; })) << t.Screen();
}

// F6 and a name typed into its prompt.
void Recall(Terminal& t, std::string_view name) {
  t.Press("F6");
  ASSERT_TRUE(t.WaitForText("Recall measurements in file ")) << t.Screen();
  t.Type(name);
  t.Press("Enter");
}

void WaitForFile(Terminal& t, const fs::path& file) {
  ASSERT_TRUE(t.WaitFor([&] { return fs::exists(file); }, 20s)) << t.Screen() << t.Stderr();
  t.Settle();
}

TEST(DesigningWithTheKeys, WindowsPagesAndFilesMakeTheCommandLinesGarment) {
  purlane::testing::ScratchFolder folder;
  {
    Terminal t(In(folder.path()));
    WaitForGarmentPage(t);
    PressTimes(t, "Down", 8);  // Size
    OpenWindow(t, 34, 10);
    OpenWindow(t, 37, 7);  // the men's sizes on top of it
    PressTimes(t, "Down", 3);
    t.Press("Enter");
    ASSERT_TRUE(t.WaitForText("Men's 40")) << t.Screen();
    t.Press("Down");  // Body Style
    OpenWindow(t, 30, 10);
    t.Press("Down");
    t.Press("Enter");
    ASSERT_TRUE(t.WaitForText("Dropped-shoulder Sleeves")) << t.Screen();
    t.Press("Down");  // Neck Style
    OpenWindow(t, 27, 9);
    t.Press("Up");  // round to the last: the V-neck
    t.Press("Enter");
    ASSERT_TRUE(t.WaitForText("V-neck")) << t.Screen();
    t.Press("Down");  // Where to put the instructions
    OpenWindow(t, 34, 10);
    t.Press("Down");
    t.Press("Enter");
    ASSERT_TRUE(t.WaitForText("File to put instructions into: PATTERN.TXT")) << t.Screen();
    t.Press("CtrlEnd");
    t.Type("my.txt");
    t.Press("Enter");
    ASSERT_TRUE(t.WaitFor([&] { return t.Text(41, 18, 12) == "MY.TXT      "; })) << t.Screen();

    t.Press("F4");
    WaitForFile(t, folder / "MY.TXT");
    EXPECT_TRUE(ReadAll(folder / "MY.TXT") ==
                CommandLineDocument({"--size", "M40", "--body", "dropped", "--neck", "v"}))
        << "F4 and the command line differ";

    t.Press("F2");
    ASSERT_TRUE(t.WaitForText("Current Measurements")) << t.Screen();
    t.Press("CtrlEnd");
    t.Type("42");
    t.Press("F5");
    ASSERT_TRUE(t.WaitForText("Save measurements in file ")) << t.Screen();
    t.Type("mine.txt");
    t.Press("Enter");
    WaitForFile(t, folder / "MINE.TXT");
    ASSERT_TRUE(t.WaitFor([&] { return t.Text(41, 7, 5) == "42.00"; })) << t.Screen();
    t.Press("Esc");
    ASSERT_TRUE(t.WaitForText("*** custom ***")) << t.Screen();
    EndWithF10(t);
  }
  EXPECT_EQ(ReadAll(folder / "MINE.TXT"),
            "42.000  1.500  8.750 20.000  1.500  5.500  1.250 17.000  9.250 16.500 18.750  6.000");

  // A new run starts from the starting garment and recalls the file.
  fs::remove(folder / "MY.TXT");
  {
    Terminal t(In(folder.path()));
    WaitForGarmentPage(t);
    Recall(t, "mine.txt");
    ASSERT_TRUE(t.WaitForText("*** custom ***")) << t.Screen();
    t.Press("F4");
    WaitForFile(t, folder / "PATTERN.TXT");
    EXPECT_TRUE(ReadAll(folder / "PATTERN.TXT") ==
                CommandLineDocument({"--measurements", (folder / "MINE.TXT").string()}))
        << "F4 and the command line differ";
    EndWithF10(t);
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"MINE.TXT", "PATTERN.TXT"}));
}

TEST(DesigningWithTheKeys, AFileThatCannotBeRecalledIsNamedAndNothingChanges) {
  purlane::testing::ScratchFolder folder;
  purlane::testing::WriteAll(folder / "BAD.TXT", "40 1.5 wool");
  Terminal t(In(folder.path()));
  WaitForGarmentPage(t);
  Recall(t, "bad.txt");
  ASSERT_TRUE(t.WaitForText("BAD.TXT")) << t.Screen();
  ASSERT_TRUE(t.WaitForText("Press any key to continue.")) << t.Screen();
  t.Type(" ");
  ASSERT_TRUE(t.WaitForText("Women's 12")) << t.Screen();
  t.Press("F2");
  // Women's 12 as it was.
  EXPECT_TRUE(t.WaitFor([&] { return t.Text(41, 7, 5) == "34.00"; })) << t.Screen();
  t.Press("Esc");
  ASSERT_TRUE(t.WaitForText("Women's 12")) << t.Screen();
  EndWithF10(t);
  EXPECT_EQ(ReadAll(folder / "BAD.TXT"), "40 1.5 wool");
}

}  // namespace
}  // namespace purlane::e2e
