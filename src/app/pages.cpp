/*
 * Draws the two pages from lists kept in Pages and edits their numbers. SetPageLists has to come
 * first: PageFrame reads the key flags it sets, and MoveField takes the number of fields, and with
 * it the first row, from the label list. MoveField then steps the field and draws labels before
 * values, which leaves the cursor on the current field. A slot in the label list, a field's enum
 * value and a line on the page are the same number, counted from 1.
 */
#include "app/pages.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "garment/plain_decimal.h"
#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "writer/document_text.h"

namespace purlane {

namespace {

using enum ScreenItem;

// What each page lists: its labels top to bottom and its footer entries.
constexpr std::array<ScreenItem, kGarmentFields> kGarmentLabels = {
    GarmentNameLabel, DesignerLabel,   GarmentDateLabel, YarnLabel,
    MainTensionLabel, RibTensionLabel, StitchGaugeLabel, RowGaugeLabel,
    SizeLabel,        BodyStyleLabel,  NeckStyleLabel,   DestinationLabel};
// The measurement labels stand in the table in the page's order.
constexpr std::array<ScreenItem, kMeasurementFields> kMeasurementLabels = [] {
  std::array<ScreenItem, kMeasurementFields> labels{};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Label i is the one i places after ChestLabel, so the measurement labels must stay together
    // in ScreenItem.
    labels[i] = static_cast<ScreenItem>(static_cast<int>(ChestLabel) + static_cast<int>(i));
  }
  return labels;
}();
// Stops the build when a label is added to or taken from that run without kMeasurementFields
// following.
static_assert(kMeasurementLabels.back() == SleeveCapLabel);

// The order here does not reach the screen: the entries become flags, and PageFrame walks those in
// footer order.
constexpr LegalKey kGarmentPageKeys[] = {LegalKey::Help,
                                         LegalKey::CurrentMeasurements,
                                         LegalKey::DrawGarment,
                                         LegalKey::WriteInstructions,
                                         LegalKey::SaveMeasurements,
                                         LegalKey::RecallMeasurements,
                                         LegalKey::Quit,
                                         LegalKey::MoveCursor};
constexpr LegalKey kMeasurementsPageKeys[] = {LegalKey::Help, LegalKey::SaveMeasurements,
                                              LegalKey::RecallMeasurements, LegalKey::MoveCursor,
                                              LegalKey::GarmentInformation};

// The array sizes are deduced from the arguments, so one body serves both pages. Flags are set to
// true and not reset, which is why SetPageLists clears the lists beforehand.
template <std::size_t Fields, std::size_t Keys>
void FillPageLists(Pages& pages, const std::array<ScreenItem, Fields>& labels,
                   const LegalKey (&keys)[Keys]) {
  // The arrays count from 0 and the list from 1, so labels[0] goes into slot 1, the slot of the
  // first field.
  for (std::size_t i = 0; i < Fields; ++i) {
    pages.FieldLabelList[static_cast<int>(i) + 1] = labels[i];
  }
  for (LegalKey entry : keys) pages.LegalKeyFlags[entry] = true;
}

// These four labels are the fields answered by choosing in a window; DrawFieldLabels colours them
// apart from the typed ones.
bool IsWindowFieldLabel(ScreenItem item) {
  return item == SizeLabel || item == BodyStyleLabel || item == NeckStyleLabel ||
         item == DestinationLabel;
}

void WriteAt(Console& console, int column, int row, std::string_view text) {
  console.MoveTo(column, row);
  console.Write(text);
}

// A text field is shown at its full capacity, so a shorter value clears what
// a longer one left.
template <std::size_t N>
std::string PadToCapacity(const Text<N>& text) {
  return PadRight(text.view(), N);
}

// The text and colours of one value of the Garment Information page.
struct ShownValue {
  // Holds its own string, because padded and formatted values are made on the spot and nothing
  // else would keep them alive.
  std::string Text;
  ColourScheme Colours;
};

// Pairs the text of a field with its colours: typed fields get ValueText and window fields
// LabelText, the reverse of what their labels get when not current. A number outside the enum
// falls through to the empty text at the end.
ShownValue GarmentValue(const GarmentInfo& g, GarmentField field) {
  using enum ColourScheme;
  switch (field) {
    case GarmentField::GarmentName: return {PadToCapacity(g.GarmentName), ValueText};
    case GarmentField::Designer: return {PadToCapacity(g.Designer), ValueText};
    // The date is cleared as wide as the name above it.
    case GarmentField::GarmentDate:
      // Takes the width of GarmentName, not its own capacity, so the blanks reach further than the
      // date could.
      return {PadRight(g.GarmentDate.view(), CapacityOf(&GarmentInfo::GarmentName)), ValueText};
    case GarmentField::Yarn: return {PadToCapacity(g.Yarn), ValueText};
    case GarmentField::MainTension: return {PadToCapacity(g.MainTension), ValueText};
    case GarmentField::RibTension: return {PadToCapacity(g.RibTension), ValueText};
    case GarmentField::StitchGauge: return {NumberText(g.StitchGauge), ValueText};
    case GarmentField::RowGauge: return {NumberText(g.RowGauge), ValueText};
    // The window values are written unpadded; every change of them is
    // followed by a redraw that clears the screen first.
    case GarmentField::Size: return {SizeText(g.SizeCode.view()), LabelText};
    case GarmentField::BodyStyle: return {std::string(BodyStyleText(g.BodyStyle)), LabelText};
    case GarmentField::NeckStyle: return {std::string(NeckStyleText(g.NeckStyle)), LabelText};
    case GarmentField::Destination: return {PadToCapacity(g.OutputFile), LabelText};
  }
  return {"", LabelText};
}

// One body for both field enums, through int and back. That works because their values run from 1
// in the order of the label list; an enum in another order would light one line and edit another.
template <typename Field>
void StepField(Pages& pages, Field& field, int delta, Page page) {
  SelectColours(pages.Screen, ColourScheme::PageNameText);
  WriteCentred(pages.Screen, PageName(page), 5);
  // Comes from the list as it stands, so the lists of this page must already be set.
  const int count = ItemCount(pages.FieldLabelList);
  int n = static_cast<int>(field);
  WrapStep(n, delta, count);
  // Stored before the drawing, though the drawing itself works from n.
  field = static_cast<Field>(n);
  // Labels before values: DrawFieldValues ends by placing the cursor, which drawing the labels
  // would move away again.
  DrawFieldLabels(pages, kLabelEndColumn, FirstFieldRow(count), count, n, page);
  DrawFieldValues(pages, kValueColumn, FirstFieldRow(count), count, n, page);
}

}  // namespace

