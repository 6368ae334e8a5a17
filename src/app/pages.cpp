#include "app/pages.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

constexpr int kNumberWidth = 5;
constexpr int kGarmentTextWidth = 40;
constexpr int kTensionWidth = 3;
constexpr int kOutputFileWidth = 12;

constexpr std::array<std::int16_t, kGarmentFields> kGarmentLabels = {3, 4,  5,  6,  7,  8,
                                                                     9, 10, 11, 37, 41, 46};
constexpr std::array<std::int16_t, 4> kWindowFieldLabels = {11, 37, 41, 46};

bool IsWindowFieldLabel(std::int16_t item) {
  for (std::int16_t label : kWindowFieldLabels) {
    if (label == item) return true;
  }
  return false;
}

void WriteAt(Console& console, int column, int row, std::string_view text) {
  console.MoveTo(column, row);
  console.Write(text);
}

// The text and colours of one value of the Garment Information page.
struct ShownValue {
  std::string Text;
  ColourScheme Colours;
};

ShownValue GarmentValue(const GarmentInfo& g, int field) {
  using enum ColourScheme;
  switch (field) {
    case 1: return {PadRight(g.GarmentName.view(), kGarmentTextWidth), ValueText};
    case 2: return {PadRight(g.Designer.view(), kGarmentTextWidth), ValueText};
    case 3: return {PadRight(g.GarmentDate.view(), kGarmentTextWidth), ValueText};
    case 4: return {PadRight(g.Yarn.view(), kGarmentTextWidth), ValueText};
    case 5: return {PadRight(g.MainTension.view(), kTensionWidth), ValueText};
    case 6: return {PadRight(g.RibTension.view(), kTensionWidth), ValueText};
    case 7: return {NumberText(g.StitchGauge), ValueText};
    case 8: return {NumberText(g.RowGauge), ValueText};
    // The window values are written unpadded; every change of them is
    // followed by a redraw that clears the screen first.
    case 9: return {SizeText(g.SizeCode.view()), LabelText};
    case 10: return {std::string(BodyStyleText(g.BodyStyle)), LabelText};
    case 11: return {std::string(NeckStyleText(g.NeckStyle)), LabelText};
    case 12: return {PadRight(g.OutputFile.view(), kOutputFileWidth), LabelText};
    default: return {"", LabelText};
  }
}

}  // namespace

int ItemCount(const ItemList& list) {
  int count = 0;
  while (count < ItemList::kSize && list[count + 1] != 0) ++count;
  return count;
}

void ClearPageLists(Pages& pages) {
  pages.LegalKeyFlags.Fill(false);
  pages.FieldLabelList.Fill(0);
  pages.WindowItemList.Fill(0);
}

int FirstFieldRow(int count) { return (kScreenRows - count) / 2 + 1; }

void PageFrame(Pages& pages) {
  Console& console = pages.Screen;
  SelectColours(console, ColourScheme::NormalText);
  console.Clear();
  SelectColours(console, ColourScheme::TitleText);
  WriteCentred(console, pages.Data.Title.view(), 2);

  SelectColours(console, ColourScheme::FrameText);
  WriteAt(console, 1, 3, kPageNotice);
  const std::string date = DateText(console);
  WriteAt(console, kScreenColumns - static_cast<int>(date.size()), 3, date);
  WriteAt(console, 1, 4, std::string(kScreenColumns, Glyph::DoubleHorizontal));
  WriteAt(console, 1, 22, std::string(kScreenColumns, Glyph::Horizontal));
  WriteAt(console, 31, 22, " Legal Keystrokes ");

  for (int entry = 1; entry <= kLegalKeys; ++entry) {
    if (!pages.LegalKeyFlags[entry]) continue;
    const std::string_view text = LegalKeyText(entry);
    const std::size_t equals = text.find('=');
    console.MoveTo(LegalKeyColumn(entry), LegalKeyRow(entry));
    SelectColours(console, ColourScheme::KeyText);
    console.Write(text.substr(0, equals));
    SelectColours(console, ColourScheme::FrameText);
    console.Write(text.substr(equals));
  }
}

void ShowGarmentPage(Pages& pages, bool first) {
  ClearPageLists(pages);
  pages.ActivePage = kGarmentPage;
  for (int slot = 1; slot <= kGarmentFields; ++slot) {
    pages.FieldLabelList[slot] = kGarmentLabels[static_cast<std::size_t>(slot - 1)];
  }
  for (int entry = 1; entry <= 8; ++entry) pages.LegalKeyFlags[entry] = true;
  PageFrame(pages);
  if (first) pages.CurrentField = 1;
  MoveField(pages, pages.CurrentField, 0, kGarmentPage);
}

void MoveField(Pages& pages, int& field, int delta, std::uint8_t page) {
  SelectColours(pages.Screen, ColourScheme::PageNameText);
  WriteCentred(pages.Screen, PageName(page), 5);
  const int count = ItemCount(pages.FieldLabelList);
  WrapStep(field, delta, count);
  DrawFieldLabels(pages, kLabelEndColumn, FirstFieldRow(count), count, field, page);
  DrawFieldValues(pages, kValueColumn, FirstFieldRow(count), count, field, page);
}

