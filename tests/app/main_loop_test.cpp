#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "support/page_fixture.h"

namespace purlane {
namespace {

class MainLoopTest : public PageTest {
 protected:
  void Down(int times) {
    for (int i = 0; i < times; ++i) console.Press(Key::Down);
  }
  // Call this after the rest of the script is queued, since it adds the closing F10. An empty
  // queue afterwards shows that no earlier key ended the loop.
  void Run() {
    console.Press(Key::F10);
    MainLoop(pages, garmentPage);
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
  // The shot taken as the n-th key (from 0) was read.
  const MemoryConsole& Shot(std::size_t n) const { return console.shots.at(n); }
  // Black (0) on light grey (7) is how an open editor or a selected label is drawn.
  static bool FieldReversed(const MemoryConsole& shot, int column, int row) {
    return shot.At(column, row).Background == 7 && shot.At(column, row).Foreground == 0;
  }
};

TEST_F(MainLoopTest, StartsOnFieldOneAndWrapsBothWays) {
  // Up from field 1 wraps to field 12, and Down from there wraps back, so the shots show fields 1,
  // 12 and 1.
  console.Press(Key::Up);
  console.Press(Key::Down);
  Run();
  EXPECT_TRUE(FieldReversed(Shot(0), 41, 7));  // field 1's editor is open
  EXPECT_EQ(Shot(0).CursorColumn(), 41);
  EXPECT_TRUE(FieldReversed(Shot(1), 9, 18));  // field 12: its label
  EXPECT_EQ(Shot(1).CursorColumn(), 38);
  EXPECT_EQ(Shot(1).CursorRow(), 18);
  EXPECT_EQ(Shot(2).CursorRow(), 7);
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::GarmentName);
  EXPECT_EQ(console.Bells(), 0);
}

TEST_F(MainLoopTest, EnterOnFieldEightGoesToNineAndF10EndsThere) {
  Down(7);
  console.PressPlain(Key::Enter);
  Run();
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::Size);
  // Seven Downs are keys 0 to 6 and Enter is key 7, so shot 8 is taken at F10, with field 9 on row
  // 15.
  EXPECT_TRUE(FieldReversed(Shot(8), 34, 15));
}

TEST_F(MainLoopTest, F7ToF9BeepAndReopenTheFieldAsItWasLeft) {
  console.Type("X");
  console.Press(Key::F7);
  console.Press(Key::F8);
  console.Press(Key::F9);
  console.Type("Y");
  Run();
  EXPECT_EQ(console.Bells(), 3);
  // The field reopens with the cursor on its first character, so the Y overwrites the X instead of
  // following it.
  EXPECT_EQ(session.Garment.GarmentName, "Yran");
  EXPECT_EQ(Shot(4).Text(41, 7, 4), "Xran");
  EXPECT_EQ(Shot(4).CursorColumn(), 41);
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::GarmentName);
}

TEST_F(MainLoopTest, EscKeepsWhatWasTypedAndRedrawsTheSameField) {
  Down(1);
  console.Type("Bob");
  console.PressPlain(Key::Esc);
  Run();
  EXPECT_EQ(session.Garment.Designer, "Bob");
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::Designer);
  EXPECT_EQ(Shot(5).Text(41, 8, 3), "Bob");
  EXPECT_EQ(Shot(5).CursorRow(), 8);
  EXPECT_EQ(console.Bells(), 0);
}

TEST_F(MainLoopTest, AWindowFieldIgnoresTypingAndBeepsAtEsc) {
  Down(9);
  console.Type("ab \b");
  console.PressPlain(Key::Esc);
  console.Press(Key::F8);
  Run();
  // One bell is for Esc and one for F8; the letters, the blank and the backspace make no sound.
  EXPECT_EQ(console.Bells(), 2);
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::BodyStyle);
  EXPECT_EQ(session.Garment.BodyStyle, BodyStyle::SetInSleeves);
}

TEST_F(MainLoopTest, EnterOnAWindowFieldOpensItsWindowAndComesBackToTheField) {
  Down(10);
  console.PressPlain(Key::Enter);
  Down(3);  // to the V-neck, the window's last item
  console.PressPlain(Key::Enter);
  Run();
  // Ten Downs and Enter are keys 0 to 10, so shot 11 is the first one taken inside the window.
  // Three Downs and Enter follow, which makes shot 15 the one at F10.
  EXPECT_EQ(Shot(11).At(27, 9).Char, 0xC9);  // the neck window's frame
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::NeckStyle);
  EXPECT_EQ(session.Garment.NeckStyle, NeckStyle::VNeck);
  EXPECT_EQ(Shot(15).Text(28, 17, 20), "Neck Style:  V-neck ");  // the page is back
  EXPECT_TRUE(FieldReversed(Shot(15), 28, 17));
  EXPECT_EQ(Shot(15).CursorColumn(), 38);
}

