/*
 * Checks the drawing and key helpers that the screens are built from: colour pairs, the beep,
 * boxes, centring, padding, the two pausing messages, the date and the wrapping counter. Each test
 * calls a helper on a MemoryConsole and reads back cells, colours, cursor, bells and waited time.
 * Columns and rows count from 1 on a screen 80 wide. The pausing helpers read a key, so a test
 * must queue one before it calls them.
 */
#include "screen/primitives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/colours.h"
#include "support/key_shots.h"
#include "testing/fixed_clock.h"
#include "testing/memory_console.h"

namespace purlane {
namespace {

// Records the order in which colours are set.
class ColourLog : public MemoryConsole {
 public:
  // The call is noted and then passed on, so the same console can be asked both for the order of
  // the calls and for the colours that result.
  void SetBackground(int colour) override {
    calls.push_back("bg" + std::to_string(colour));
    MemoryConsole::SetBackground(colour);
  }
  void SetForeground(int colour) override {
    calls.push_back("fg" + std::to_string(colour));
    MemoryConsole::SetForeground(colour);
  }
  std::vector<std::string> calls;
};

struct PairCase {
  ColourScheme pair;
  int background;
  int foreground;
  bool blink;
};

TEST(ColourScheme, EveryPairSetsBackgroundThenForeground) {
  const PairCase cases[] = {
      {ColourScheme::FrameText, 0, 6, false},   {ColourScheme::KeyText, 0, 14, false},
      {ColourScheme::Highlight, 1, 14, false},  {ColourScheme::PageNameText, 0, 11, false},
      {ColourScheme::AlertText, 0, 12, true},   {ColourScheme::Reverse, 7, 0, false},
      {ColourScheme::LabelText, 0, 2, false},   {ColourScheme::NormalText, 0, 7, false},
      {ColourScheme::ValueText, 0, 10, false},  {ColourScheme::TitleText, 0, 1, false},
      {ColourScheme::WindowText, 1, 14, false},
  };
  for (const PairCase& c : cases) {
    ColourLog console;
    SelectColours(console, c.pair);
    // Exactly two calls are allowed. The final colours alone would not show a wrong order or a
    // colour set twice.
    ASSERT_EQ(console.calls.size(), 2u);
    EXPECT_EQ(console.calls[0].substr(0, 2), "bg");
    EXPECT_EQ(console.calls[1].substr(0, 2), "fg");
    EXPECT_EQ(console.Background(), c.background) << static_cast<int>(c.pair);
    EXPECT_EQ(console.Foreground(), c.foreground) << static_cast<int>(c.pair);
    EXPECT_EQ(console.Blinking(), c.blink) << static_cast<int>(c.pair);
  }
}

TEST(Beep, RingsAndHoldsForItsLength) {
  MemoryConsole console;
  Beep(console);
  EXPECT_EQ(console.Bells(), 1);
  EXPECT_EQ(console.WaitedMilliseconds(), 62);
}

// A burst is a run of pasted keys. Its first refusal rings, the later ones are silent, and the
// hold comes once the last of them has been read. The d was typed on its own, so it rings and
// holds again: 62 + 62 = 124 ms.
TEST(Beep, InABurstRingsOnceAndHoldsOnlyWhenNoKeyIsWaiting) {
  MemoryConsole console;
  console.Paste("abc");
  console.Type("d");
  // Both figures are running totals for the console, not amounts for the single key.
  struct Step {
    int bells, waited;
  };
  // After each of a, b, c (a paste) and d (typed on its own).
  for (const Step& step : {Step{1, 0}, Step{1, 0}, Step{1, 62}, Step{2, 124}}) {
    // The key is read before the beep, so that the keys counted as waiting are those behind it.
    ReadKeystroke(console);
    Beep(console);
    EXPECT_EQ(console.Bells(), step.bells);
    EXPECT_EQ(console.WaitedMilliseconds(), step.waited);
  }
  // With no key waiting, a second beep for the same key (a message box after a
  // refused key) rings too.
  Beep(console);
  EXPECT_EQ(console.Bells(), 3);
}

TEST(ReadKeystroke, GivesExtendedAndPlainKeys) {
  MemoryConsole console;
  console.Press(Key::F4);
  console.Type("a");
  EXPECT_EQ(ReadKeystroke(console), (Keystroke{true, Key::F4}));
  EXPECT_EQ(ReadKeystroke(console), (Keystroke{false, 'a'}));
}

TEST(DrawBox, SingleFrameClearsItsRectangleOnly) {
  MemoryConsole console;
  console.MoveTo(1, 1);
  console.Write(std::string(80 * 5, 'x'));  // the cursor stops at column 80 of row 1
  // Rows 2 to 6 need their own writes, since the long text above does not run on past row 1.
  for (int row = 2; row <= 6; ++row) {
    console.MoveTo(1, row);
    console.Write(std::string(80, 'x'));
  }
  SelectColours(console, ColourScheme::WindowText);
  // The corners are inclusive: columns 10 to 15 and rows 2 to 5 make a box 6 wide and 4 high. It
  // is drawn in the colours selected before the call, here background 1, while column 9 keeps
  // background 0.
  DrawBox(console, 10, 2, 15, 5, Frame::Single);
  // The filler has to be a letter that is no hex digit. In C++ a \x escape takes in every hex
  // digit that follows, so an a to f after \xBF would become part of that character.
  EXPECT_EQ(console.Text(9, 2, 8), "x\xDA\xC4\xC4\xC4\xC4\xBFx");
  EXPECT_EQ(console.Text(9, 3, 8), "x\xB3    \xB3x");
  EXPECT_EQ(console.Text(9, 4, 8), "x\xB3    \xB3x");
  EXPECT_EQ(console.Text(9, 5, 8), "x\xC0\xC4\xC4\xC4\xC4\xD9x");
  EXPECT_EQ(console.Text(9, 6, 8), "xxxxxxxx");
  EXPECT_EQ(console.At(12, 3).Background, 1);
  EXPECT_EQ(console.At(12, 3).Foreground, 14);
  EXPECT_EQ(console.At(10, 2).Background, 1);
  EXPECT_EQ(console.At(9, 3).Background, 0);
}

TEST(DrawBox, DoubleFrameAndDegenerateSizes) {
  MemoryConsole console;
  DrawBox(console, 1, 1, 4, 3, Frame::Double);
  EXPECT_EQ(console.Text(1, 1, 4), "\xC9\xCD\xCD\xBB");
  EXPECT_EQ(console.Text(1, 2, 4), "\xBA  \xBA");
  EXPECT_EQ(console.Text(1, 3, 4), "\xC8\xCD\xCD\xBC");

  MemoryConsole flat;  // two rows: corners and horizontals, no verticals
  DrawBox(flat, 5, 5, 8, 6, Frame::Single);
  EXPECT_EQ(flat.Text(5, 5, 4), "\xDA\xC4\xC4\xBF");
  EXPECT_EQ(flat.Text(5, 6, 4), "\xC0\xC4\xC4\xD9");

  MemoryConsole narrow;  // two columns: corners and verticals, no horizontals
  DrawBox(narrow, 5, 5, 6, 8, Frame::Single);
  EXPECT_EQ(narrow.Text(5, 5, 2), "\xDA\xBF");
  EXPECT_EQ(narrow.Text(5, 6, 2), "\xB3\xB3");
  EXPECT_EQ(narrow.Text(5, 8, 2), "\xC0\xD9");
}

// The column is half of what the text leaves of 80, rounded down. The 26-character prompt gives 54
// / 2 = 27, 25 characters give 55 / 2 and so 27 too, and "abcd" gives 76 / 2 = 38.
TEST(CentreColumn, ExtraColumnGoesRight) {
  EXPECT_EQ(CentreColumn("Press any key to continue."), 27);
  EXPECT_EQ(CentreColumn(std::string(25, 'a')), 27);
  EXPECT_EQ(CentreColumn(std::string(80, 'a')), 0);
  MemoryConsole console;
  WriteCentred(console, "abcd", 9);
  EXPECT_EQ(console.Text(38, 9, 4), "abcd");
}

TEST(PadRight, FillsToLengthAndLeavesLongerTexts) {
  EXPECT_EQ(PadRight("ab", 5), "ab   ");
  EXPECT_EQ(PadRight("", 3), "   ");
  // A text longer than the length is never cut, so callers cannot count on the result fitting.
  EXPECT_EQ(PadRight("abcdef", 3), "abcdef");
}

// One key is taken and the z stays queued for the next reader. The cursor returns to where it
// stood, but the cells under the box do not: columns 25 to 54 are left blank on background 1 for
// the caller to draw over.
TEST(PressAnyKey, ConsumesOneKeyAndLeavesABlueRectangle) {
  MemoryConsole console;
  console.MoveTo(41, 7);
  console.Type("qz");
  PressAnyKey(console);
  EXPECT_EQ(console.KeysLeft(), 1u);
  EXPECT_EQ(console.CursorColumn(), 41);
  EXPECT_EQ(console.CursorRow(), 7);
  for (int row = 23; row <= 25; ++row) {
    EXPECT_EQ(console.Text(25, row, 30), std::string(30, ' ')) << row;
    EXPECT_EQ(console.At(25, row).Background, 1);
    EXPECT_EQ(console.At(54, row).Background, 1);
    EXPECT_EQ(console.At(55, row).Background, 0);
    EXPECT_EQ(console.At(24, row).Background, 0);
  }
}

TEST(PressAnyKey, ShowsItsBoxWhileWaiting) {
  ShotOnKey console;
  console.Type(" ");
  PressAnyKey(console);
  // The box is gone once the call returns, so it can be seen only in the copy taken while the key
  // was being read.
  ASSERT_EQ(console.shots.size(), 1u);
  const MemoryConsole& shot = console.shots[0];
  EXPECT_EQ(shot.Text(25, 23, 2), "\xDA\xC4");
  EXPECT_EQ(shot.Text(54, 25, 1), "\xD9");
  EXPECT_EQ(shot.Text(27, 24, 26), "Press any key to continue.");
  EXPECT_EQ(shot.At(27, 24).Foreground, 14);
}

TEST(MessageBox, OneLineCentredInADoubleBoxWithABeep) {
  struct Case {
    std::string text;
    int left;            // frame column; the text starts two columns on
    int right;           // frame column, 80 less the text's column
    std::string inside;  // after the text, before the right frame
  };
  // The first text has 30 characters and starts in column (80 - 30) / 2 = 25, so the frame stands
  // at 23 and at 80 - 25 = 55, right behind the text's last column, 54. The second has 31 and
  // starts in column 24; it also ends in 54, but its frame is at 56, which leaves one blank.
  const Case cases[] = {
      {"The file X.TXT does not exist.", 23, 55, ""},    // even length: the frame follows the text
      {"The file XY.TXT does not exist.", 22, 56, " "},  // odd: one blank before the frame
  };
  for (const Case& c : cases) {
    MemoryConsole console;
    console.Type("k");
    MessageBox(console, c.text);
    EXPECT_EQ(console.Bells(), 1);
    EXPECT_EQ(console.KeysLeft(), 0u);
    // These cells are read after the key was taken: unlike PressAnyKey, the message box leaves its
    // frame and text on the screen.
    EXPECT_EQ(console.Text(c.left, 11, 1), "\xC9");
    EXPECT_EQ(console.Text(c.right, 11, 1), "\xBB");
    EXPECT_EQ(console.Text(c.left, 13, 1), "\xC8");
    EXPECT_EQ(console.Text(c.right, 13, 1), "\xBC");
    EXPECT_EQ(console.Text(c.left, 12, c.right - c.left + 1), "\xBA " + c.text + c.inside + "\xBA");
    EXPECT_EQ(console.At(c.left + 2, 12).Background, 1);
    EXPECT_EQ(console.At(c.left + 2, 12).Foreground, 14);
  }
}

TEST(MessageBox, ALongMessageIsWrappedInsideTheScreen) {
  const std::string text =
      "Could not write the file PATTERN.TXT in this directory because the disk is full; "
      "the old file was left as it was and nothing else changed.";
  MemoryConsole console;
  console.Type("k");
  MessageBox(console, text);
  // The frame's left corner stays on the screen and the words are all there.
  int lastRow = 0;
  int leftColumn = 0;
  for (int row = 12; row <= 21; ++row) {
    const std::string line = console.Row(row);
    // The bottom left corner is searched for because the number of wrapped lines decides its row.
    // Positions in the string count from 0 and columns from 1, hence the 1 added below.
    if (line.find('\xC8') != std::string::npos) {
      lastRow = row;
      leftColumn = static_cast<int>(line.find('\xC8')) + 1;
      break;
    }
  }
  // The text starts in row 12, so a bottom frame below row 13 means at least two lines, which
  // shows that the message was wrapped.
  ASSERT_GT(lastRow, 13);
  EXPECT_GE(leftColumn, 1);
  EXPECT_EQ(console.Text(leftColumn, 11, 1), "\xC9");
  std::string shown;
  for (int row = 12; row < lastRow; ++row) {
    std::string line = console.Text(leftColumn + 2, row, 80);
    // Cuts the line at the right frame. If no frame were there, erase would throw and the test
    // would fail.
    line.erase(line.find('\xBA'));
    line.erase(line.find_last_not_of(' ') + 1);
    EXPECT_LE(line.size(), 74u);
    // Lines are broken at blanks, so joining them with one blank each must give back the original
    // message.
    shown += (shown.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(shown, text);
}

TEST(MessageBox, AWordWiderThanTheBoxIsCutIntoPieces) {
  MemoryConsole console;
  console.Type("k");
  MessageBox(console, std::string(100, 'w'));
  EXPECT_EQ(console.Text(1, 11, 1), "\xC9");
  // A line holds 74 characters at most: it starts in column (80 - 74) / 2 = 3, with the frame two
  // columns before it in column 1. One more character would push the frame to column 0. The 100
  // letters split into 74 and 26.
  EXPECT_EQ(console.Text(3, 12, 74), std::string(74, 'w'));
  EXPECT_EQ(console.Text(3, 13, 27), std::string(26, 'w') + " ");
  EXPECT_EQ(console.Text(1, 14, 1), "\xC8");
}

TEST(DateText, MonthDayYearWithLeadingZeros) {
  struct Case {
    int year, month, day;
    const char* text;
  };
  // Only the last two digits of the year are written, so the century cannot be read back from the
  // text.
  const Case cases[] = {
      {1991, 3, 7, "03/07/91"},
      {2005, 1, 1, "01/01/05"},
      {1990, 12, 31, "12/31/90"},
      {2024, 11, 9, "11/09/24"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateText(FixedClock({c.year, c.month, c.day})), c.text);
  }
}

TEST(WrapStep, WrapsAtBothEnds) {
  struct Case {
    int from, delta, to;
  };
  // The counter runs from 1 to 12, so 1 - 1 gives 12 and 12 + 1 gives 1. A delta of 2 leaves 7 as
  // it is instead of making it 9.
  const Case cases[] = {{1, -1, 12}, {12, 1, 1}, {5, 0, 5}, {5, -1, 4}, {5, 1, 6}, {7, 2, 7}};
  for (const Case& c : cases) {
    int n = c.from;
    WrapStep(n, c.delta, 12);
    EXPECT_EQ(n, c.to) << c.from << " " << c.delta;
  }
}

}  // namespace
}  // namespace purlane