// Counts up to the first None, so a gap in the list would hide what follows it. An empty list
// gives 0, and a full one stops at kSize because the bound is tested before the slot is read.
int ItemCount(const ItemList& list) {
  int count = 0;
  while (count < ItemList::kSize && list[count + 1] != ScreenItem::None) ++count;
  return count;
}

// The window items are emptied along with the page's own lists, so nothing from an earlier window
// outlives a change of page.
void ClearPageLists(Pages& pages) {
  pages.LegalKeyFlags.Fill(false);
  pages.FieldLabelList.Fill(ScreenItem::None);
  pages.WindowItemList.Fill(ScreenItem::None);
}

// The division drops a half, so with 25 rows an even count sits slightly high: twelve fields take
// rows 7 to 18, between the page name on row 5 and the rule on row 22.
int FirstFieldRow(int count) { return (kScreenRows - count) / 2 + 1; }

// Shows the footer entries whose flags are set, so after a change of page SetPageLists must run
// before this, or the old page's keys appear.
void PageFrame(Pages& pages) {
  Console& console = pages.Screen;
  // Clear comes after this choice, so the blank screen has the normal colours.
  SelectColours(console, ColourScheme::NormalText);
  console.Clear();
  SelectColours(console, ColourScheme::TitleText);
  WriteCentred(console, pages.Data.Title.view(), 2);

  SelectColours(console, ColourScheme::FrameText);
  WriteAt(console, 1, 3, kPageNotice);
  const std::string date = DateText(pages.System.Calendar);
  // Placed by its length from the right edge: a date of 8 characters begins 8 columns before the
  // last and leaves the last one free.
  WriteAt(console, kScreenColumns - static_cast<int>(date.size()), 3, date);
  WriteAt(console, 1, 4, std::string(kScreenColumns, Glyph::DoubleHorizontal));
  WriteAt(console, 1, 22, std::string(kScreenColumns, Glyph::Horizontal));
  WriteAt(console, 31, 22, " Legal Keystrokes ");

  for (int i = 1; i <= kLegalKeys; ++i) {
    const LegalKey entry = static_cast<LegalKey>(i);
    if (!pages.LegalKeyFlags[entry]) continue;
    const std::string_view text = LegalKeyText(entry);
    // Splits the text at its equals sign, which stays with the second half. A text without the
    // sign would make the second substr throw, so a new entry needs one.
    const std::size_t equals = text.find('=');
    console.MoveTo(LegalKeyColumn(entry), LegalKeyRow(entry));
    SelectColours(console, ColourScheme::KeyText);
    console.Write(text.substr(0, equals));
    SelectColours(console, ColourScheme::FrameText);
    console.Write(text.substr(equals));
  }
}

void SetPageLists(Pages& pages, Page page) {
  ClearPageLists(pages);
  // NumberField reads this to tell a measurement from a gauge, so it has to change together with
  // the lists.
  pages.ActivePage = page;
  if (page == Page::GarmentInformation) {
    FillPageLists(pages, kGarmentLabels, kGarmentPageKeys);
  } else {
    FillPageLists(pages, kMeasurementLabels, kMeasurementsPageKeys);
  }
}

// Sets the lists, then clears and frames, then draws the fields with a step of 0, which keeps the
// current field. With SameField the knitter returns to where a service was called.
void ShowGarmentPage(Pages& pages, PageStart start) {
  SetPageLists(pages, Page::GarmentInformation);
  PageFrame(pages);
  if (start == PageStart::FirstField) pages.CurrentField = GarmentField::GarmentName;
  MoveField(pages, pages.CurrentField, 0);
}