TEST_F(MainLoopTest, ServicesReturnToTheSameFieldOfEitherKind) {
  // One service key, with the row where its text shows and the bells expected for the whole visit.
  struct Case {
    unsigned char key;
    std::string_view leave;  // the keys that leave the service
    std::string_view shown;  // on the screen while it runs
    int row;
    int bells;
  };
  const Case cases[] = {
      {Key::F2, "\x1b", "Current Measurements", 5, 0},
      {Key::F3, "\x1b", " Back ", 11, 0},
      {Key::F5, "\x1b", "Save measurements in file ", 12, 0},
      {Key::F6, "\x1b", "Recall measurements in file ", 12, 0},
  };
  // Field 3 stands for the text fields and field 12 for the window fields.
  for (GarmentField shown : {GarmentField::GarmentDate, GarmentField::Destination}) {
    const int field = static_cast<int>(shown);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.shown);
      // Each case gets its own console and page state, so shot numbers and bells start from zero.
      ShotOnKey screen;
      PageContext p(screen, session);
      GarmentPageState page;
      for (int i = 1; i < field; ++i) screen.Press(Key::Down);
      screen.Press(c.key);
      screen.Type(c.leave);
      screen.Press(Key::F10);
      MainLoop(p, page);
      // field - 1 Downs and the service key are read first, so this shot is taken at the first key
      // inside the service. For the date, field 3, the Downs are keys 0 and 1, F2 is key 2 and the
      // shot is number 3.
      const MemoryConsole& inService = screen.shots.at(static_cast<std::size_t>(field));
      EXPECT_NE(inService.Row(c.row).find(c.shown), std::string::npos);
      const MemoryConsole& after = screen.shots.back();
      EXPECT_EQ(after.Text(1, 3, 6), "Design");  // redrawn
      EXPECT_EQ(after.Text(30, 5, 19), "Garment Information");
      EXPECT_EQ(after.CursorRow(), 6 + field);
      EXPECT_EQ(after.CursorColumn(), field > 8 ? 38 : 41);
      EXPECT_EQ(page.CurrentField, shown);
      EXPECT_EQ(screen.Bells(), c.bells);
    }
  }
}

TEST_F(MainLoopTest, HelpComesBackToTheSameFieldWithNothingChanged) {
  for (GarmentField shown : {GarmentField::GarmentDate, GarmentField::Destination}) {
    const int field = static_cast<int>(shown);
    SCOPED_TRACE(field);
    ShotOnKey screen;
    PageContext p(screen, session);
    GarmentPageState page;
    const GarmentInfo before = session.Garment;
    for (int i = 1; i < field; ++i) screen.Press(Key::Down);
    screen.Press(Key::F1);
    screen.Type("  ");  // pages 2 and 3
    screen.PressPlain(Key::Esc);
    screen.Press(Key::F10);
    MainLoop(p, page);
    const MemoryConsole& help = screen.shots.at(static_cast<std::size_t>(field));
    EXPECT_NE(help.Row(2).find("H E L P"), std::string::npos);
    EXPECT_NE(screen.shots.at(static_cast<std::size_t>(field) + 2).Row(2).find("page 2 of 4"),
              std::string::npos);
    const MemoryConsole& after = screen.shots.back();
    EXPECT_EQ(after.Text(1, 3, 6), "Design");  // the page is drawn again
    EXPECT_EQ(after.CursorRow(), 6 + field);
    EXPECT_EQ(page.CurrentField, shown);
    EXPECT_EQ(session.Garment.GarmentName, before.GarmentName);
    EXPECT_EQ(session.Garment.SizeCode, before.SizeCode);
    EXPECT_EQ(session.Garment.StitchGauge, before.StitchGauge);
    EXPECT_EQ(screen.Bells(), 0);
  }
}

TEST_F(MainLoopTest, F4OnTheGarmentPageShowsItsBoxAndComesBack) {
  session.Garment.StitchGauge = 0;  // nothing can be written for it
  Down(6);
  console.Press(Key::F4);
  console.Type(" ");
  Run();
  // Six Downs and F4 are keys 0 to 6, so shot 7 shows the box waiting for its key; the blank
  // closes it, and shot 8 is the page again.
  EXPECT_NE(Shot(7).Row(11).find('\xC9'), std::string::npos);
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::StitchGauge);
  EXPECT_EQ(Shot(8).CursorRow(), 13);
}

