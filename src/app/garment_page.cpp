#include "app/garment_page.h"

#include <array>
#include <string>

#include "app/number_field.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

using enum ScreenItem;

// The order must follow GarmentField, because MoveField looks a label up by field number minus
// one. An entry left out would still compile, with the last element zero-initialised.
constexpr std::array<ScreenItem, kGarmentFields> kGarmentLabels = {
    GarmentNameLabel, DesignerLabel,   GarmentDateLabel, YarnLabel,
    MainTensionLabel, RibTensionLabel, StitchGaugeLabel, RowGaugeLabel,
    SizeLabel,        BodyStyleLabel,  NeckStyleLabel,   DestinationLabel};

// A text field is shown at its full capacity, so a shorter value clears what
// a longer one left.
template <std::size_t N>
std::string PadToCapacity(const Text<N>& text) {
  return PadRight(text.view(), N);
}

// The text and colours of one value of the page.
struct ShownValue {
  std::string Text;
  ColourScheme Colours;
};

// Window fields take LabelText here while MoveField gives their labels ValueText or Reverse, the
// opposite of the typed fields.
ShownValue GarmentValue(const GarmentInfo& g, GarmentField field) {
  using enum ColourScheme;
  switch (field) {
    case GarmentField::GarmentName: return {PadToCapacity(g.GarmentName), ValueText};
    case GarmentField::Designer: return {PadToCapacity(g.Designer), ValueText};
    // The date is cleared as wide as the name above it.
    case GarmentField::GarmentDate:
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
  // Reached only if the field holds a number outside the enumerators, such as 0 or 13.
  return {"", LabelText};
}

}  // namespace

int RowOfField(GarmentField field) {
  // Fields count from 1, so GarmentName falls on the first field row and Destination, number 12,
  // eleven rows below it.
  return FirstFieldRow(kGarmentFields) + static_cast<int>(field) - 1;
}

std::span<const ScreenItem> GarmentPageLabels() { return kGarmentLabels; }

void ShowGarmentPage(const PageContext& context, GarmentPageState& page, PageStart start) {
  PageFrame(context, Page::GarmentInformation);
  // Any other start keeps the field the cursor was last on.
  if (start == PageStart::FirstField) page.CurrentField = GarmentField::GarmentName;
  // A delta of 0 draws everything without leaving the current field.
  MoveField(context, page, 0);
}

void MoveField(const PageContext& context, GarmentPageState& page, int delta) {
  Console& console = context.Screen;
  int current = static_cast<int>(page.CurrentField);
  StepPageLine(console, Page::GarmentInformation, current, delta, kGarmentFields);
  page.CurrentField = static_cast<GarmentField>(current);
  // All labels are redrawn so that the field just left loses its highlight: going from Size (9) to
  // BodyStyle (10) puts Size back to ValueText and BodyStyle in Reverse.
  for (int i = 1; i <= kGarmentFields; ++i) {
    const auto field = static_cast<GarmentField>(i);
    ColourScheme colours = ColourScheme::LabelText;
    if (IsWindowField(field))
      colours = i == current ? ColourScheme::Reverse : ColourScheme::ValueText;
    DrawLabel(console, RowOfField(field), ScreenText(kGarmentLabels[i - 1]), colours);
  }
  SelectColours(console, ColourScheme::Reverse);
  for (int i = 1; i <= kGarmentFields; ++i) {
    const auto field = static_cast<GarmentField>(i);
    const ShownValue value = GarmentValue(context.Data.Garment, field);
    DrawValue(console, RowOfField(field), value.Text, value.Colours);
  }
  // A window field has nothing to type into: the cursor rests on its label.
  console.MoveTo(IsWindowField(page.CurrentField) ? kLabelEndColumn : kValueColumn,
                 RowOfField(page.CurrentField));
}

std::string_view BodyStyleText(BodyStyle bodyStyle) {
  switch (bodyStyle) {
    case BodyStyle::SetInSleeves: return "Set-in Sleeves";
    case BodyStyle::DroppedShoulder: return "Dropped-shoulder Sleeves";
    case BodyStyle::Raglan: return "Raglan Sleeves";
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

}  // namespace purlane