void MoveField(Pages& pages, GarmentField& field, int delta) {
  StepField(pages, field, delta, Page::GarmentInformation);
}

void MoveField(Pages& pages, MeasurementField& field, int delta) {
  StepField(pages, field, delta, Page::CurrentMeasurements);
}

void DrawFieldLabels(Pages& pages, int column, int firstRow, int count, int current, Page page) {
  Console& console = pages.Screen;
  for (int i = 1; i <= count; ++i) {
    const ScreenItem item = pages.FieldLabelList[i];
    const std::string_view label = ScreenText(item);
    ColourScheme colours = ColourScheme::LabelText;
    // A window field has no text being typed to show where the cursor is, so its label is reversed
    // while it is current.
    if (page == Page::GarmentInformation && IsWindowFieldLabel(item)) {
      colours = i == current ? ColourScheme::Reverse : ColourScheme::ValueText;
    }
    SelectColours(console, colours);
    // Right-aligned on column: with column 38, a label of 4 characters starts at 35.
    WriteAt(console, column - static_cast<int>(label.size()) + 1, firstRow + i - 1, label);
  }
  SelectColours(console, ColourScheme::Reverse);
}

void DrawFieldValues(Pages& pages, int column, int firstRow, int count, int current, Page page) {
  Console& console = pages.Screen;
  const bool garmentPage = page == Page::GarmentInformation;
  const int fields = garmentPage ? kGarmentFields : kMeasurementFields;
  // Bounded by the page's own field count as well as the list, so the casts below stay within the
  // enum.
  for (int i = 1; i <= count && i <= fields; ++i) {
    ShownValue value{"", ColourScheme::ValueText};
    if (garmentPage) {
      value = GarmentValue(pages.Data.Garment, static_cast<GarmentField>(i));
    } else {
      value.Text =
          NumberText(MeasurementOfField(pages.Data.Sizes, static_cast<MeasurementField>(i)));
    }
    SelectColours(console, value.Colours);
    WriteAt(console, column, firstRow + i - 1, value.Text);
  }
  // A window field has nothing to type into: the cursor rests on its label.
  const bool onLabel = garmentPage && IsWindowField(static_cast<GarmentField>(current));
  // Comes after the last value because each write moves the cursor. On a window field it goes to
  // the column where the labels end.
  console.MoveTo(onLabel ? kLabelEndColumn : column, firstRow + current - 1);
}

// The views point at string literals, so they stay valid. A style not listed gives an empty text
// instead of a failure.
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

// Returns a reference into m, so a caller can store through it for as long as m lives. The switch
// has no default; a value outside the enum reaches the throw.
Real& MeasurementOfField(Measurements& m, MeasurementField field) {
  switch (field) {
    case MeasurementField::Chest: return m.Chest;
    case MeasurementField::ChestEase: return m.ChestEase;
    case MeasurementField::BackShoulderWidth: return m.BackShoulderWidth;
    case MeasurementField::BackNeckWidth: return m.BackNeckWidth;
    case MeasurementField::PlacketWidth: return m.PlacketWidth;
    case MeasurementField::BodyToUnderarm: return m.BodyToUnderarm;
    case MeasurementField::ArmholeDepth: return m.ArmholeDepth;
    case MeasurementField::ShoulderSlope: return m.ShoulderSlope;
    case MeasurementField::WristCircumference: return m.WristCircumference;
    case MeasurementField::SleeveUnderarmCircumference: return m.SleeveUnderarmCircumference;
    case MeasurementField::SleeveToUnderarm: return m.SleeveToUnderarm;
    case MeasurementField::SleeveCap: return m.SleeveCap;
  }
  throw std::out_of_range("measurement field");
}

// Table values are multiples of 1/8, so halves of a hundredth are common;
// they round away from zero, as in the document.
std::string NumberText(Real value) { return Hundredths(value, kNumberWidth); }

// What is not a number counts as 0.
Real ReadNumber(std::string_view text) { return ReadPlainDecimal(text).value_or(0); }

// The value is read back from the text whichever key ended editing, so a visit without typing also
// rounds it to the two decimals shown: 4.125 is shown as 4.13 and stored as that.
Keystroke NumberField(Pages& pages, Real& value, int x, int y, const CharacterSet& extendedExits,
                      const CharacterSet& exits) {
  const std::string shown = NumberText(value);
  std::string text = shown;
  const Keystroke key =
      LineEditor(pages.Screen, text, kNumberWidth, x, y, kNumberSet, extendedExits, exits);
  value = ReadNumber(text);
  // Compares texts, not values, so rounding on a visit does not count as a change. The page test
  // keeps the gauges, which are edited through this same function, from making the size custom.
  if (pages.ActivePage == Page::CurrentMeasurements && text != shown) {
    pages.Data.Garment.SizeCode = kCustomSizeCode;
  }
  return key;
}

}  // namespace purlane
