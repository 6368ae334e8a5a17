// The help pages as stored, and the viewer that turns them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "help/help_pages.h"
#include "help/show_help.h"
#include "support/key_shots.h"

namespace purlane {
namespace {

// Returns a view into the same characters, not a copy. A line of blanks alone, or an empty one,
// gives an empty view.
std::string_view TrimRight(std::string_view line) {
  const std::size_t end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// Pages are counted from 1, the array from 0. A page outside the range makes at() throw; page 0
// wraps round to a huge index and throws as well.
const HelpPage& Page(int page) { return HelpPages.at(static_cast<std::size_t>(page - 1)); }

TEST(HelpPages, TitleLines) {
  const std::string_view titles[kHelpPageCount] = {
      "------------------------------- H E L P --------------------------------",
      "------------------------------ EVERY PAGE ------------------ page 1 of 4",
      "------------------------------ EVERY PAGE ------------------ page 2 of 4",
      "------------------------------ EVERY PAGE ------------------ page 3 of 4",
      "------------------------------ EVERY PAGE ------------------ page 4 of 4",
      "------------------------- GARMENT INFORMATION -------------- page 1 of 2",
      "------------------------- GARMENT INFORMATION -------------- page 2 of 2",
      "----------------------------- MEASUREMENTS -----------------------------",
      "------------------------ KEYSTROKES FOR EDITING ------------ page 1 of 2",
      "------------------------ KEYSTROKES FOR EDITING ------------ page 2 of 2",
  };
  for (int page = 1; page <= kHelpPageCount; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(Page(page)[0], titles[page - 1]);
    EXPECT_EQ(TrimRight(Page(page)[1]), "");
  }
}

TEST(HelpPages, EveryLineHoldsItsWidthOfPrintableCharacters) {
  for (int page = 1; page <= kHelpPageCount; ++page) {
    for (int line = 1; line <= kHelpPageLines; ++line) {
      SCOPED_TRACE(testing::Message() << "page " << page << " line " << line);
      const std::string_view text = Page(page)[static_cast<std::size_t>(line - 1)];
      const bool shortLine = line == 11 && (page == 1 || page == 10);
      EXPECT_EQ(text.size(), shortLine ? 71u : 72u);
      EXPECT_EQ(text.size(), HelpLineWidth(page, line));
      // Blank to tilde is the printable range of ASCII, so a tab or a line break inside a stored
      // line fails.
      for (char c : text) EXPECT_TRUE(c >= ' ' && c <= '~') << int(c);
    }
  }
}

// Each quoted line, in the page it belongs to and after the quoted line before it.
TEST(HelpPages, QuotedLinesStandInTheirPagesInOrder) {
  // Quotes of one page must stand together and in the order of its lines, because the search below
  // only moves forward.
  struct Quote {
    int page;
    std::string_view line;
  };
  const Quote quotes[] = {
      {1, "To exit this program, press the F10 key while the Garment Information"},
      {1, "page is displayed."},
      {2, "F1: Help.  Displays this help message."},
      {3, "F2: Current Measurements.  View the measurements as already defined by"},
      {3, "    the current size, and change them if you want."},
      {3, "F3: Draw Garment.  Draw a picture of the front, back, or sleeve of the"},
      {3, "    sweater.  Send it to the printer, if you want."},
      {3, "F4: Print Instructions.  Write the instructions into a file, or send"},
      {3, "    them directly to the printer."},
      {3, "F5: Save Measurements.  Save your custom-changed measurements in a file,"},
      {3, "    so you can reuse them later."},
      {3, "F6: Recall Measurements.  Get the custom-changed measurements from a"},
      {3, "    previous knitting session."},
      {3, "F10: Quit. Quit the program."},
      {4, "Arrow keys.  Move the cursor around."},
      {6, "Name of Garment and Designer: Enter any alphanumeric characters."},
      {6, "Date: Enter mm/dd/yy."},
      {6, "Yarn: Enter any alphanumeric characters."},
      {6, "Main Tension and Rib Tension: Enter your main and rib tension numbers."},
      {6, "Stitch and Row Gauge: Enter the number of stitches/inch."},
      {6, "Size: Press <enter> to change the size; select the desired size from the"},
      {6, "    next window."},
      {7, "Body Style: Press <enter> to change the body style; select the desired"},
      {7, "    body style from the next window."},
      {7, "Neck Style: Press <enter> to change the neck style; select the desired"},
      {7, "    neck style from the next window."},
      {8, "To exit the measurements screen at any time, press the <escape> key."},
      {9, " KEYSTROKE          DESCRIPTION"},
      {9, std::string_view(
              "------------------------------------------------------------------------")},
      {9, "  <home>            Moves the cursor to the beginning of the line."},
      {9, "  <end>             Moves the cursor to the end of the line."},
      {9, "  <ctl><end>        Deletes to end of the line."},
      {9, "  <backspace>       Moves the cursor one character left, erasing that"},
      {9, "                    character and dragging all the characters following"},
      {9, "                    it with it."},
      {10, " KEYSTROKE          DESCRIPTION"},
      {10, "------------------------------------------------------------------------"},
      {10, "  <left-arrow>      Moves the cursor one character left."},
      {10, "  <right-arrow>     Moves the cursor one character right."},
      {10, "  <up-arrow>, <down-arrow>, and <return>  Moves the cursor up or down."},
      {10, "  <insert>          Turns the insert mode on and off.  When it's on, an"},
      {10, "  <delete>          Deletes the character to the right of the cursor AND"},
      {10, "                    moves the characters right of the cursor to move one"},
      {10, "                    position left."},
  };
  // Page 0 doesn't exist, so the first quote always counts as a change of page. after is the index
  // of the first line still to be searched.
  int page = 0;
  std::size_t after = 0;
  for (const Quote& q : quotes) {
    SCOPED_TRACE(q.line);
    if (q.page != page) page = q.page, after = 0;
    const HelpPage& lines = Page(page);
    // Only the stored line is trimmed on the right, so quotes carry no trailing blanks, but their
    // leading ones must match.
    std::size_t found = after;
    while (found < lines.size() && TrimRight(lines[found]) != q.line) ++found;
    ASSERT_LT(found, lines.size()) << "not in page " << page << " after line " << after;
    // One past the match, so a line can't serve two quotes: after a find at index 4, the next
    // search begins at 5.
    after = found + 1;
  }
}

// The lines that close each page blank.
TEST(HelpPages, BlankEndsOfPages) {
  const int firstBlankToEnd[kHelpPageCount] = {18, 17, 19, 18, 14, 18, 12, 9, 18, 19};
  for (int page = 1; page <= kHelpPageCount; ++page) {
    SCOPED_TRACE(page);
    for (int line = firstBlankToEnd[page - 1]; line <= kHelpPageLines; ++line)
      EXPECT_EQ(TrimRight(Page(page)[static_cast<std::size_t>(line - 1)]), "") << line;
  }
}

TEST(HelpViewer, KeysTurnThePages) {
  struct Case {
    int page;
    Keystroke key;
    std::optional<int> after;  // 0 leaves; none beeps
  };
  // The flag is true for the cursor and function keys, which have no character, and false for keys
  // that send one, here Enter, Space and Esc.
  const Keystroke pgDn{true, Key::PgDn}, pgUp{true, Key::PgUp}, down{true, Key::Down},
      up{true, Key::Up}, home{true, Key::Home}, end{true, Key::End}, enter{false, Key::Enter},
      space{false, ' '}, esc{false, Key::Esc};
  // Turning past either end is refused with a beep, but Home on page 1 and End on page 10 still
  // give a page, the same one. Keys with no meaning here, such as x or F1, beep too.
  const Case cases[] = {
      {1, pgDn, 2},
      {1, down, 2},
      {1, enter, 2},
      {4, space, 5},
      {10, pgDn, {}},
      {10, space, {}},
      {5, pgUp, 4},
      {5, up, 4},
      {1, up, {}},
      {1, pgUp, {}},
      {7, home, 1},
      {1, home, 1},
      {3, end, 10},
      {10, end, 10},
      {6, esc, 0},
      {1, esc, 0},
      {2, {false, 'x'}, {}},
      {2, {true, Key::F1}, {}},
      {2, {true, Key::F10}, {}},
      {2, {true, Key::Left}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " key " << int(c.key.Char));
    // Compared as optionals, so no value and 0 stay distinct: a beep isn't taken for leaving.
    EXPECT_EQ(HelpPageAfter(c.page, c.key), c.after);
  }
}

// The screen row a stored line stands on, and the footer's page count.
std::string ShownLine(const MemoryConsole& screen, int line) {
  return screen.Text(5, 1 + line, 72);
}

TEST(HelpViewer, ShowsEveryPageInOrderAndBeepsAtTheEnds) {
  ShotOnKey screen;
  // All keys are queued before ShowHelp runs and reads them. Esc has to be the last, since it ends
  // the viewer and anything after it would stay in the queue.
  screen.Press(Key::Up);  // nothing before page 1
  for (int i = 1; i < kHelpPageCount; ++i) screen.Type(" ");
  screen.Press(Key::PgDn);  // nothing after page 10
  screen.Press(Key::Home);
  screen.Press(Key::End);
  screen.PressPlain(Key::Esc);
  ShowHelp(screen);
  EXPECT_EQ(screen.KeysLeft(), 0u);
  EXPECT_EQ(screen.Bells(), 2);

  auto expectPage = [&](const MemoryConsole& shot, int page) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    for (int line = 1; line <= kHelpPageLines; ++line) {
      // A line of 71 characters needs one blank to reach the 72 compared; a full line needs none.
      EXPECT_EQ(ShownLine(shot, line), std::string(Page(page)[static_cast<std::size_t>(line - 1)]) +
                                           std::string(72 - HelpLineWidth(page, line), ' '));
    }
    EXPECT_NE(shot.Row(22).find(" page " + std::to_string(page) + " of 10 "), std::string::npos);
  };
  const auto& shots = screen.shots;
  // One picture for each of the 14 keys, Up, nine blanks, PgDn, Home, End and Esc, showing the
  // screen as that key was awaited. So shots[0] precedes every key, and the effect of the nth key
  // is in shots[n].
  ASSERT_EQ(shots.size(), 14u);
  expectPage(shots[0], 1);
  expectPage(shots[1], 1);  // Up beeped
  // After Up at the start, the nine blanks lead to pages 2 to 10, so picture and page numbers
  // agree: shots[2] holds page 2.
  for (int page = 2; page <= kHelpPageCount; ++page) expectPage(shots[page], page);
  expectPage(shots[11], 10);  // PgDn beeped
  expectPage(shots[12], 1);
  expectPage(shots[13], 10);
}

TEST(HelpViewer, FooterNamesTheKeys) {
  ShotOnKey screen;
  screen.PressPlain(Key::Esc);
  ShowHelp(screen);
  const std::string keys = screen.shots.at(0).Row(23);
  for (std::string_view word :
       {"PgDn", "Enter", "Space=next", "PgUp", "=previous", "Home=first", "End=last", "Esc=leave"})
    EXPECT_NE(keys.find(word), std::string::npos) << word;
  // In the pages' colours: the key in KeyText, its meaning in FrameText.
  const std::size_t home = keys.find("Home");
  // find counts from 0 and At from 1, so home + 1 is the H; four letters further, home + 5 is the
  // = that begins the meaning.
  const Cell& key = screen.shots[0].At(static_cast<int>(home) + 1, 23);
  const Cell& meaning = screen.shots[0].At(static_cast<int>(home) + 5, 23);
  EXPECT_EQ(key.Foreground, 14);
  EXPECT_EQ(meaning.Foreground, 6);
}

}  // namespace
}  // namespace purlane
