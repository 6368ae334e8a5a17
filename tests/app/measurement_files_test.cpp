// F5 and F6 on the pages: the prompt, the file in the current folder, the
// messages, and files that cannot be read or written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/measurements_page.h"
#include "app/services.h"
#include "garment/measurement_file.h"
#include "support/page_fixture.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

// Twelve numbers, each six characters wide with three decimals, with one blank between them: 12 *
// 6 + 11 = 83 characters and no line end.
constexpr std::string_view kMen40File =
    "40.000  1.500  8.750 16.000  1.500  5.500  1.250 17.000  9.250 16.500 18.750  6.000";

// Each test starts with the Men's 40 measurements and a scratch working folder. Save and Recall
// queue the keys, run one prompt and return the keystroke that closed it; Message, Files and Same
// then look at what it left behind.
class MeasurementFilesTest : public PageTest {
 protected:
  MeasurementFilesTest() : PageTest(&DiskFiles()) { ApplyStandardSize(session, 'M', "40"); }

  Keystroke Save(const std::vector<Stroke>& keys) {
    Script(console, keys);
    const Keystroke closed = SaveMeasurements(pages);
    // A key left over would mean that the prompt closed too early, and that the test checked
    // something other than its script.
    EXPECT_EQ(console.KeysLeft(), 0u);
    return closed;
  }
  Keystroke Recall(const std::vector<Stroke>& keys) {
    Script(console, keys);
    const Keystroke closed = RecallMeasurements(pages);
    EXPECT_EQ(console.KeysLeft(), 0u);
    return closed;
  }
  // The message box, as it was on the screen while it waited for its key.
  std::string Message() const {
    // The first matching shot wins, and shots pile up over a test, so a loop over cases has to
    // clear them before each run. The result is empty when no box appeared.
    for (const MemoryConsole& shot : console.shots) {
      if (shot.Row(24).find("Press any key to continue.") != std::string::npos) return shot.Row(12);
    }
    return "";
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
      names.push_back(entry.path().filename().string());
    return names;
  }
  // The first comparison works on the text a file would hold, with three decimals. ShoulderWidth
  // is compared separately because it is not among the twelve numbers.
  static bool Same(const Measurements& a, const Measurements& b) {
    return FormatMeasurements(a) == FormatMeasurements(b) && a.ShoulderWidth == b.ShoulderWidth;
  }

  // File names are typed without a folder, so they end up in the working folder.
  testing::ScratchWorkingDirectory folder;
};

TEST_F(MeasurementFilesTest, SavingMenFortyGivesItsEightyThreeCharacters) {
  // The name is typed in small letters, but the file and the remembered name are in capitals.
  EXPECT_EQ(Save({"men40.txt\r"}), (Keystroke{false, Key::Enter}));
  EXPECT_EQ(ReadAll("MEN40.TXT"), kMen40File);
  EXPECT_EQ(kMen40File.size(), 83u);
  EXPECT_EQ(session.MeasurementFileName, "MEN40.TXT");
  EXPECT_EQ(Files(), std::vector<std::string>{"MEN40.TXT"});  // no temporary file left
  EXPECT_EQ(console.Bells(), 0);
}

TEST_F(MeasurementFilesTest, ARoundedValueIsSavedAsThePageShowsIt) {
  ApplyStandardSize(session, 'C', " 2");
  std::vector<Stroke> keys(8, Key::Down);  // through Shoulder Slope, 0.375 shown as 0.38
  keys.insert(keys.end(), {Key::F5, "c2.txt\r", "\x1b"});
  Script(console, keys);
  MeasurementsPage(pages);
  // Moving through the field stores the text it shows, so 0.375 becomes 0.38 in the session before
  // F5 saves it.
  EXPECT_DOUBLE_EQ(session.Sizes.ShoulderSlope, 0.38);
  // A number and the blank after it take 7 characters, so the fifth number starts at 4 * 7 = 28.
  EXPECT_EQ(ReadAll("C2.TXT").substr(28, 6), " 0.380");  // fifth in the file
  EXPECT_EQ(session.Garment.SizeCode, "C 2");
}

TEST_F(MeasurementFilesTest, ASavedFileIsRecalledAsItWasAndTheSizeIsCustom) {
  const Measurements men40 = session.Sizes;
  (void)Save({"men40.txt\r"});
  // Another size and another style make sure the recall has something to bring back, and show what
  // it leaves alone.
  ApplyStandardSize(session, 'W', "12");
  ApplyBodyStyle(session, BodyStyle::DroppedShoulder);
  const Session before = session;
  EXPECT_EQ(Recall({"\r"}), (Keystroke{false, Key::Enter}));  // the name used last
  // Compared as file text, since three decimals are all that a file can carry.
  EXPECT_EQ(FormatMeasurements(session.Sizes), FormatMeasurements(men40));
  EXPECT_EQ(session.Garment.SizeCode, "***");
  // The shoulder is the one the file's widths imply, (16 - 5.5) / 2; neither
  // the style nor the set-in values come from a file.
  EXPECT_NE(before.Sizes.ShoulderWidth, 5.25);
  EXPECT_DOUBLE_EQ(session.Sizes.ShoulderWidth, 5.25);
  EXPECT_EQ(session.Garment.BodyStyle, BodyStyle::DroppedShoulder);
  EXPECT_DOUBLE_EQ(session.SetInBackShoulderWidth, before.SetInBackShoulderWidth);
  EXPECT_DOUBLE_EQ(session.SetInShoulderWidth, before.SetInShoulderWidth);
}

