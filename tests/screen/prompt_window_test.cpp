/*
 * Checks the window that asks for a file name: where it stands, its colours, and what each key
 * does to the stored name. PromptWindow receives the name by reference, offers it in a 12-column
 * field and returns the keystroke that closed it. Typed text reaches the stored name only through
 * Enter; the other ways out of the field drop it. As the window waits for Enter or Esc, each
 * script has to end with one of them.
 */
#include "screen/prompt_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/colours.h"
#include "support/key_shots.h"

namespace purlane {
namespace {

// Compares a cell with the pair's background and foreground only; blinking is not looked at.
bool InColours(const MemoryConsole& screen, int column, int row, ColourScheme pair) {
  const Cell& cell = screen.At(column, row);
  const ColourPair want = ColoursOf(pair);
  return cell.Background == want.Background && cell.Foreground == want.Foreground;
}

TEST(PromptWindow, GeometryOfTheThreePrompts) {
  struct Case {
    std::string_view prompt;
    int left, right, promptColumn, fieldColumn;
  };
  // Left and right add up to 81, which centres the window on 80 columns. The Save prompt has 26
  // characters: it fills columns 22 to 47, the field 48 to 59, then come a blank and the frame at
  // 61. The first prompt has 31, an odd number, so its field ends in 62 and touches the frame at
  // 63.
  const Case cases[] = {
      {"File to put instructions into: ", 18, 63, 20, 51},
      {"Save measurements in file ", 20, 61, 22, 48},
      {"Recall measurements in file ", 19, 62, 21, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    ShotOnKey screen;
    FileName name{"PRINTER"};
    screen.PressPlain(Key::Esc);
    PromptWindow(screen, c.prompt, name);
    // The copy from before the first key shows the window as it opens; at() fails the test if no
    // key was read.
    const MemoryConsole& shown = screen.shots.at(0);

    EXPECT_EQ(shown.At(c.left, 11).Char, 0xDA);
    EXPECT_EQ(shown.At(c.right, 11).Char, 0xBF);
    EXPECT_EQ(shown.At(c.left, 13).Char, 0xC0);
    EXPECT_EQ(shown.At(c.right, 13).Char, 0xD9);
    EXPECT_EQ(shown.At(c.left, 12).Char, 0xB3);
    EXPECT_EQ(shown.At(c.right, 12).Char, 0xB3);
    EXPECT_EQ(shown.At(c.left - 1, 12).Char, ' ');  // nothing outside the frame
    EXPECT_TRUE(InColours(shown, c.left, 11, ColourScheme::WindowText));

    EXPECT_EQ(shown.Text(c.promptColumn, 12, static_cast<int>(c.prompt.size())), c.prompt);
    EXPECT_TRUE(InColours(shown, c.promptColumn, 12, ColourScheme::WindowText));
    EXPECT_EQ(shown.Text(c.fieldColumn, 12, 12), "PRINTER     ");
    for (int column = c.fieldColumn; column < c.fieldColumn + 12; ++column)
      EXPECT_TRUE(InColours(shown, column, 12, ColourScheme::Reverse)) << column;
    EXPECT_TRUE(InColours(shown, c.fieldColumn + 12, 12, ColourScheme::WindowText));
    EXPECT_EQ(shown.CursorColumn(), c.fieldColumn);
    EXPECT_EQ(shown.CursorRow(), 12);
  }
}

TEST(PromptWindow, Keys) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<Stroke> keys;
    std::string stored;
    unsigned char closedWith;
    int bells;
  };
  // Up and Down beep, put the stored name back and go on editing: from "OLD", x makes "xLD", Down
  // restores "OLD", y makes "yLD", and Enter stores "YLD". Enter on an emptied field beeps and
  // closes with the old name. Capitals are applied even on Esc, where "old" becomes "OLD" while
  // the typed x is lost.
  const Case cases[] = {
      {"Enter at once keeps the offered name", "PRINTER", {"\r"}, "PRINTER", Key::Enter, 0},
      {"small letters are stored as capitals", "", {"pattern.txt\r"}, "PATTERN.TXT", Key::Enter, 0},
      {"an emptied field beeps and keeps the name",
       "A.TXT",
       {Key::CtrlEnd, "\r"},
       "A.TXT",
       Key::Enter,
       1},
      {"a name pushed to 13 characters by insert is cut to 12",
       "ABCDEFGHIJKL",
       {Key::Ins, "x\r"},
       "XABCDEFGHIJK",
       Key::Enter,
       0},
      {"Up while typing beeps and drops what was typed",
       "OLD",
       {Key::CtrlEnd, "new", Key::Up, "\r"},
       "OLD",
       Key::Enter,
       1},
      {"Down starts again from the stored name",
       "OLD",
       {"x", Key::Down, "y\r"},
       "YLD",
       Key::Enter,
       1},
      {"Esc after typing keeps the old name, in capitals", "old", {"x\x1b"}, "OLD", Key::Esc, 0},
      {"path and wild-card characters cannot be typed",
       "",
       {"a:b\\c/d*e?f\r"},
       "ABCDEF",
       Key::Enter,
       5},
      {"function keys beep", "A", {Key::F1, Key::F10, "\r"}, "A", Key::Enter, 2},
      {"file-name punctuation and digits are taken",
       "",
       {"!#$%&'()-.09\r"},
       "!#$%&'()-.09",
       Key::Enter,
       0},
      {"and the rest of the set", "", {"@Z`az{}~ x\r"}, "@Z`AZ{}~ X", Key::Enter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole screen;
    FileName name{c.start};
    Script(screen, c.keys);
    const Keystroke closed = PromptWindow(screen, "Save measurements in file ", name);
    EXPECT_EQ(name, c.stored);
    EXPECT_EQ(closed, (Keystroke{false, c.closedWith}));
    EXPECT_EQ(screen.Bells(), c.bells);
    EXPECT_EQ(screen.KeysLeft(), 0u);
  }
}

TEST(PromptWindow, UpShowsTheStoredNameAgain) {
  ShotOnKey screen;
  FileName name{"OLD.TXT"};
  // Five keys are read: n, e, w, Up and Esc. Shots count from 0, so shot 4 is the screen just
  // before Esc, with the three letters already dropped.
  Script(screen, {"new", Key::Up, "\x1b"});
  PromptWindow(screen, "Save measurements in file ", name);
  const MemoryConsole& again = screen.shots.at(4);  // read after Up
  EXPECT_EQ(again.Text(48, 12, 12), "OLD.TXT     ");
  EXPECT_EQ(again.CursorColumn(), 48);
}

}  // namespace
}  // namespace purlane