// Ins is pressed again in each field because a newly opened editor starts by overwriting. The name
// grows to 10 + 35 = 45 characters and is cut to 40, which leaves 30 of the n's; the date is cut
// to 8 characters and the tension to 3.
TEST_F(MainLoopTest, EditedCopiesAreWrittenBackCutToTheirFields) {
  session.Garment.MainTension = "6.5";
  session.Garment.GarmentName = std::string(35, 'n');
  console.Press(Key::Ins);
  console.Type("abcdefghij");  // 45 characters would be too many
  Down(2);
  console.Press(Key::Ins);
  console.Type("1");  // "112/24/90" is nine
  Down(2);
  console.Press(Key::Ins);
  console.Type("1");  // "16.5" is four
  // Leaving the field with Up has to write the edit back just as Down does.
  console.Press(Key::Up);
  Run();
  EXPECT_EQ(session.Garment.GarmentName, "abcdefghij" + std::string(30, 'n'));
  EXPECT_EQ(session.Garment.GarmentDate, "112/24/9");
  EXPECT_EQ(session.Garment.MainTension, "16.");
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::Yarn);
}

TEST_F(MainLoopTest, GaugesAreReadBackAsNumbers) {
  Down(6);
  console.Press(Key::Home);
  // At Home the 1 overwrites the first character of the gauge, and the field then reads as 17.
  console.Type("1");
  console.PressPlain(Key::Enter);
  // Ctrl-End empties the row gauge from the cursor on, and "5." with nothing after the point still
  // reads as 5.
  console.Press(Key::CtrlEnd);
  console.Type("5.");
  Run();
  EXPECT_DOUBLE_EQ(session.Garment.StitchGauge, 17);
  EXPECT_DOUBLE_EQ(session.Garment.RowGauge, 5);
  // Editing the gauges does not turn the size into a custom one.
  EXPECT_EQ(session.Garment.SizeCode, "W 8");
}

TEST(WindowOfField, EachWindowFieldOpensItsOwnWindow) {
  EXPECT_EQ(WindowOfField(GarmentField::Size), WindowKind::SizeCategoryWindow);
  EXPECT_EQ(WindowOfField(GarmentField::BodyStyle), WindowKind::BodyStyleWindow);
  EXPECT_EQ(WindowOfField(GarmentField::NeckStyle), WindowKind::NeckStyleWindow);
  EXPECT_EQ(WindowOfField(GarmentField::Destination), WindowKind::DestinationWindow);
}

// F12 opens the knit-along from a typed line too, the Name line where the
// page opens included, and the Space typed next is a row, not a letter.
TEST_F(MainLoopTest, F12OpensTheKnitAlongFromATypedLine) {
  session.Sizes = testing::SizeTableOf("W 8").Values;
  const std::string name = session.Garment.GarmentName.str();
  for (const int down : {0, 4}) {
    SCOPED_TRACE(down);
    Down(down);
    console.Press(Key::F12);
    console.Type(" ");
    console.PressPlain(Key::Esc);
  }
  Run();
  EXPECT_NE(Shot(1).Row(1).find("Knit-along"), std::string::npos) << Shot(1).Row(1);
  EXPECT_NE(Shot(8).Row(1).find("Knit-along"), std::string::npos) << Shot(8).Row(1);
  EXPECT_EQ(session.Garment.GarmentName.str(), name);
  ASSERT_EQ(files.Contents.size(), 1u);
  EXPECT_NE(files.Contents.begin()->second.find("\nplace 0 1 0 back\n"), std::string::npos)
      << files.Contents.begin()->second;
}

// A garment that cannot be knitted names the knit-along, not the instructions.
TEST_F(MainLoopTest, F12WithAGaugeOfNoughtSaysTheKnitAlongCannotStart) {
  session.Garment.StitchGauge = 0;
  console.Press(Key::F12);
  console.PressPlain(Key::Esc);
  Run();
  std::string box;
  for (int row = 1; row <= 25; ++row) box += Shot(1).Row(row);
  EXPECT_NE(box.find("Cannot start the knit-along: "), std::string::npos) << box;
  EXPECT_EQ(box.find("Cannot write instructions"), std::string::npos) << box;
  EXPECT_TRUE(files.Contents.empty());
}

}  // namespace
}  // namespace purlane