TEST_F(MeasurementFilesTest, WhatARecallReads) {
  // Every blank becomes a line end, the padding included, so the numbers are also separated by
  // empty lines.
  std::string perLine(kMen40File);
  for (char& c : perLine) {
    if (c == ' ') c = '\n';
  }
  struct Case {
    const char* name;
    std::string text;
    std::string_view expected;  // as the file would be written
  };
  // Numbers that are not given become 0 instead of keeping the Women's 12 values. After the end
  // mark nothing is read, so the 8.75 behind it counts as missing too.
  const Case cases[] = {
      {"one number per line", perLine + "\r\n", kMen40File},
      {"fewer than twelve numbers", "40 1.5 8.75",
       "40.000  1.500  8.750  0.000  0.000  0.000  0.000  0.000  0.000  0.000  0.000  0.000"},
      {"text after the twelfth", std::string(kMen40File) + " 99 words", kMen40File},
      {"the end-of-file mark ends the data", "40 1.5\x1a 8.75",
       "40.000  1.500  0.000  0.000  0.000  0.000  0.000  0.000  0.000  0.000  0.000  0.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ApplyStandardSize(session, 'W', "12");
    WriteAll("GOOD.TXT", c.text);
    (void)Recall({Key::CtrlEnd, "good.txt\r"});
    EXPECT_EQ(FormatMeasurements(session.Sizes), c.expected);
    EXPECT_EQ(session.Garment.SizeCode, "***");
    EXPECT_EQ(session.MeasurementFileName, "GOOD.TXT");
    EXPECT_EQ(Message(), "");
  }
}

TEST_F(MeasurementFilesTest, ARecallThatFailsChangesNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: no file
    std::vector<Stroke> keys;
    std::string message;  // on the box's row
  };
  const std::string men40(kMen40File);
  // nan, inf, hex and exponents are forms that strtod would accept, but a measurement file may not
  // use them. The text with the NUL is split in two because \0 followed by 42 would be read as the
  // single octal character \042; its length is 4 + 1 + 4 = 9.
  const Case cases[] = {
      {"a missing file", {}, {Key::CtrlEnd, "nope.txt\r"}, "The file NOPE.TXT does not exist."},
      {"a word where a number belongs", "40 1.5 wool", {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"nan", "40 nan", {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"inf", "inf", {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"hex", "0x28 1.5", {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"an exponent", "4e1", {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"a sign", "-40", {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"a huge file", men40 + std::string(1 << 20, ' '), {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"a folder", {}, {Key::CtrlEnd, "folder\r"}, "FOLDER"},
      // Files that are not measurements are not read as zeros.
      {"an empty file", "", {Key::CtrlEnd, "bad.txt\r"}, "not a measurement file"},
      {"blanks and an end mark", " \r\n\x1a 40", {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"NUL bytes", std::string(83, '\0'), {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"control bytes", "\x01\x07\x1b", {Key::CtrlEnd, "bad.txt\r"}, "BAD.TXT"},
      {"two numbers with a NUL between",
       std::string("41.0\0"
                   "42.0",
                   9),
       {Key::CtrlEnd, "bad.txt\r"},
       "BAD.TXT"},
  };
  fs::create_directory("FOLDER");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("BAD.TXT");
    if (c.text) WriteAll("BAD.TXT", *c.text);
    session.MeasurementFileName = "OLD.TXT";
    // 41 is not the Men's 40 chest, so a failed recall that fell back to the standard size would
    // be noticed.
    session.Sizes.Chest = 41;
    const Session before = session;
    // Without this, Message would return the box of an earlier case.
    console.shots.clear();
    // Bells add up over the cases, so only the difference counts.
    const int bells = console.Bells();
    Script(console, c.keys);
    console.Type(" ");  // for the message box
    (void)RecallMeasurements(pages);
    EXPECT_NE(Message().find(c.message), std::string::npos) << Message();
    EXPECT_TRUE(Same(session.Sizes, before.Sizes));
    EXPECT_EQ(session.Garment.SizeCode, "M40");
    EXPECT_EQ(session.MeasurementFileName, "OLD.TXT");
    EXPECT_EQ(console.Bells(), bells + 1);  // the box's
    if (c.text) {
      EXPECT_EQ(ReadAll("BAD.TXT"), *c.text);
    }
  }
}

TEST_F(MeasurementFilesTest, ARecallWithNoNameEverGiven) {
  (void)Recall({"\r", " "});  // Enter on the empty field beeps, then the box
  // The empty name leaves two blanks in a row in the message.
  EXPECT_NE(Message().find("The file  does not exist."), std::string::npos) << Message();
  EXPECT_EQ(session.Garment.SizeCode, "M40");
  // One bell for Enter on the empty field and one for the box.
  EXPECT_EQ(console.Bells(), 2);
}

// Unlike a recall without a name, this shows no box: the prompt's single beep is all there is.
TEST_F(MeasurementFilesTest, ASaveWithNoNameEverGivenSavesNothingAndBeeps) {
  EXPECT_EQ(Save({"\r"}), (Keystroke{false, Key::Enter}));
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(console.Bells(), 1);
  EXPECT_EQ(Message(), "");
}

TEST_F(MeasurementFilesTest, AnEmptiedFieldKeepsTheNameOffered) {
  // Ctrl-End followed by Enter falls back to this name instead of ending with an empty one, both
  // for saving and for recalling.
  session.MeasurementFileName = "A.TXT";
  (void)Save({Key::CtrlEnd, "\r"});
  EXPECT_EQ(ReadAll("A.TXT"), kMen40File);
  (void)Recall({Key::CtrlEnd, "\r"});
  EXPECT_EQ(session.Garment.SizeCode, "***");
  EXPECT_EQ(console.Bells(), 2);  // each prompt's
}

TEST_F(MeasurementFilesTest, EscInEitherPromptLeavesEverything) {
  WriteAll("OLD.TXT", "1 2 3");
  session.MeasurementFileName = "old.txt";
  const Session before = session;
  // The letters typed before Esc are dropped, so neither NEW nor X becomes the remembered name.
  EXPECT_EQ(Save({"new\x1b"}), (Keystroke{false, Key::Esc}));
  EXPECT_EQ(Recall({"x\x1b"}), (Keystroke{false, Key::Esc}));
  EXPECT_EQ(session.MeasurementFileName, "OLD.TXT");  // only in capitals
  EXPECT_TRUE(Same(session.Sizes, before.Sizes));
  EXPECT_EQ(session.Garment.SizeCode, "M40");
  EXPECT_EQ(ReadAll("OLD.TXT"), "1 2 3");
  EXPECT_EQ(Files(), std::vector<std::string>{"OLD.TXT"});
}

TEST_F(MeasurementFilesTest, RecallOnTheMeasurementsPageShowsTheValuesAtOnce) {
  WriteAll("MINE.TXT", "44 2");
  // F6 is pressed while the second field is open, so its editor has to take the recalled 2.00
  // instead of writing its old value back.
  Script(console, {Key::Down, Key::F6, "mine.txt\r", "\x1b"});
  MeasurementsPage(pages);
  const MemoryConsole& page = console.shots.back();
  EXPECT_EQ(page.Text(41, 7, 5), "44.00");
  EXPECT_EQ(page.Text(41, 8, 5), " 2.00");
  EXPECT_EQ(page.CursorRow(), 8);
  EXPECT_EQ(session.Garment.SizeCode, "***");
}

TEST_F(MeasurementFilesTest, ASaveOntoAReadOnlyOrFullDiskKeepsTheOlderFileWhole) {
  const std::string older = "36 1.5 8.25";
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "read-only");
    const fs::path disk = fs::current_path() / (full ? "full" : "readonly");
    // A small disk of its own can be filled or made read-only without touching the scratch folder.
    // Where it cannot be mounted the test is skipped, giving the reason.
    testing::MountedFolder folder(disk, "size=16k");
    if (!folder.Mounted()) GTEST_SKIP() << folder.Why();
    WriteAll(disk / "MINE.TXT", older);
    if (full) {
      std::ofstream filler(disk / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      // The flush sends each block to the disk at once, so the loop stops when the disk is full
      // and not merely when a buffer is.
      while (filler << block << std::flush) {
      }
    } else {
      // This has to come after MINE.TXT is written, which a read-only disk would refuse.
      ASSERT_TRUE(folder.ReadOnly());
    }
    std::string message;
    {
      testing::InDirectory onDisk(disk);
      session.MeasurementFileName = "MINE.TXT";
      console.shots.clear();
      Script(console, {"\r", " "});
      (void)SaveMeasurements(pages);
      message = Message();
    }
    EXPECT_NE(message.find("MINE.TXT"), std::string::npos) << message;
    EXPECT_NE(message.find(full ? "No space left on device" : "Read-only file system"),
              std::string::npos)
        << message;
    // The save must not have shortened or emptied the older file before it failed.
    EXPECT_EQ(ReadAll(disk / "MINE.TXT"), older);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk))
      left.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted; capitals come before small letters,
    // which puts MINE.TXT ahead of filler. A leftover temporary file would show up as an extra
    // name.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{"MINE.TXT"};
    if (full) expected.push_back("filler");
    EXPECT_EQ(left, expected);
  }
}

}  // namespace
}  // namespace purlane
