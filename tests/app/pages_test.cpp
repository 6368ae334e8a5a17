#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/garment_page.h"
#include "app/measurements_page.h"
#include "app/number_field.h"
#include "app/screen_text.h"
#include "support/page_fixture.h"

namespace purlane {
namespace {

// The texts themselves are checked where the pages and windows show them.
TEST(ScreenText, EveryItemFitsThirtyTwoColumnsAndNoneLiesOutsideTheTable) {
  for (int n = 1; n <= kAllScreenItems; ++n) {
    EXPECT_LE(ScreenText(static_cast<ScreenItem>(n)).size(), 32u) << n;
  }
  EXPECT_THROW(ScreenText(ScreenItem::None), std::out_of_range);
  EXPECT_THROW(ScreenText(static_cast<ScreenItem>(kAllScreenItems + 1)), std::out_of_range);
}

TEST(FirstFieldRow, TwelveFieldsStartOnRowSeven) {
  // Twelve fields take rows 7 to 18 and a single one row 13, so a shorter list starts lower and
  // stays near the middle.
  EXPECT_EQ(FirstFieldRow(12), 7);
  EXPECT_EQ(FirstFieldRow(1), 13);
}

TEST(SizeText, ByTheFirstLetterOfTheCode) {
  struct Case {
    std::string_view code, shown;
  };
  // The letter picks the word, and the rest of the code follows after a blank with its own
  // padding, so "W 8" gives two blanks before the 8. Only three asterisks mean custom; two, an
  // unknown letter or an empty code give an empty text.
  const Case cases[] = {{"W 8", "Women's  8"},
                        {"M40", "Men's 40"},
                        {"C 2", "Child's  2"},
                        {"***", "*** custom ***"},
                        {"X12", ""},
                        {"**", ""},
                        {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(SizeText(c.code), c.shown) << c.code;
}

TEST(NumberText, TwoDecimalsInFiveColumnsRoundedHalfAway) {
  struct Case {
    Real value;
    std::string_view shown;
  };
  // Five columns are a least width, not a limit: 123.456 takes six. The values 18.125 and 0.625
  // are exact in binary, so they are true ties, and rounding half to even would give 18.12 and
  // 0.62 instead.
  const Case cases[] = {{7, " 7.00"},      {36.25, "36.25"}, {123.456, "123.46"}, {0, " 0.00"},
                        {18.125, "18.13"}, {0.375, " 0.38"}, {4.75, " 4.75"},     {0.625, " 0.63"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.shown) << c.value;
}

TEST(ReadNumber, WholeNumbersOnlyElseZero) {
  struct Case {
    std::string_view text;
    Real value;
  };
  // Leading blanks are skipped, but a blank inside the number, a second point, a sign, a letter or
  // an exponent makes the whole text 0 rather than the part before it. A point may stand first or
  // last, though not alone.
  const Case cases[] = {{"5", 5},   {"5.", 5},        {".5", 0.5},   {".", 0},      {"", 0},
                        {"   ", 0}, {" 7.00", 7},     {"17.00", 17}, {"1 7.00", 0}, {"1.2.3", 0},
                        {"7a", 0},  {"  12.5", 12.5}, {"-3", 0},     {"1e3", 0}};
  for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

using PageDrawing = PageTest;

TEST_F(PageDrawing, FrameTitleNoticeDateAndRules) {
  ShowGarmentPage(pages, garmentPage, PageStart::FirstField);
  EXPECT_EQ(console.Text(29, 2, 21), "****** Purlane ******");
  EXPECT_EQ(console.Text(28, 2, 1), " ");
  EXPECT_TRUE(InColours(29, 2, ColourScheme::TitleText));
  EXPECT_EQ(console.Text(1, 3, static_cast<int>(kPageNotice.size())), kPageNotice);
  // The notice starts in column 1 and the first digit of the date stands in column 72, so no more
  // than 71 characters fit before it.
  EXPECT_LE(kPageNotice.size(), 71u);
  EXPECT_TRUE(InColours(1, 3, ColourScheme::FrameText));
  EXPECT_EQ(console.Text(71, 3, 10), " 03/07/91 ");  // ends in column 79
  EXPECT_TRUE(InColours(72, 3, ColourScheme::FrameText));
  EXPECT_EQ(console.Row(4), std::string(80, '\xCD'));
  EXPECT_TRUE(InColours(80, 4, ColourScheme::FrameText));
  // 30 line characters, the caption's 18 with its blanks and 32 more fill the 80 columns, which
  // puts the caption's first cell in column 31.
  EXPECT_EQ(console.Row(22),
            std::string(30, '\xC4') + " Legal Keystrokes " + std::string(32, '\xC4'));
  EXPECT_TRUE(InColours(31, 22, ColourScheme::FrameText));
  EXPECT_EQ(console.Text(30, 5, 19), "Garment Information");
  EXPECT_TRUE(InColours(30, 5, ColourScheme::PageNameText));
}

TEST_F(PageDrawing, TheHeaderDateIsTodayNotTheGarmentDate) {
  // The clock has to be set before the page is drawn, and to a day other than the garment's date,
  // so that the two cannot be mistaken for each other.
  clock.Set({2005, 1, 1});
  ShowGarmentPage(pages, garmentPage, PageStart::FirstField);
  EXPECT_EQ(console.Text(72, 3, 8), "01/01/05");
  EXPECT_EQ(console.Text(41, 9, 8), "12/24/90");
}

// Each page flags its own footer entries: the key part of an entry in KeyText,
// the rest from "=" on in FrameText, and the place of an entry not flagged
// left blank.
TEST_F(PageDrawing, FooterKeysInKeyTextTheRestInFrameText) {
  struct Entry {
    int column, row;
    std::string_view text;
    int keyLength;
  };
  // The order runs down the left column of the footer, then the middle and the right one. The
  // numbers in the shown lists below are places in this table counted from 1.
  const Entry entries[] = {
      {1, 23, "F1=help", 2},
      {1, 24, "F2=current measurements", 2},
      {1, 25, "F3=draw garment", 2},
      {26, 23, "F4=write instructions", 2},
      {26, 24, "F5=save measurements", 2},
      {26, 25, "F6=recall measurements", 2},
      {53, 23, "F10=quit the program", 3},
      {53, 24, "\x18\x19\x1a\x1b=move cursor", 4},
      {53, 25, "<esc>=garment information", 5},
  };
  struct Case {
    const char* page;
    bool garmentPage;  // drawn as the page draws itself; else its lists and the frame
    std::vector<int> shown;
  };
  // Neither page offers the key that leads to itself: entry 9 is absent from the first list and
  // entry 2 from the second. Both are drawn on the same console, so entries 2, 3, 4 and 7 must be
  // blanked by the second drawing, not merely left out.
  const Case cases[] = {{"garment information", true, {1, 2, 3, 4, 5, 6, 7, 8}},
                        {"current measurements", false, {1, 5, 6, 8, 9}}};
  for (const Case& c : cases) {
    if (c.garmentPage) {
      ShowGarmentPage(pages, garmentPage, PageStart::FirstField);
    } else {
      PageFrame(pages, Page::CurrentMeasurements);
    }
    for (int entry = 1; entry <= 9; ++entry) {
      const Entry& e = entries[entry - 1];
      SCOPED_TRACE(::testing::Message() << c.page << ": entry " << entry);
      const int length = static_cast<int>(e.text.size());
      if (std::find(c.shown.begin(), c.shown.end(), entry) == c.shown.end()) {
        EXPECT_EQ(console.Text(e.column, e.row, length), std::string(e.text.size(), ' '));
        continue;
      }
      EXPECT_EQ(console.Text(e.column, e.row, length), e.text);
      // For "F10=quit the program" the first three cells are in KeyText, and "=" is the first one
      // in FrameText.
      for (int i = 0; i < length; ++i) {
        EXPECT_TRUE(InColours(e.column + i, e.row,
                              i < e.keyLength ? ColourScheme::KeyText : ColourScheme::FrameText))
            << i;
      }
    }
  }
  // "<esc>=garment information" has 25 characters and ends in column 77.
  EXPECT_EQ(console.Text(78, 25, 3), "   ");  // nothing after the longest entry
}

TEST_F(PageDrawing, LabelsEndInColumn38ValuesStartIn41) {
  ShowGarmentPage(pages, garmentPage, PageStart::FirstField);
  struct Case {
    int row;
    std::string_view label;
    std::string_view value;
    ColourScheme valueColours;
  };
  // The fields on rows 7 to 14 are typed into and show their values in ValueText; those on rows 15
  // to 18 are chosen in a window and show theirs in LabelText. The blanks after "6" and "3" belong
  // to the value, since these fields are three columns wide.
  const Case cases[] = {
      {7, "Name of Garment:", "Aran", ColourScheme::ValueText},
      {8, "Designer:", "Ann", ColourScheme::ValueText},
      {9, "Date:", "12/24/90", ColourScheme::ValueText},
      {10, "Yarn:", "wool", ColourScheme::ValueText},
      {11, "Main Tension:", "6  ", ColourScheme::ValueText},
      {12, "Rib Tension:", "3  ", ColourScheme::ValueText},
      {13, "Stitch Gauge:", " 7.00", ColourScheme::ValueText},
      {14, "Row Gauge:", "10.00", ColourScheme::ValueText},
      {15, "Size:", "Women's  8", ColourScheme::LabelText},
      {16, "Body Style:", "Set-in Sleeves", ColourScheme::LabelText},
      {17, "Neck Style:", "Crew Neck", ColourScheme::LabelText},
      {18, "Where to put the instructions:", "PATTERN.TXT ", ColourScheme::LabelText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A label that ends in column 38 starts at 39 less its length, so the 16 characters of "Name
    // of Garment:" begin in column 23. The text compared runs from the blank before it through the
    // two blanks in columns 39 and 40.
    const int start = 39 - static_cast<int>(c.label.size());
    EXPECT_EQ(console.Text(start - 1, c.row, static_cast<int>(c.label.size()) + 3),
              " " + std::string(c.label) + "  ");
    EXPECT_EQ(console.Text(41, c.row, static_cast<int>(c.value.size())), c.value);
    EXPECT_TRUE(InColours(41, c.row, c.valueColours));
    // The last cell is checked too, so a value coloured only at its start would fail.
    EXPECT_TRUE(InColours(41 + static_cast<int>(c.value.size()) - 1, c.row, c.valueColours));
  }
  // The text fields are padded to 40 columns in their colours.
  EXPECT_TRUE(InColours(80, 7, ColourScheme::ValueText));
  EXPECT_TRUE(InColours(43, 11, ColourScheme::ValueText));
  // Field 1 is current: its editor will open where the cursor is.
  EXPECT_EQ(console.CursorColumn(), 41);
  EXPECT_EQ(console.CursorRow(), 7);
}

TEST_F(PageDrawing, TheCurrentWindowFieldLabelIsReversedTheOthersInValueText) {
  garmentPage.CurrentField = GarmentField::BodyStyle;
  // SameField is needed here, because FirstField would put the current field back to the garment's
  // name.
  ShowGarmentPage(pages, garmentPage, PageStart::SameField);
  EXPECT_TRUE(InColours(28, 16, ColourScheme::Reverse));  // "Body Style:"
  EXPECT_TRUE(InColours(38, 16, ColourScheme::Reverse));
  EXPECT_TRUE(InColours(34, 15, ColourScheme::ValueText));  // "Size:"
  EXPECT_TRUE(InColours(28, 17, ColourScheme::ValueText));  // "Neck Style:"
  EXPECT_TRUE(InColours(9, 18, ColourScheme::ValueText));   // "Where to put..."
  // The labels of the typed fields stay in LabelText, the reverse of the window fields, whose
  // labels are in ValueText until they are current.
  for (int row = 7; row <= 14; ++row)
    EXPECT_TRUE(InColours(38, row, ColourScheme::LabelText)) << row;
  // On a window field the cursor rests on the last character of the label, as there is no text to
  // type into in column 41.
  EXPECT_EQ(console.CursorColumn(), 38);
  EXPECT_EQ(console.CursorRow(), 16);
  EXPECT_EQ(console.Background(), 0);  // the last value written chose its colours
}

TEST_F(PageDrawing, ShowingAgainKeepsTheFieldUnlessFirst) {
  garmentPage.CurrentField = GarmentField::NeckStyle;
  ShowGarmentPage(pages, garmentPage, PageStart::SameField);
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::NeckStyle);
  EXPECT_EQ(console.Text(30, 5, 19), "Garment Information");
  EXPECT_EQ(GarmentPageLabels().size(), 12u);
  const std::span<const LegalKey> keys = LegalKeysOf(Page::GarmentInformation);
  EXPECT_EQ(std::find(keys.begin(), keys.end(), LegalKey::GarmentInformation), keys.end());
  ShowGarmentPage(pages, garmentPage, PageStart::FirstField);
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::GarmentName);
}

TEST_F(PageDrawing, WindowValuesOutsideTheirCodesShowNothing) {
  session.Garment.SizeCode = "Q12";
  session.Garment.BodyStyle = static_cast<BodyStyle>(kBodyStyles.size());
  session.Garment.NeckStyle = static_cast<NeckStyle>(4);
  ShowGarmentPage(pages, garmentPage, PageStart::FirstField);
  for (int row = 15; row <= 17; ++row) EXPECT_EQ(console.Text(41, row, 40), std::string(40, ' '));
}

TEST_F(PageDrawing, StyleTextsForEveryCode) {
  using enum BodyStyle;
  using enum NeckStyle;
  struct Case {
    BodyStyle body;
    NeckStyle neck;
    std::string_view bodyText, neckText;
  };
  const Case cases[] = {{DroppedShoulder, UNeck, "Dropped-shoulder Sleeves", "U-neck (Deep Crew)"},
                        {SetInSleeves, VNeck, "Set-in Sleeves", "V-neck"},
                        {SetInSleeves, PlacketNeck, "Set-in Sleeves", "Crew Neck with Placket"},
                        {Raglan, CrewNeck, "Raglan Sleeves", "Crew Neck"}};
  for (const Case& c : cases) {
    session.Garment.BodyStyle = c.body;
    session.Garment.NeckStyle = c.neck;
    ShowGarmentPage(pages, garmentPage, PageStart::FirstField);
    EXPECT_EQ(console.Text(41, 16, static_cast<int>(c.bodyText.size()) + 1),
              std::string(c.bodyText) + " ");
    EXPECT_EQ(console.Text(41, 17, static_cast<int>(c.neckText.size()) + 1),
              std::string(c.neckText) + " ");
  }
}

TEST_F(PageDrawing, AFortyCharacterNameFillsTheRow) {
  // The closing "z" shows that the fortieth character arrives in column 80 and that the name is
  // neither cut nor shifted.
  session.Garment.GarmentName = std::string(39, 'n') + "z";
  ShowGarmentPage(pages, garmentPage, PageStart::FirstField);
  EXPECT_EQ(console.Text(41, 7, 40), std::string(39, 'n') + "z");
}

TEST_F(PageDrawing, MoveFieldWrapsOverTheTwelveFields) {
  ShowGarmentPage(pages, garmentPage, PageStart::FirstField);
  // One step back from the first field goes to the last, and the step forward below returns to the
  // first. Both ends of the wrap are tried, along with the label that gains and then loses its
  // reversed colours.
  MoveField(pages, garmentPage, -1);
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::Destination);
  EXPECT_TRUE(InColours(9, 18, ColourScheme::Reverse));
  EXPECT_EQ(console.CursorColumn(), 38);
  EXPECT_EQ(console.CursorRow(), 18);
  MoveField(pages, garmentPage, +1);
  EXPECT_EQ(garmentPage.CurrentField, GarmentField::GarmentName);
  EXPECT_TRUE(InColours(9, 18, ColourScheme::ValueText));
}

TEST_F(PageDrawing, TheMeasurementsPageBodyIsLabelsAndNumbers) {
  MeasurementsPageState sleeveCap{12};
  // A move by 0 stays on field 12 and still draws the page, although nothing was on the console
  // before.
  MoveLine(pages, sleeveCap, 0);
  EXPECT_EQ(console.Text(30, 5, 20), "Current Measurements");
  EXPECT_EQ(console.Text(18, 7, 21), "Chest (without ease):");
  EXPECT_EQ(console.Text(7, 16, 32), "Sleeve Circumference at Underarm");
  EXPECT_TRUE(InColours(7, 16, ColourScheme::LabelText));
  EXPECT_EQ(console.Text(41, 7, 5), "34.00");
  EXPECT_EQ(console.Text(41, 18, 5), " 0.38");
  // No editor is running here, so even the current field has the ordinary value colours; it is
  // reversed only while it is being edited.
  EXPECT_TRUE(InColours(41, 18, ColourScheme::ValueText));
  EXPECT_EQ(console.CursorColumn(), 41);  // a number to type into, even on row 18
  EXPECT_EQ(console.CursorRow(), 18);
}

using NumberFieldTest = PageTest;

// Whether the text changed is what makes a measurement's size custom; the
// pages themselves are tried in their own tests.
TEST_F(NumberFieldTest, ReadsBackWhatTheFieldShows) {
  struct Case {
    const char* name;
    Real start;
    bool insert;
    std::string typed;  // after Home; \x1a is Right, \x7f Ctrl-End
    Real value;
    bool changed;
  };
  // The field opens as " 7.00". Typing "1" over the blank gives "17.00", but inserting it gives "1
  // 7.00", which reads as 0 because of the blank inside. "12.5" leaves the last 0 standing, and
  // "12.50" is 12.5.
  const Case cases[] = {
      {"left alone", 7, false, "", 7, false},
      {"overwrite the blank", 7, false, "1", 17, true},
      {"insert before the blank", 7, true, "1", 0, true},
      {"a value is rounded by a visit", 0.375, false, "", 0.38, false},
      {"retyping the shown digits is no change", 7, false,
       "\x1a"
       "7.00",
       7, false},
      {"a shorter form is a change", 7, false, "7\x7f", 7, true},
      {"a new number", 7, false, "12.5", 12.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new console for each case keeps insert mode and unread keys from passing into the next
    // one.
    MemoryConsole screen;
    screen.Press(Key::Home);
    if (c.insert) screen.Press(Key::Ins);
    for (char ch : c.typed) {
      if (ch == '\x7f') {
        screen.Press(Key::CtrlEnd);
      } else if (ch == '\x1a') {
        screen.Press(Key::Right);
      } else {
        screen.Type(std::string(1, ch));
      }
    }
    screen.PressPlain(Key::Enter);
    Real value = c.start;
    // The last two arguments name the keys that may end the edit, and the one that did comes back
    // in the result. The value is passed by reference and holds the number read from the final
    // text afterwards.
    const NumberEdit edit = NumberField(screen, value, 41, 13, kGarmentPageExits, kEnterAndEsc);
    EXPECT_EQ(edit.Key, (Keystroke{false, Key::Enter}));
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(edit.Changed, c.changed);
  }
}

TEST_F(NumberFieldTest, WritesBackWhateverKeyEndedIt) {
  // Esc is among the keys on purpose: it ends the edit like the others and does not bring the old
  // value back. The "3" replaces the leading blank of " 7.00", hence 37.
  for (Keystroke key :
       {Keystroke{true, Key::F1}, Keystroke{false, Key::Esc}, Keystroke{true, Key::Up}}) {
    MemoryConsole screen;
    screen.Type("3");
    screen.Push(key);
    Real value = 7;
    EXPECT_EQ(NumberField(screen, value, 41, 13, kGarmentPageExits, kEnterAndEsc).Key, key);
    EXPECT_DOUBLE_EQ(value, 37);
  }
}

}  // namespace
}  // namespace purlane
