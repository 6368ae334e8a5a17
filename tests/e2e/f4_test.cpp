// F4 in the real program: the instructions land in the page's file in the
// current directory, the same bytes as the command line writes, and a failure
// shows its message and leaves the program running.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness.h"
#include "steps.h"
#include "support/run_binary.h"
#include "support/scratch.h"

namespace purlane::e2e {
namespace {

namespace fs = std::filesystem;
using purlane::testing::ReadAll;

// The starting garment's destination.
constexpr const char* kPatternFile = "PATTERN.TXT";

TEST(WritingInstructions, F4WritesTheSameFileAsTheCommandLine) {
  Terminal t;
  WaitForGarmentPage(t);
  t.Press("F4");
  const fs::path written = t.Directory() / kPatternFile;
  // The file appears whole, by a rename, once the pages are written.
  ASSERT_TRUE(t.WaitFor([&] { return fs::exists(written); }, 20s)) << t.Screen();
  t.Settle();
  EXPECT_TRUE(t.WaitForText("Legal Keystrokes")) << t.Screen();
  const std::string pages = ReadAll(written);
  EndWithF10(t);

  purlane::testing::ScratchFolder scratch;
  purlane::testing::ProgramRun run =
      purlane::testing::RunBinary(PURLANE_BINARY, {"instructions", "--output", "-"},
                                  (scratch / "out").string(), (scratch / "err").string());
  ASSERT_EQ(run.Status, 0) << ReadAll(scratch / "err");
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(pages == ReadAll(scratch / "out")) << "F4 and the command line differ";
  // Only the pattern is left in the folder: no temporary file.
  for (const auto& entry : fs::directory_iterator(t.Directory()))
    EXPECT_EQ(entry.path().filename(), kPatternFile);
}

TEST(WritingInstructions, AFailureShowsItsMessageAndThePageGoesOn) {
  Terminal t;
  // A folder where the file should go cannot be replaced by it.
  fs::create_directory(t.Directory() / kPatternFile);
  WaitForGarmentPage(t);
  t.Press("F4");
  ASSERT_TRUE(t.WaitForText("Cannot write PATTERN.TXT: Is a directory.", 20s)) << t.Screen();
  ASSERT_TRUE(t.WaitForText("Press any key to continue.")) << t.Screen();
  t.Type(" ");
  ASSERT_TRUE(t.WaitFor([&] { return t.Screen().find("Cannot write") == std::string::npos; }))
      << t.Screen();
  EXPECT_TRUE(t.WaitForText("Legal Keystrokes")) << t.Screen();
  EXPECT_TRUE(fs::is_directory(t.Directory() / kPatternFile));
  EXPECT_TRUE(fs::is_empty(t.Directory() / kPatternFile));
  for (const auto& entry : fs::directory_iterator(t.Directory()))
    EXPECT_EQ(entry.path().filename(), kPatternFile);
  EndWithF10(t);
}

}  // namespace
}  // namespace purlane::e2e