void DrawFieldLabels(Pages& pages, int column, int firstRow, int count, int current,
                     std::uint8_t page) {
  Console& console = pages.Screen;
  for (int i = 1; i <= count; ++i) {
    const std::int16_t item = pages.FieldLabelList[i];
    const std::string_view label = ScreenText(item);
    ColourScheme colours = ColourScheme::LabelText;
    if (page == kGarmentPage && IsWindowFieldLabel(item)) {
      colours = i == current ? ColourScheme::Reverse : ColourScheme::ValueText;
    }
    SelectColours(console, colours);
    WriteAt(console, column - static_cast<int>(label.size()) + 1, firstRow + i - 1, label);
  }
  SelectColours(console, ColourScheme::Reverse);
}

void DrawFieldValues(Pages& pages, int column, int firstRow, int count, int current,
                     std::uint8_t page) {
  Console& console = pages.Screen;
  for (int i = 1; i <= count && i <= kGarmentFields; ++i) {
    ShownValue value{"", ColourScheme::ValueText};
    if (page == kGarmentPage) {
      value = GarmentValue(pages.Data.Garment, i);
    } else {
      value.Text = NumberText(MeasurementOfField(pages.Data.Sizes, i));
    }
    SelectColours(console, value.Colours);
    WriteAt(console, column, firstRow + i - 1, value.Text);
  }
  // A window field has nothing to type into: the cursor rests on its label.
  const bool onLabel = page == kGarmentPage && current > kEditFields;
  console.MoveTo(onLabel ? kLabelEndColumn : column, firstRow + current - 1);
}

std::string SizeText(std::string_view code) {
  if (code.empty()) return "";
  std::string_view rest = code.substr(1);
  switch (code.front()) {
    case 'W': return "Women's " + std::string(rest);
    case 'M': return "Men's " + std::string(rest);
    case 'C': return "Child's " + std::string(rest);
    default: return code == kCustomSizeCode ? "*** custom ***" : "";
  }
}

std::string_view BodyStyleText(BodyStyle bodyStyle) {
  switch (bodyStyle) {
    case BodyStyle::SetInSleeves: return "Set-in Sleeves";
    case BodyStyle::DroppedShoulder: return "Dropped-shoulder Sleeves";
    default: return "";
  }
}

std::string_view NeckStyleText(NeckStyle neckStyle) {
  switch (neckStyle) {
    case NeckStyle::CrewNeck: return "Crew Neck";
    case NeckStyle::UNeck: return "U-neck (Deep Crew)";
    case NeckStyle::VNeck: return "V-neck";
    case NeckStyle::PlacketNeck: return "Crew Neck with Placket";
    default: return "";
  }
}

Real& MeasurementOfField(Measurements& m, int field) {
  switch (field) {
    case 1: return m.Chest;
    case 2: return m.ChestEase;
    case 3: return m.BackShoulderWidth;
    case 4: return m.BackNeckWidth;
    case 5: return m.PlacketWidth;
    case 6: return m.BodyToUnderarm;
    case 7: return m.ArmholeDepth;
    case 8: return m.ShoulderSlope;
    case 9: return m.WristCircumference;
    case 10: return m.SleeveUnderarmCircumference;
    case 11: return m.SleeveToUnderarm;
    case 12: return m.SleeveCap;
    default: throw std::out_of_range("measurement field");
  }
}

std::string NumberText(Real value) {
  // Table values are multiples of 1/8, so halves of a hundredth are common;
  // they round away from zero as every other rounding in the program does.
  const Real rounded = std::round(value * 100.0) / 100.0;
  const int length = std::snprintf(nullptr, 0, "%*.2f", kNumberWidth, rounded);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), ' ');
  std::snprintf(text.data(), text.size() + 1, "%*.2f", kNumberWidth, rounded);
  return text;
}

Real ReadNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  int points = 0;
  bool digits = false;
  for (char c : text) {
    if (c == '.') {
      ++points;
    } else if (c >= '0' && c <= '9') {
      digits = true;
    } else {
      return 0;
    }
  }
  if (points > 1 || !digits) return 0;
  // from_chars does not depend on the locale the terminal may have set.
  Real value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

Keystroke NumberField(Pages& pages, Real& value, int x, int y, const CharacterSet& extendedExits,
                      const CharacterSet& exits) {
  const std::string shown = NumberText(value);
  std::string text = shown;
  const Keystroke key =
      LineEditor(pages.Screen, text, kNumberWidth, x, y, kNumberSet, extendedExits, exits);
  value = ReadNumber(text);
  if (pages.ActivePage == kMeasurementsPage && text != shown) {
    pages.Data.Garment.SizeCode = kCustomSizeCode;
  }
  return key;
}

}  // namespace purlane
