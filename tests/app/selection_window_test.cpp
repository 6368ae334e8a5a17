#include "app/selection_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "garment/sizes.h"
#include "support/page_fixture.h"

namespace purlane {
namespace {

const Measurements& TableOf(std::string_view code) { return testing::SizeTableOf(code).Values; }

class SelectionWindowTest : public PageTest {
 protected:
  // Runs one window, with any window it opens in turn, and returns the keystroke that closed it:
  // Enter for a choice, Esc for none. Keys a test has pressed on the console beforehand are read
  // before the ones given here.
  Keystroke Open(WindowKind kind, const std::vector<Stroke>& keys) {
    Script(console, keys);
    const Keystroke closed = OpenSelectionWindow(pages, kind);
    // A key left over would mean the window closed too early, and the next Open of the same test
    // would read it.
    EXPECT_EQ(console.KeysLeft(), 0u);
    return closed;
  }
  const MemoryConsole& Shot(std::size_t n) const { return console.shots.at(n); }
  // Black on light grey marks the selected item; the frame is yellow on blue.
  static bool Reversed(const MemoryConsole& shot, int column, int row) {
    return shot.At(column, row).Background == 7 && shot.At(column, row).Foreground == 0;
  }
  // The first character is the category and the rest the size, its padding blank included: "W 8"
  // is passed on as 'W' and " 8".
  void LoadSize(std::string_view code) { ApplyStandardSize(session, code.front(), code.substr(1)); }

