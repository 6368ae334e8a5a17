/*
 * Drives LineEditor with scripted keys on a console held in memory and checks the text, the bells,
 * the cursor and the cells it leaves. The editor changes the caller's string in place and returns
 * the keystroke that ended the edit, so each script must finish with a key that ends it. Where a
 * state during editing matters, ShotOnKey copies the screen just before each key is read. The last
 * test covers the character sets that decide which characters a field takes and which extended
 * keys end it.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_shots.h"
#include "testing/memory_console.h"

namespace purlane {
namespace {

// A field that starts in column 41 has exactly 40 columns up to the screen's edge at 80, the same
// as the longest text that insert allows.
constexpr int kX = 41;
constexpr int kY = 7;

// One edit from start to finish. Columns count from 1, which leaves 0 free to mean that the cursor
// is not checked.
struct EditCase {
  const char* name;
  std::string start;
  int width;
  std::vector<Stroke> keys;  // the test ends them with Enter
  std::string result;
  int bells;
  int cursorBeforeEnter;  // column, 0 when not checked
};

TEST(LineEditor, KeyRules) {
  const std::string name35(35, 'n');
  const std::string name40(40, 'n');
  // Editing starts at the first column in overwrite mode. The cursor may stand beyond the text:
  // with "abc", five Rights put it at kX + 5, x is appended as the fourth character, and the
  // cursor moves on to kX + 6 instead of returning to the text's end. The width limits where
  // overwriting can go, but insert may grow the text past it up to 40 characters, after which each
  // insertion pushes one off the end: "ab" before 39 n's and a z loses the z and one n.
  const EditCase cases[] = {
      {"overwrite replaces at the cursor", "abc", 8, {Key::Right, "X"}, "aXc", 0, kX + 2},
      {"overwrite past the end appends right after the text",
       "abc",
       8,
       {Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, "x"},
       "abcx",
       0,
       kX + 6},
      {"insert pushes the rest right", "abc", 8, {Key::Right, Key::Ins, "XY"}, "aXYbc", 0, kX + 3},
      {"insert past the end appends", "ab", 8, {Key::End, Key::Right, Key::Ins, "z"}, "abz", 0, 0},
      {"insert grows a 35-character text in a 32-wide field",
       name35,
       32,
       {Key::Ins, "x"},
       "x" + name35,
       0,
       0},
      {"insert at 40 characters drops the last one",
       name40.substr(0, 39) + "z",
       32,
       {Key::Ins, "ab"},
       "ab" + name40.substr(0, 38),
       0,
       0},
      {"typing past the width beeps", "", 3, {"abcd"}, "abc", 1, kX + 3},
      {"right stops at the last column",
       "",
       3,
       {Key::Right, Key::Right, Key::Right},
       "",
       1,
       kX + 2},
      {"left stops at the first column", "abc", 8, {Key::Left}, "abc", 1, kX},
      {"home goes back to the start", "abc", 8, {Key::End, Key::Home, "z"}, "zbc", 0, kX + 1},
      {"end stands after the last non-blank", "ab  ", 8, {Key::End}, "ab", 0, kX + 2},
      {"end on an all-blank text goes to the start", "    ", 8, {Key::End}, "", 0, kX},
      {"ctrl-end at the start empties the text", "abc", 8, {Key::CtrlEnd}, "", 0, kX},
      {"ctrl-end cuts from the cursor",
       "abcdef",
       8,
       {Key::Right, Key::Right, Key::CtrlEnd},
       "ab",
       0,
       kX + 2},
      {"del removes under the cursor", "abc", 8, {Key::Right, Key::Del}, "ac", 0, kX + 1},
      {"del past the end changes nothing", "ab", 8, {Key::End, Key::Right, Key::Del}, "ab", 0, 0},
      {"backspace removes before the cursor", "abc", 8, {Key::End, "\b"}, "ab", 0, kX + 2},
      {"backspace at the start beeps", "abc", 8, {"\b"}, "abc", 1, kX},
      {"backspace past the end only moves",
       "ab",
       8,
       {Key::End, Key::Right, Key::Right, "\b"},
       "ab",
       0,
       kX + 3},
      {"a character outside the set beeps", "", 5, {"1a2"}, "12", 1, kX + 2},
      {"an extended key that is no exit beeps", "ab", 8, {Key::PgUp}, "ab", 1, kX},
      {"trailing blanks are dropped, others kept", "", 8, {" a b  "}, " a b", 0, 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShotOnKey console;
    Script(console, c.keys);
    console.PressPlain(Key::Enter);
    std::string text = c.start;
    // Width 5 doubles as the switch to the number set, so a new case of that width would have its
    // letters refused.
    const CharacterSet accepted = c.width == 5 ? kNumberSet : kPrintableSet;
    const Keystroke ended =
        LineEditor(console, text, c.width, kX, kY, accepted, kGarmentPageExits, kEnterAndEsc);
    EXPECT_EQ(ended, (Keystroke{false, Key::Enter}));
    EXPECT_EQ(text, c.result);
    EXPECT_EQ(console.Bells(), c.bells);
    // An empty queue shows that the edit ran up to the closing Enter and that no earlier key ended
    // it.
    EXPECT_EQ(console.KeysLeft(), 0u);
    if (c.cursorBeforeEnter != 0) {
      // The last copy was taken as Enter was about to be read, so it shows the cursor where the
      // case's own keys left it.
      EXPECT_EQ(console.shots.back().CursorColumn(), c.cursorBeforeEnter);
    }
  }
}

// The arrows come back as extended keystrokes even with kNoExtendedExits, and what was typed
// before them is kept. A caller must therefore be ready for Up and Down whichever set it passes.
TEST(LineEditor, UpAndDownEndEditingWhateverTheExitSet) {
  for (unsigned char arrow : {Key::Up, Key::Down}) {
    MemoryConsole console;
    console.Type("ab");
    console.Press(arrow);
    std::string text;
    const Keystroke ended =
        LineEditor(console, text, 12, 20, 12, kFileNameSet, kNoExtendedExits, kEnterAndEsc);
    EXPECT_EQ(ended, (Keystroke{true, arrow}));
    EXPECT_EQ(text, "ab");
  }
}

TEST(LineEditor, ExitKeysComeBackToTheCaller) {
  const Keystroke exits[] = {{true, Key::F1}, {true, Key::F10}, {false, Key::Esc}};
  for (const Keystroke& key : exits) {
    MemoryConsole console;
    console.Type("x");
    console.Push(key);
    std::string text = "abc";
    EXPECT_EQ(LineEditor(console, text, 32, kX, kY, kPrintableSet, kGarmentPageExits, kEnterAndEsc),
              key);
    // The typed x stays in the text even when Esc ends the edit. The editor does not undo
    // anything, so a caller that wants the old value back must keep its own copy.
    EXPECT_EQ(text, "xbc");
  }
  // F2 ends editing on the garment page but not on the measurements page.
  MemoryConsole console;
  console.Press(Key::F2);
  console.PressPlain(Key::Esc);
  std::string text;
  EXPECT_EQ(LineEditor(console, text, 5, kX, kY, kNumberSet, kMeasurementsPageExits, kEnterAndEsc),
            (Keystroke{false, Key::Esc}));
  // The one bell is for F2, which was refused here; Esc then ended the edit without a sound.
  EXPECT_EQ(console.Bells(), 1);
}

// A paste the field refuses must not hold the program for 62 ms a key.
TEST(LineEditor, APasteOfRefusedKeysBeepsOnceAndHoldsOnce) {
  MemoryConsole console;
  // Held for each key, 2000 refusals would take 2000 times 62 ms, over two minutes. Enter is
  // pressed apart from the paste and does not count as a key waiting behind it, so the last x
  // still gets its hold.
  console.Paste(std::string(2000, 'x'));
  console.PressPlain(Key::Enter);
  std::string text = "12";
  LineEditor(console, text, 3, kX, kY, kNumberSet, kGarmentPageExits, kEnterAndEsc);
  EXPECT_EQ(text, "12");
  EXPECT_EQ(console.Bells(), 1);
  EXPECT_EQ(console.WaitedMilliseconds(), 62);  // for the last, with no key waiting behind it
}

TEST(LineEditor, DrawsTheFieldInReversePaddedToItsWidth) {
  struct Case {
    std::string text;
    int width;
    std::string shown;  // from the column before the field
  };
  const Case cases[] = {{"ab", 5, "#ab   #"},
                        {"abcdef", 3, "#abcdef#"}};  // longer: whole, unpadded
  for (const Case& c : cases) {
    MemoryConsole console;
    console.MoveTo(1, kY);
    // The row is filled with # first, so that a cell drawn outside the field, or one left undrawn
    // inside it, shows up in the comparison.
    console.Write(std::string(80, '#'));
    console.PressPlain(Key::Enter);
    std::string text = c.text;
    LineEditor(console, text, c.width, kX, kY, kPrintableSet, kGarmentPageExits, kEnterAndEsc);
    EXPECT_EQ(console.Text(kX - 1, kY, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(console.At(kX, kY).Background, 7);
    EXPECT_EQ(console.At(kX + c.width - 1, kY).Foreground, 0);
    // The colours are not put back on return, so a caller must select its own before it writes
    // anything else.
    EXPECT_EQ(console.Background(), 7);  // Reverse stays selected
    EXPECT_EQ(console.Foreground(), 0);
  }
}

TEST(LineEditor, AFortyCharacterNameFillsTheRowToColumn80) {
  MemoryConsole console;
  console.Press(Key::End);
  console.PressPlain(Key::Enter);
  std::string text(40, 'n');
  LineEditor(console, text, 32, kX, kY, kPrintableSet, kGarmentPageExits, kEnterAndEsc);
  // Just 39 columns are compared, because the fortieth character falls in column 80, where the
  // insert marker is also shown. The text itself must still come back with its 40 characters.
  EXPECT_EQ(console.Text(kX, kY, 39), std::string(39, 'n'));
  EXPECT_EQ(text, std::string(40, 'n'));
}

// Each Ins switches the mode, so the marker goes on, off and on again. Shot 0 is from before the
// first Ins, which makes shot n the screen after n presses. Enter arrives with insert still on, so
// the marker has to be cleared by leaving the editor, not by another Ins.
TEST(LineEditor, InsertMarkerInColumn80ClearedOnExit) {
  ShotOnKey console;
  console.Press(Key::Ins);
  console.Press(Key::Ins);
  console.Press(Key::Ins);
  console.PressPlain(Key::Enter);
  std::string text = "abc";
  LineEditor(console, text, 8, kX, kY, kPrintableSet, kGarmentPageExits, kEnterAndEsc);
  ASSERT_EQ(console.shots.size(), 4u);
  EXPECT_EQ(console.shots[1].Text(80, kY, 1), "I");
  EXPECT_EQ(console.shots[1].At(80, kY).Foreground, 7);  // NormalText
  EXPECT_EQ(console.shots[1].At(80, kY).Background, 0);
  EXPECT_EQ(console.shots[1].CursorColumn(), kX);  // the cursor did not move
  EXPECT_EQ(console.shots[2].Text(80, kY, 1), " ");
  EXPECT_EQ(console.shots[3].Text(80, kY, 1), "I");
  EXPECT_EQ(console.Text(80, kY, 1), " ");
}

TEST(CharacterSet, MembersAndTheEdgeOfTheRange) {
  EXPECT_TRUE(kPrintableSet.Contains(' '));
  EXPECT_TRUE(kPrintableSet.Contains('~'));
  EXPECT_FALSE(kPrintableSet.Contains(127));
  EXPECT_FALSE(kPrintableSet.Contains(31));
  EXPECT_TRUE(kDateSet.Contains('/'));
  EXPECT_FALSE(kDateSet.Contains('.'));
  EXPECT_TRUE(kNumberSet.Contains('.'));
  EXPECT_FALSE(kNumberSet.Contains('-'));
  // These are refused in file names, among them the drive colon, both slashes and the wild cards.
  // Small letters are accepted by the set; the prompt window turns them into capitals later.
  for (unsigned char c : std::string(":\\/*?\"<>|+,;=[]^_")) {
    EXPECT_FALSE(kFileNameSet.Contains(c)) << c;
  }
  for (unsigned char c : std::string(" !#$%&'()-.09@AZ`az{}~"))
    EXPECT_TRUE(kFileNameSet.Contains(c)) << c;
  CharacterSet high;
  // Code 143 can be held, but 144 and 255 stay out even after Add, which ignores them and still
  // returns the set so that calls can be chained.
  high.Add(143).Add(144).Add(255);
  EXPECT_TRUE(high.Contains(143));
  EXPECT_FALSE(high.Contains(144));
  EXPECT_FALSE(high.Contains(255));
  // The exit sets are asked in the same way, with the codes of extended keys in place of
  // characters.
  EXPECT_TRUE(kGarmentPageExits.Contains(Key::F10));
  EXPECT_FALSE(kGarmentPageExits.Contains(Key::Home));
  EXPECT_FALSE(kMeasurementsPageExits.Contains(Key::F2));
}

}  // namespace
}  // namespace purlane
