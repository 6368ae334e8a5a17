// The raglan on the page, in the real program: the Body Style window's third
// entry after the two it had, and every key that reads the garment serving
// it as it serves the others.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "steps.h"
#include "support/run_binary.h"
#include "support/scratch.h"
#include "x_server.h"

namespace purlane::e2e {
namespace {

namespace fs = std::filesystem;
using purlane::testing::ReadAll;

std::string CommandLineDocument(std::vector<std::string> options) {
  purlane::testing::ScratchFolder scratch;
  options.insert(options.begin(), "instructions");
  options.insert(options.end(), {"--output", "-"});
  const purlane::testing::ProgramRun run = purlane::testing::RunBinary(
      PURLANE_BINARY, options, (scratch / "out").string(), (scratch / "err").string());
  EXPECT_EQ(run.Status, 0) << ReadAll(scratch / "err");
  return ReadAll(scratch / "out");
}

bool HasBraille(const std::string& screen) {
  return screen.find("\xe2\xa0") != std::string::npos ||
         screen.find("\xe2\xa1") != std::string::npos ||
         screen.find("\xe2\xa2") != std::string::npos ||
         screen.find("\xe2\xa3") != std::string::npos;
}

TEST(RaglanOnThePage, TheBodyStyleWindowsThirdEntryServesF3F4F5F6AndF12) {
  // The picture in the terminal, with no desktop to open a window on.
  ScopedEnvironment noDesktop({"DISPLAY", "WAYLAND_DISPLAY"});
  purlane::testing::ScratchFolder folder;
  purlane::testing::ScratchFolder state;
  Launch launch;
  launch.WorkingDirectory = folder.path();
  launch.Environment = {"XDG_STATE_HOME=" + state.path().string()};
  Terminal t(launch);
  WaitForGarmentPage(t);
  for (int i = 0; i < 9; ++i) t.Press("Down");  // Body Style
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(30, 10, 1) == "╔" && t.Text(30, 14, 1) == "╚"; }))
      << t.Screen();
  // The two entries as they were, in their places, and the raglan after them.
  EXPECT_EQ(t.Text(32, 11, 16), " Set-in Sleeves ");
  EXPECT_EQ(t.Text(32, 12, 16), "Dropped Shoulder");
  EXPECT_EQ(t.Text(32, 13, 16), " Raglan Sleeves ");
  t.Press("Down");
  t.Press("Down");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(41, 16, 15) == "Raglan Sleeves "; })) << t.Screen();

  t.Press("F4");
  const fs::path pattern = folder / "PATTERN.TXT";
  ASSERT_TRUE(t.WaitFor([&] { return fs::exists(pattern); }, 20s)) << t.Screen();
  t.Settle();
  EXPECT_TRUE(ReadAll(pattern) == CommandLineDocument({"--body", "raglan"}))
      << "F4 and the command line differ";

  t.Press("F3");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(37, 11, 6) == " Back "; })) << t.Screen();
  t.Press("Down");
  t.Press("Down");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitForText("Sleeve: Women's 12")) << t.Screen();
  ASSERT_TRUE(t.WaitForText("return")) << t.Screen();
  EXPECT_TRUE(HasBraille(t.Screen())) << "no braille dots:\n" << t.Screen();
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(37, 13, 6) == "Sleeve"; })) << t.Screen();
  t.Press("Esc");
  ASSERT_TRUE(t.WaitForText("Legal Keystrokes")) << t.Screen();

  t.Press("F5");
  ASSERT_TRUE(t.WaitForText("Save measurements in file ")) << t.Screen();
  t.Type("raglan.txt");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor([&] { return fs::exists(folder / "RAGLAN.TXT"); }, 10s)) << t.Screen();
  t.Press("F6");
  ASSERT_TRUE(t.WaitForText("Recall measurements in file ")) << t.Screen();
  t.Type("raglan.txt");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitForText("*** custom ***")) << t.Screen();
  EXPECT_EQ(t.Text(41, 16, 15), "Raglan Sleeves ") << t.Screen();

  // The knit-along opens on the raglan's back, and Esc comes back to the page.
  t.Press("F12");
  ASSERT_TRUE(t.WaitForText("ROW COUNTER")) << t.Screen();
  t.Press("Esc");
  ASSERT_TRUE(t.WaitForText("Legal Keystrokes", 10s)) << t.Screen();
  EXPECT_EQ(t.Text(41, 16, 15), "Raglan Sleeves ") << t.Screen();
  EndWithF10(t);
}

}  // namespace
}  // namespace purlane::e2e