  static constexpr Keystroke kEnter{false, Key::Enter};
  static constexpr Keystroke kEsc{false, Key::Esc};
};

TEST_F(SelectionWindowTest, GeometryOfTheEightKinds) {
  struct Case {
    WindowKind kind;
    std::vector<std::string_view> items;
    int left, right, top, bottom, itemColumn;
  };
  const Case cases[] = {
      {WindowKind::BodyStyleWindow,
       {" Set-in Sleeves ", "Dropped Shoulder", " Raglan Sleeves "},
       30,
       50,
       10,
       14,
       32},
      {WindowKind::NeckStyleWindow,
       {"      Crew neck       ", "  U-neck (deep crew)  ", "Crew Neck with Placket",
        "        V-neck        "},
       27,
       53,
       9,
       14,
       29},
      {WindowKind::SizeCategoryWindow, {"Men's  ", "Women's", "Child's"}, 34, 45, 10, 14, 36},
      {WindowKind::DestinationWindow, {"Printer", "File   "}, 34, 45, 10, 13, 36},
      {WindowKind::PictureChooser, {" Back ", " Front", "Sleeve"}, 35, 45, 10, 14, 37},
      {WindowKind::ChildSizesWindow, {" 2", " 4", " 6", " 8", "10", "12"}, 37, 43, 8, 15, 39},
      {WindowKind::MenSizesWindow,
       {"34", "36", "38", "40", "42", "44", "46", "48"},
       37,
       43,
       7,
       16,
       39},
      {WindowKind::WomenSizesWindow, {" 8", "10", "12", "14", "16", "18"}, 37, 43, 8, 15, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    MemoryConsole screen;
    WindowList window = WindowListOf(c.kind);
    DrawSelectionWindow(screen, window, 0);
    EXPECT_EQ(window.Selection, 1);

    EXPECT_EQ(screen.At(c.left, c.top).Char, 0xC9);
    EXPECT_EQ(screen.At(c.right, c.top).Char, 0xBB);
    EXPECT_EQ(screen.At(c.left, c.bottom).Char, 0xC8);
    EXPECT_EQ(screen.At(c.right, c.bottom).Char, 0xBC);
    EXPECT_EQ(screen.At(c.left + 1, c.top).Char, 0xCD);
    EXPECT_EQ(screen.At(c.left, c.top + 1).Char, 0xBA);
    EXPECT_EQ(screen.At(c.right + 1, c.top).Char, ' ');
    EXPECT_EQ(screen.At(c.left, c.bottom + 1).Char, ' ');
    const Cell& frame = screen.At(c.left, c.top);
    EXPECT_EQ(frame.Background, 1);
    EXPECT_EQ(frame.Foreground, 14);

    for (std::size_t i = 0; i < c.items.size(); ++i) {
      const int row = c.top + 1 + static_cast<int>(i);
      const int length = static_cast<int>(c.items[i].size());
      EXPECT_EQ(screen.Text(c.itemColumn, row, length), c.items[i]);
      EXPECT_EQ(screen.At(c.itemColumn - 1, row).Char, ' ');
      for (int column = c.itemColumn; column < c.itemColumn + length; ++column) {
        EXPECT_EQ(Reversed(screen, column, row), i == 0) << column << "," << row;
      }
    }
    EXPECT_EQ(screen.CursorColumn(), c.itemColumn);
    EXPECT_EQ(screen.CursorRow(), c.top + 1);
  }
}

TEST_F(SelectionWindowTest, UpAndDownWrapAndMoveTheHighlightAndCursor) {
  // Four keys give Shot(0) to Shot(3). The Esc at the end closes the window, and the screen it met
  // shows the effect of the second Down.
  Open(WindowKind::NeckStyleWindow, {Key::Up, Key::Down, Key::Down, "\x1b"});
  EXPECT_TRUE(Reversed(Shot(0), 29, 10));
  EXPECT_TRUE(Reversed(Shot(1), 29, 13));  // Up from the first: the last
  EXPECT_FALSE(Reversed(Shot(1), 29, 10));
  EXPECT_EQ(Shot(1).CursorRow(), 13);
  EXPECT_TRUE(Reversed(Shot(2), 29, 10));  // Down from the last: the first
  EXPECT_EQ(Shot(3).CursorRow(), 11);
  EXPECT_EQ(Shot(3).CursorColumn(), 29);
  EXPECT_EQ(console.Bells(), 0);
}

TEST_F(SelectionWindowTest, KeysWithoutMeaningBeepAndChangeNothing) {
  const Keystroke closed =
      Open(WindowKind::BodyStyleWindow, {Key::F1, Key::F10, Key::Left, "x \b\t", "\x1b"});
  EXPECT_EQ(closed, kEsc);
  // Three special keys and the four characters x, blank, backspace and tab make seven beeps. Esc
  // is therefore key 7, and Shot(7) below shows the highlight still on the first item.
  EXPECT_EQ(console.Bells(), 7);
  EXPECT_EQ(session.Garment.BodyStyle, BodyStyle::SetInSleeves);
  EXPECT_TRUE(Reversed(Shot(7), 32, 11));
}

TEST_F(SelectionWindowTest, BodyStyle) {
  struct Case {
    const char* name;
    std::string_view size;  // loaded first
    BodyStyle before;
    std::vector<std::vector<Stroke>> choices;  // one window each
    Real chest, backNeck;                      // set before the choices; 0 keeps the table's
    BodyStyle after;
    Real backShoulder, shoulder;
  };
  const std::vector<Stroke> setIn = {"\r"}, dropped = {Key::Down, "\r"}, raglan = {Key::Up, "\r"};
  const Case cases[] = {
      {"dropped: half the chest, then the shoulder from it",
       "M36",
       BodyStyle::SetInSleeves,
       {dropped},
       36,
       6,
       BodyStyle::DroppedShoulder,
       18,
       6},
      {"dropped twice is dropped once",
       "M36",
       BodyStyle::SetInSleeves,
       {dropped, dropped},
       36,
       6,
       BodyStyle::DroppedShoulder,
       18,
       6},
      {"set-in after dropped brings back the size's shoulders",
       "M40",
       BodyStyle::SetInSleeves,
       {dropped, setIn},
       0,
       0,
       BodyStyle::SetInSleeves,
       16,
       5.25},
      {"raglan, last and a step up from the first, keeps the size's set-in shoulders",
       "M40",
       BodyStyle::SetInSleeves,
       {raglan},
       0,
       0,
       BodyStyle::Raglan,
       16,
       5.25},
      {"set-in after raglan after dropped brings back the size's shoulders",
       "M40",
       BodyStyle::SetInSleeves,
       {dropped, raglan, setIn},
       0,
       0,
       BodyStyle::SetInSleeves,
       16,
       5.25},
      {"the window opens on set-in even for a dropped garment",
       "W 8",
       BodyStyle::DroppedShoulder,
       {setIn},
       0,
       0,
       BodyStyle::SetInSleeves,
       12.25,
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSize(c.size);
    session.Garment.BodyStyle = c.before;
    if (c.chest != 0) session.Sizes.Chest = c.chest;
    if (c.backNeck != 0) session.Sizes.BackNeckWidth = c.backNeck;
    for (const std::vector<Stroke>& keys : c.choices) {
      EXPECT_EQ(Open(WindowKind::BodyStyleWindow, keys), kEnter);
    }
    EXPECT_EQ(session.Garment.BodyStyle, c.after);
    EXPECT_DOUBLE_EQ(session.Sizes.BackShoulderWidth, c.backShoulder);
    EXPECT_DOUBLE_EQ(session.Sizes.ShoulderWidth, c.shoulder);
    EXPECT_EQ(session.Garment.SizeCode, c.size);  // a style is no size
  }
}

TEST_F(SelectionWindowTest, SetInReplacesATypedBackShoulderEvenWhenAlreadySetIn) {
  LoadSize("M40");
  // A width typed by hand, which choosing set-in again must replace with the size's 16 although
  // the style itself does not change.
  session.Sizes.BackShoulderWidth = 17.5;
  Open(WindowKind::BodyStyleWindow, {"\r"});
  EXPECT_DOUBLE_EQ(session.Sizes.BackShoulderWidth, 16);
}

TEST_F(SelectionWindowTest, NeckCodesInWindowOrder) {
  const std::pair<int, NeckStyle> cases[] = {{0, NeckStyle::CrewNeck},
                                             {1, NeckStyle::UNeck},
                                             {2, NeckStyle::PlacketNeck},
                                             {3, NeckStyle::VNeck}};
  for (const auto& [downs, neck] : cases) {
    SCOPED_TRACE(downs);
    // These go into the queue ahead of the Enter that Open adds, so the window sees the Downs
    // first.
    for (int i = 0; i < downs; ++i) console.Press(Key::Down);
    EXPECT_EQ(Open(WindowKind::NeckStyleWindow, {"\r"}), kEnter);
    EXPECT_EQ(session.Garment.NeckStyle, neck);
    // The size the fixture starts with; a neck is no size and leaves the code alone.
    EXPECT_EQ(session.Garment.SizeCode, "W 8");
  }
}

TEST_F(SelectionWindowTest, SizesThroughTheCategoryWindow) {
  struct Case {
    int category;  // downs in the category window
    int size;      // downs in the size list
    std::string_view code;
  };
  // Both counts start from the first item: {0, 3} is Enter on Men's, then three Downs from 34 to
  // 40.
  const Case cases[] = {{0, 0, "M34"}, {0, 3, "M40"}, {0, 7, "M48"}, {1, 0, "W 8"},
                        {1, 5, "W18"}, {2, 0, "C 2"}, {2, 4, "C10"}, {2, 5, "C12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Set before each choice, so that the check at the end shows that loading a size does not turn
    // the garment back to set-in.
    session.Garment.BodyStyle = BodyStyle::DroppedShoulder;
    for (int i = 0; i < c.category; ++i) console.Press(Key::Down);
    // This Enter picks the category and opens the size list, which reads the Downs that follow.
    // The Enter given to Open picks the size and closes both windows.
    console.PressPlain(Key::Enter);
    for (int i = 0; i < c.size; ++i) console.Press(Key::Down);
    EXPECT_EQ(Open(WindowKind::SizeCategoryWindow, {"\r"}), kEnter);
    EXPECT_EQ(session.Garment.SizeCode, c.code);
    // The table's set-in values, whatever the body style.
    const Measurements& table = TableOf(c.code);
    EXPECT_DOUBLE_EQ(session.Sizes.Chest, table.Chest);
    EXPECT_DOUBLE_EQ(session.Sizes.BackShoulderWidth, table.BackShoulderWidth);
    EXPECT_DOUBLE_EQ(session.Sizes.ShoulderWidth, table.ShoulderWidth);
    // The session's set-in copies must follow the new size too, because the body style window
    // brings the shoulders back to set-in widths later.
    EXPECT_DOUBLE_EQ(session.SetInBackShoulderWidth, table.BackShoulderWidth);
    EXPECT_DOUBLE_EQ(session.SetInShoulderWidth, table.ShoulderWidth);
    EXPECT_EQ(session.Garment.BodyStyle, BodyStyle::DroppedShoulder);
  }
}

TEST_F(SelectionWindowTest, TheSizeListOpensOnTopOfTheCategoryWindow) {
  Open(WindowKind::SizeCategoryWindow, {Key::Down, "\r", "\x1b"});
  // The screen the Esc met, after Down and Enter. The women's list is narrower than the category
  // window but taller, rows 8 to 15 against 10 to 14, so the corners of both frames can be seen.
  const MemoryConsole& both = Shot(2);
  EXPECT_EQ(both.At(34, 10).Char, 0xC9);  // the category window around it
  EXPECT_EQ(both.At(37, 8).Char, 0xC9);   // the women's sizes
  EXPECT_EQ(both.Text(39, 9, 2), " 8");
  EXPECT_TRUE(Reversed(both, 39, 9));
  EXPECT_EQ(both.At(34, 14).Char, 0xC8);
  EXPECT_EQ(both.At(37, 15).Char, 0xC8);
}

TEST_F(SelectionWindowTest, EscInASizeListLeavesTheGarmentAsItWas) {
  LoadSize("M40");
  ApplyBodyStyle(session, BodyStyle::DroppedShoulder);
  session.Sizes.Chest = 41;
  // A copy taken after the style and chest are changed, so the comparison is with the garment as
  // edited and not with the table.
  const Session before = session;
  // One Esc in the size list closes the category window as well: Open returns with no key left.
  // The Down before it only moves the highlight, and nothing is loaded without an Enter.
  EXPECT_EQ(Open(WindowKind::SizeCategoryWindow, {Key::Down, "\r", Key::Down, "\x1b"}), kEsc);
  EXPECT_EQ(session.Garment.SizeCode, before.Garment.SizeCode);
  EXPECT_DOUBLE_EQ(session.Sizes.Chest, 41);
  EXPECT_DOUBLE_EQ(session.Sizes.BackShoulderWidth, before.Sizes.BackShoulderWidth);
  EXPECT_DOUBLE_EQ(session.SetInBackShoulderWidth, before.SetInBackShoulderWidth);
  EXPECT_DOUBLE_EQ(session.SetInShoulderWidth, before.SetInShoulderWidth);
  EXPECT_EQ(Open(WindowKind::SizeCategoryWindow, {"\x1b"}), kEsc);
  EXPECT_EQ(session.Garment.SizeCode, "M40");
}

TEST_F(SelectionWindowTest, Destination) {
  struct Case {
    const char* name;
    std::string_view before;
    std::vector<Stroke> keys;
    std::string_view after;
    Keystroke closed;
  };
  // Choosing File opens a prompt, so "\r\r" is one Enter for the window and one for the prompt.
  // Ctrl-End clears the name offered before a new one is typed. The word PRINTER in OutputFile
  // stands for the printer.
  const Case cases[] = {
      {"Printer over a file name", "MY.TXT", {"\r"}, "PRINTER", kEnter},
      {"File offers PRINTER and Enter keeps it", "PRINTER", {Key::Down, "\r\r"}, "PRINTER", kEnter},
      {"a typed name is stored in capitals",
       "PRINTER",
       {Key::Down, "\r", Key::CtrlEnd, "pattern.txt\r"},
       "PATTERN.TXT",
       kEnter},
      {"Esc in the prompt keeps the old name", "MY.TXT", {Key::Down, "\rnew\x1b"}, "MY.TXT", kEsc},
      {"Esc in the window keeps it too", "MY.TXT", {"\x1b"}, "MY.TXT", kEsc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.Garment.OutputFile = c.before;
    EXPECT_EQ(Open(WindowKind::DestinationWindow, c.keys), c.closed);
    EXPECT_EQ(session.Garment.OutputFile, c.after);
  }
}

TEST_F(SelectionWindowTest, FileShowsTheCurrentNameInThePrompt) {
  session.Garment.OutputFile = "PRINTER";
  Open(WindowKind::DestinationWindow, {Key::Down, "\r\x1b"});
  const MemoryConsole& prompt = Shot(2);
  // The prompt's 31 characters from column 20 put the name at column 51, in a field of 12 padded
  // with blanks.
  EXPECT_EQ(prompt.Text(20, 12, 31), "File to put instructions into: ");
  EXPECT_EQ(prompt.Text(51, 12, 12), "PRINTER     ");
  EXPECT_EQ(prompt.At(34, 10).Char, 0xC9);  // the window stays around it
}

TEST_F(SelectionWindowTest, ThePictureChooserStaysOpenUntilEsc) {
  std::vector<ScreenItem> drawn;
  // Six keys: Down to Front, Enter twice to draw it twice, Down to Sleeve, Enter, Esc. Shot(3) is
  // the screen after the second picture and Shot(5) the one after the third.
  Script(console, {Key::Down, "\r\r", Key::Down, "\r\x1b"});
  const Keystroke closed = RunStayingWindow(
      pages, WindowKind::PictureChooser,
      [&](PageContext& p, ScreenItem chosen) {
        drawn.push_back(chosen);
        p.Screen.Clear();  // as a picture would leave it
      },
      redraw);
  EXPECT_EQ(closed, kEsc);
  using enum ScreenItem;
  EXPECT_EQ(drawn, (std::vector<ScreenItem>{FrontItem, FrontItem, SleeveItem}));
  // After a picture: the page, and the window on it with the same item.
  const MemoryConsole& back = Shot(3);
  EXPECT_EQ(back.Text(30, 5, 19), "Garment Information");
  EXPECT_EQ(back.At(35, 10).Char, 0xC9);
  EXPECT_TRUE(Reversed(back, 37, 12));
  EXPECT_FALSE(Reversed(back, 37, 11));
  EXPECT_EQ(back.CursorRow(), 12);
  EXPECT_TRUE(Reversed(Shot(5), 37, 13));
}

TEST_F(SelectionWindowTest, FromTheGarmentPageEachChoiceIsShown) {
  struct Case {
    GarmentField field;
    std::vector<Stroke> keys;  // after Enter on the field
    int row;
    std::string shown;
  };
  const Case cases[] = {
      {GarmentField::Size, {"\r", Key::Down, Key::Down, Key::Down, "\r"}, 15, "Men's 40"},
      {GarmentField::Size, {Key::Up, "\r\r"}, 15, "Child's  2"},
      {GarmentField::BodyStyle, {Key::Down, "\r"}, 16, "Dropped-shoulder Sleeves"},
      {GarmentField::BodyStyle, {Key::Down, Key::Down, "\r"}, 16, "Raglan Sleeves"},
      {GarmentField::NeckStyle, {Key::Up, "\r"}, 17, "V-neck"},
      {GarmentField::Destination, {Key::Down, "\r", Key::CtrlEnd, "my.txt\r"}, 18, "MY.TXT      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ShotOnKey screen;
    Session s;
    SetKnownGarment(s);
    PageContext p(screen, s);
    GarmentPageState page;
    for (int i = 1; i < static_cast<int>(c.field); ++i) screen.Press(Key::Down);
    screen.PressPlain(Key::Enter);
    Script(screen, c.keys);
    screen.Press(Key::F10);
    MainLoop(p, page);
    const MemoryConsole& after = screen.shots.back();
    EXPECT_EQ(after.Text(41, c.row, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(after.At(41 + static_cast<int>(c.shown.size()), c.row).Char, ' ');
    EXPECT_EQ(page.CurrentField, c.field);
    EXPECT_EQ(after.CursorColumn(), 38);
  }
}

}  // namespace
}  // namespace purlane
