/*
 * Drives the measurements page with scripted keys on a memory console, then checks the screen, the
 * session's sizes and the size code. Run queues the keys and a closing Esc before it starts the
 * page, since the page takes its input from that queue until it returns. The console keeps copies
 * of the screen as keys are read, so a test finds a moment in the middle of a run by counting
 * keys. The last test goes through MainLoop instead and has to script its own Esc and F10.
 */
#include "app/measurements_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/services.h"
#include "support/page_fixture.h"

namespace purlane {
namespace {

class MeasurementsPageTest : public PageTest {
 protected:
  // The page run with these keys, then Esc.
  void Run(const std::vector<Stroke>& keys) {
    Script(console, keys);
    console.PressPlain(Key::Esc);
    MeasurementsPage(pages);
    // A page that returned too early would leave keys in the queue, and the checks that follow
    // would then look at a run cut short.
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
  // Shot n is the screen after n keys were taken, so Shot(0) is the page as first drawn. A string
  // counts one key for each character, and at() throws when the run was shorter.
  const MemoryConsole& Shot(std::size_t n) const { return console.shots.at(n); }
};

TEST_F(MeasurementsPageTest, TheTwelveMeasurementsWithTheirLabelsAndTheFooter) {
  session.Sizes.BackShoulderWidth = 12.25;
  Run({});
  const MemoryConsole& page = Shot(0);
  EXPECT_EQ(page.Text(30, 5, 20), "Current Measurements");
  EXPECT_TRUE(InColours(30, 5, ColourScheme::PageNameText));
  struct Label {
    int column;
    std::string_view text;
  };
  // Each label ends in column 38, so its column is 39 less its length: "Chest Ease:" has 11
  // characters and starts in 28. The two sleeve labels of 32 characters start in column 7 and have
  // no colon.
  const Label labels[] = {{18, "Chest (without ease):"},
                          {28, "Chest Ease:"},
                          {19, "Back Shoulder Width:"},
                          {23, "Back Neck Width:"},
                          {25, "Placket Width:"},
                          {8, "Body to Underarm (without rib):"},
                          {25, "Armhole Depth:"},
                          {24, "Shoulder Slope:"},
                          {19, "Wrist Circumference:"},
                          {7, "Sleeve Circumference at Underarm"},
                          {7, "Sleeve to Underarm (without rib)"},
                          {28, "Sleeve Cap:"}};
  for (int i = 0; i < 12; ++i) {
    const Label& label = labels[i];
    const int row = 7 + i;
    EXPECT_EQ(page.Text(label.column, row, static_cast<int>(label.text.size())), label.text);
    EXPECT_EQ(page.At(label.column - 1, row).Char, ' ') << row;
    EXPECT_TRUE(InColours(38, row, ColourScheme::LabelText)) << row;
    // Field 1 is left out because its editor is open and shows it in other colours, which are
    // checked after the loop.
    if (i > 0) {
      EXPECT_TRUE(InColours(41, row, ColourScheme::ValueText)) << row;
    }
  }
  EXPECT_EQ(page.Text(41, 7, 5), "34.00");
  EXPECT_TRUE(InColours(41, 7, ColourScheme::Reverse));  // field 1 is being edited
  EXPECT_EQ(page.Text(41, 9, 5), "12.25");
  EXPECT_EQ(page.Text(41, 18, 5), " 0.38");
  EXPECT_EQ(page.CursorColumn(), 41);
  EXPECT_EQ(page.CursorRow(), 7);
  // F1, F5, F6, the arrows and Esc; not F2, F3, F4 nor F10.
  EXPECT_EQ(page.Text(1, 23, 7), "F1=help");
  EXPECT_EQ(page.Text(1, 24, 25), std::string(25, ' '));
  EXPECT_EQ(page.Text(1, 25, 25), std::string(25, ' '));
  EXPECT_EQ(page.Text(26, 23, 25), std::string(25, ' '));
  EXPECT_EQ(page.Text(26, 24, 20), "F5=save measurements");
  EXPECT_EQ(page.Text(26, 25, 22), "F6=recall measurements");
  EXPECT_EQ(page.Text(53, 23, 25), std::string(25, ' '));
  // The entry starts in column 53 with four arrow characters, so its "=" stands in column 57.
  EXPECT_EQ(page.Text(57, 24, 12), "=move cursor");
  EXPECT_EQ(page.Text(53, 25, 25), "<esc>=garment information");
  EXPECT_EQ(page.Text(30, 5, 20), "Current Measurements");
}

TEST_F(MeasurementsPageTest, AChangedTextMakesTheSizeCustom) {
  struct Case {
    const char* name;
    Real chest;
    std::vector<Stroke> keys;  // on field 1
    bool custom;
    Real after;
  };
  // What counts is whether the text in the field changed, not the number. Chest 7 is shown as "
  // 7.00", so typing "7" makes the size custom although the value stays 7, while 36.125 becomes
  // 36.13 on a mere visit and the code stays.
  const Case cases[] = {
      {"leaving the field untouched", 34, {"\r"}, false, 34},
      {"retyping the shown digits", 34, {"34.00\r"}, false, 34},
      {"a new chest", 34, {Key::CtrlEnd, "36"}, true, 36},
      {"a shorter form of the same number", 7, {Key::CtrlEnd, "7", Key::Down}, true, 7},
      {"an emptied field reads 0", 34, {Key::CtrlEnd, Key::Up}, true, 0},
      {"two points read 0", 34, {Key::CtrlEnd, "3..4\r"}, true, 0},
      {"more than two decimals are rounded, no change", 36.125, {"\r"}, false, 36.13},
      // A visit never leaves a value that can no longer be saved, nor cuts one.
      {"rounding past what a file holds is no visit's doing",
       999999999.999,
       {"\r"},
       false,
       999999999.999},
      {"a number wider than the editor stays whole", 1e60, {Key::Down}, false, 1e60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The session lives through all the cases, so the code and the chest are set anew; a "***"
    // left by one case would spoil the next.
    session.Garment.SizeCode = "W 8";
    session.Sizes.Chest = c.chest;
    // Where the keys don't leave the field themselves, as with "36", the Esc added by Run ends it,
    // and the typed text is still taken over.
    Run(c.keys);
    EXPECT_EQ(session.Garment.SizeCode, c.custom ? "***" : "W 8");
    EXPECT_DOUBLE_EQ(session.Sizes.Chest, c.after);
  }
}

TEST_F(MeasurementsPageTest, EnterThroughAllTwelveFieldsChangesNoSize) {
  std::vector<Stroke> keys(12, "\r");
  Run(keys);
  EXPECT_EQ(session.Garment.SizeCode, "W 8");
  EXPECT_DOUBLE_EQ(session.Sizes.SleeveCap, 0.38);  // read back from " 0.38"
  EXPECT_EQ(Shot(12).CursorRow(), 7);               // round to field 1
}

TEST_F(MeasurementsPageTest, ArrowsWrapAndEachFieldEditsItsOwnMeasurement) {
  // A start value that differs from the 5.25 expected below, so the check shows that the width was
  // worked out again.
  session.Sizes.ShoulderWidth = 9;
  // Up wraps to field 12, which gets 6. The first Down wraps back to field 1 and two more reach
  // field 3 for 15.5; the last one goes to field 4 for 5. Ctrl-End empties a field because the
  // cursor opens at its start.
  Run({Key::Up, Key::CtrlEnd, "6", Key::Down, Key::Down, Key::Down, Key::CtrlEnd, "15.5", Key::Down,
       Key::CtrlEnd, "5"});
  EXPECT_EQ(Shot(1).CursorRow(), 18);  // Up from field 1: field 12
  EXPECT_DOUBLE_EQ(session.Sizes.SleeveCap, 6);
  EXPECT_DOUBLE_EQ(session.Sizes.BackShoulderWidth, 15.5);
  EXPECT_DOUBLE_EQ(session.Sizes.BackNeckWidth, 5);
  // Not on the page, but the shoulders the page's widths imply: (15.5 - 5) / 2.
  EXPECT_DOUBLE_EQ(session.Sizes.ShoulderWidth, 5.25);
}

TEST_F(MeasurementsPageTest, KeysThatAreNotOfferedHereBeepAndEditingGoesOn) {
  Run({Key::F2, Key::F3, Key::F4, Key::F10, Key::F7, "x", Key::CtrlEnd, "4"});
  // Five function keys and the "x" make six beeps. None of them ends the edit, so the "4" still
  // lands in field 1.
  EXPECT_EQ(console.Bells(), 6);
  EXPECT_DOUBLE_EQ(session.Sizes.Chest, 4);
  for (const MemoryConsole& shot : console.shots)
    EXPECT_EQ(shot.Text(30, 5, 20), "Current Measurements");
}

TEST_F(MeasurementsPageTest, HelpSaveAndRecallComeBackToTheSameField) {
  // Esc leaves the help and each prompt.
  Run({Key::Down, Key::Down, Key::F1, "\x1b", Key::F5, "\x1b", Key::F6, "\x1b"});
  // Two keys reach field 3. After that each function key opens something and its Esc closes it, so
  // the page is back after 4, 6 and 8 keys, and the prompts stand in shots 5 and 7.
  for (std::size_t shot : {4u, 6u, 8u}) {
    EXPECT_EQ(Shot(shot).Text(30, 5, 20), "Current Measurements") << shot;
    EXPECT_EQ(Shot(shot).CursorRow(), 9) << shot;
  }
  EXPECT_NE(Shot(5).Row(12).find("Save measurements in file "), std::string::npos);
  EXPECT_NE(Shot(7).Row(12).find("Recall measurements in file "), std::string::npos);
  EXPECT_EQ(session.Garment.SizeCode, "W 8");
}

TEST_F(MeasurementsPageTest, EachF2StartsOnFieldOneAndANewChestShowsAsCustom) {
  // "12" counts as two keys, so the first Esc is the seventh key and the second F2 the eighth;
  // Shot(8) is therefore the page opened again. The edit is made on field 3, the back shoulder
  // width.
  Script(console,
         {Key::F2, Key::Down, Key::Down, Key::CtrlEnd, "12", "\x1b", Key::F2, "\x1b", Key::F10});
  MainLoop(pages, garmentPage);
  EXPECT_EQ(Shot(1).CursorRow(), 7);
  EXPECT_EQ(Shot(3).CursorRow(), 9);
  EXPECT_EQ(Shot(8).Text(30, 5, 20), "Current Measurements");
  EXPECT_EQ(Shot(8).CursorRow(), 7);  // the second F2
  // The last shot is taken as F10 is awaited, with the garment page drawn again after the second
  // Esc.
  const MemoryConsole& garment = console.shots.back();
  EXPECT_EQ(garment.Text(41, 15, 14), "*** custom ***");
  EXPECT_EQ(garment.CursorRow(), 7);  // the Garment Information page's own field
  EXPECT_DOUBLE_EQ(session.Sizes.BackShoulderWidth, 12);
  EXPECT_EQ(garment.Text(30, 5, 19), "Garment Information");
}

}  // namespace
}  // namespace purlane
