// The Garment Information page as a terminal shows it: where each text is, in
// which colours, and what typing, Ins, resizing, signals and F10 do to it.

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <string>
#include <vector>

#include "harness.h"
#include "steps.h"

namespace purlane::e2e {
namespace {

// PC colours of the page.
constexpr int kBlue = 1, kGreen = 2, kBrown = 6, kLightGrey = 7, kLightGreen = 10, kLightCyan = 11,
              kYellow = 14, kBlack = 0;

// Every cell of a stretch of a row is in these colours.
void ExpectColours(const Terminal& t, int column, int row, int length, int foreground,
                   int background) {
  for (int c = column; c < column + length; ++c) {
    const ScreenCell cell = t.At(c, row);
    EXPECT_EQ(cell.Foreground, foreground) << "column " << c << " row " << row;
    EXPECT_EQ(cell.Background, background) << "column " << c << " row " << row;
  }
}

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

TEST(GarmentPage, FrameTextsAndColoursStandWhereThePagePutsThem) {
  Terminal t;
  WaitForGarmentPage(t);
  t.Settle();

  // Title centred on row 2 in blue; page name centred on row 5 in light cyan.
  EXPECT_EQ(t.Text(29, 2, 21), "****** Purlane ******");
  ExpectColours(t, 29, 2, 21, kBlue, kBlack);
  EXPECT_EQ(t.Text(30, 5, 19), "Garment Information");
  ExpectColours(t, 30, 5, 19, kLightCyan, kBlack);

  // Row 3: a notice from column 1 and today's date ending in column 79, brown.
  EXPECT_NE(t.At(1, 3).Char, U' ');
  ExpectColours(t, 1, 3, 1, kBrown, kBlack);
  EXPECT_EQ(t.Text(72, 3, 8), Today());
  ExpectColours(t, 72, 3, 8, kBrown, kBlack);
  EXPECT_EQ(t.At(80, 3).Char, U' ');

  // The double rule on row 4, the single rule with its caption on row 22.
  EXPECT_EQ(t.Row(4), Repeat("═", 80));
  ExpectColours(t, 1, 4, 80, kBrown, kBlack);
  EXPECT_EQ(t.Row(22), Repeat("─", 30) + " Legal Keystrokes " + Repeat("─", 32));
  ExpectColours(t, 1, 22, 80, kBrown, kBlack);

  // Footer: the key part yellow, the rest from "=" on brown.
  struct Entry {
    int column, row;
    std::string key, rest;
  };
  const std::vector<Entry> footer = {{1, 23, "F1", "=help"},
                                     {1, 24, "F2", "=current measurements"},
                                     {1, 25, "F3", "=draw garment"},
                                     {26, 23, "F4", "=write instructions"},
                                     {26, 24, "F5", "=save measurements"},
                                     {26, 25, "F6", "=recall measurements"},
                                     {53, 23, "F10", "=quit the program"},
                                     {53, 24, "↑↓→←", "=move cursor"}};
  for (const Entry& e : footer) {
    SCOPED_TRACE(e.key + e.rest);
    const int keyLength = e.key == "↑↓→←" ? 4 : static_cast<int>(e.key.size());
    const int restLength = static_cast<int>(e.rest.size());
    EXPECT_EQ(t.Text(e.column, e.row, keyLength + restLength), e.key + e.rest);
    ExpectColours(t, e.column, e.row, keyLength, kYellow, kBlack);
    ExpectColours(t, e.column + keyLength, e.row, restLength, kBrown, kBlack);
  }
  EXPECT_EQ(t.Text(53, 25, 28), std::string(28, ' '));  // no Esc entry on this page
  EndWithF10(t);
}

TEST(GarmentPage, LabelsEndInColumn38AndValuesStartInColumn41) {
  Terminal t;
  WaitForGarmentPage(t);
  t.Settle();
  struct Field {
    int row;
    std::string label;
    int labelColour, valueColour;
    int valueWidth;  // cells written for the value, blanks included
  };
  // Field 1 is being edited, so its value is on the light grey band.
  const std::vector<Field> fields = {
      {7, "Name of Garment:", kGreen, -1, 0},
      {8, "Designer:", kGreen, kLightGreen, 40},
      {9, "Date:", kGreen, kLightGreen, 40},
      {10, "Yarn:", kGreen, kLightGreen, 40},
      {11, "Main Tension:", kGreen, kLightGreen, 3},
      {12, "Rib Tension:", kGreen, kLightGreen, 3},
      {13, "Stitch Gauge:", kGreen, kLightGreen, 5},
      {14, "Row Gauge:", kGreen, kLightGreen, 5},
      {15, "Size:", kLightGreen, kGreen, 1},
      {16, "Body Style:", kLightGreen, kGreen, 1},
      {17, "Neck Style:", kLightGreen, kGreen, 1},
      {18, "Where to put the instructions:", kLightGreen, kGreen, 12}};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.label);
    const int length = static_cast<int>(f.label.size());
    EXPECT_EQ(t.Text(39 - length, f.row, length), f.label);
    EXPECT_EQ(t.At(38 - length, f.row).Char, U' ');
    ExpectColours(t, 39 - length, f.row, length, f.labelColour, kBlack);
    EXPECT_EQ(t.Text(39, f.row, 2), "  ");
    if (f.valueColour < 0) continue;
    ExpectColours(t, 41, f.row, f.valueWidth, f.valueColour, kBlack);
  }
  // The window fields always show a value.
  for (int row = 15; row <= 18; ++row) EXPECT_NE(t.At(41, row).Char, U' ') << "row " << row;
  ExpectColours(t, 41, 7, 32, kBlack, kLightGrey);
  EXPECT_EQ(t.CursorColumn(), 41);
  EXPECT_EQ(t.CursorRow(), 7);
  EndWithF10(t);
}

TEST(GarmentPage, TypingShowsInTheFieldAndInsShowsTheMarker) {
  Terminal t;
  WaitForGarmentPage(t);
  t.Press("CtrlEnd");  // an empty name, whatever the starting garment has
  t.Type("Aran Pullover");
  ASSERT_TRUE(t.WaitFor([&] { return t.CursorColumn() == 54; })) << t.Screen();
  EXPECT_EQ(t.Text(41, 7, 32), "Aran Pullover" + std::string(19, ' '));
  ExpectColours(t, 41, 7, 32, kBlack, kLightGrey);

  t.Press("Ins");
  ASSERT_TRUE(t.WaitFor([&] { return t.At(80, 7).Char == U'I'; })) << t.Screen();
  ExpectColours(t, 80, 7, 1, kLightGrey, kBlack);
  EXPECT_EQ(t.CursorColumn(), 54);
  t.Press("Home");
  t.Type("An ");
  ASSERT_TRUE(t.WaitForText("An Aran Pullover")) << t.Screen();
  t.Press("Ins");
  ASSERT_TRUE(t.WaitFor([&] { return t.At(80, 7).Char == U' '; })) << t.Screen();

  // Esc draws the whole page again from the records: the text stays.
  t.Press("Esc");
  t.Settle();
  EXPECT_EQ(t.Text(41, 7, 16), "An Aran Pullover");
  EXPECT_EQ(t.Text(29, 2, 21), "****** Purlane ******");

  // Down leaves the field: the name is shown as a value, the marker gone.
  t.Press("Down");
  ASSERT_TRUE(t.WaitFor([&] { return t.CursorRow() == 8; })) << t.Screen();
  t.Settle();
  EXPECT_EQ(t.Text(41, 7, 16), "An Aran Pullover");
  ExpectColours(t, 41, 7, 16, kLightGreen, kBlack);
  EXPECT_EQ(t.At(80, 7).Char, U' ');
  EndWithF10(t);
}

TEST(GarmentPage, F10OnAWindowFieldEndsTheProgramToo) {
  Terminal t;
  WaitForGarmentPage(t);
  t.Press("Up");  // field 12, a window field
  ASSERT_TRUE(t.WaitFor([&] { return t.CursorRow() == 18 && t.CursorColumn() == 38; }))
      << t.Screen();
  t.Settle();
  ExpectColours(t, 9, 18, 30, kBlack, kLightGrey);  // its label in reverse
  EndWithF10(t);
}

TEST(GarmentPage, SmallWindowShowsTheNoticeUntilItIsEnlarged) {
  Launch small;
  small.Rows = 24;
  Terminal t(small);
  ASSERT_TRUE(t.WaitForText("needs a terminal of at least 80 x 25")) << t.Screen();
  EXPECT_EQ(t.Screen().find("Legal Keystrokes"), std::string::npos);
  t.Resize(80, 25);
  WaitForGarmentPage(t);
  EXPECT_EQ(t.Text(29, 2, 21), "****** Purlane ******");
  EXPECT_EQ(t.Row(4), Repeat("═", 80));
  EndWithF10(t);
}

TEST(GarmentPage, CtrlZAndResumingKeepWhatIsBeingTyped) {
  Terminal t;
  WaitForGarmentPage(t);
  t.Press("CtrlEnd");
  t.Type("Aran");
  t.Press("Ins");
  ASSERT_TRUE(t.WaitFor([&] { return t.At(80, 7).Char == U'I'; })) << t.Screen();
  t.Press("CtrlZ");
  ASSERT_TRUE(t.WaitFor([&] { return !t.AlternateScreen(); })) << "still on the page";
  t.Settle();
  EXPECT_EQ(t.Restoration(), "");
  ASSERT_TRUE(t.WaitForProgramStopped());
  t.Signal(SIGCONT);
  ASSERT_TRUE(t.WaitFor([&] { return t.AlternateScreen() && t.Text(41, 7, 4) == "Aran"; }))
      << t.Screen();
  t.Settle();
  EXPECT_EQ(t.At(80, 7).Char, U'I');  // still in insert mode
  EXPECT_EQ(t.CursorColumn(), 45);
  EXPECT_EQ(t.Text(29, 2, 21), "****** Purlane ******");
  t.Press("Home");
  t.Type("An ");
  ASSERT_TRUE(t.WaitForText("An Aran")) << t.Screen();
  EndWithF10(t);
}

TEST(GarmentPage, SigtermRestoresTheTerminal) {
  Terminal t;
  WaitForGarmentPage(t);
  t.Signal(SIGTERM);
  EXPECT_EQ(t.WaitForExit(), 128 + SIGTERM);
  EXPECT_EQ(t.Restoration(), "");
}

}  // namespace
}  // namespace purlane::e2e
