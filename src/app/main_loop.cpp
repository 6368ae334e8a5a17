#include "app/main_loop.h"

#include <string>

#include "app/knit_along.h"
#include "app/number_field.h"
#include "app/services.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

// The long texts are typed in 32 columns; insert mode can push them on to
// their capacity, which the editor holds.
constexpr int kTextFieldWidth = 32;
static_assert(CapacityOf(&GarmentInfo::GarmentName) <= kEditorCapacity);

// The field is edited as a copy and written back cut to its capacity, whatever
// key ended editing. A short text is typed in as many columns as it holds.
template <std::size_t N>
Keystroke EditText(PageContext& context, Text<N>& value, GarmentField field,
                   const CharacterSet& accepted, int width = static_cast<int>(N)) {
  std::string text = value.str();
  const Keystroke key = LineEditor(context.Screen, text, width, kValueColumn, RowOfField(field),
                                   accepted, kGarmentPageExits, kEnterAndEsc);
  value = text;
  return key;
}

// The garment page's numbers never make the size custom.
Keystroke EditGauge(PageContext& context, Real& value, GarmentField field) {
  return NumberField(context.Screen, value, kValueColumn, RowOfField(field), kGarmentPageExits,
                     kEnterAndEsc)
      .Key;
}

Keystroke EditGarmentField(PageContext& context, GarmentField field) {
  GarmentInfo& g = context.Data.Garment;
  switch (field) {
    case GarmentField::GarmentName:
      return EditText(context, g.GarmentName, field, kPrintableSet, kTextFieldWidth);
    case GarmentField::Designer:
      return EditText(context, g.Designer, field, kPrintableSet, kTextFieldWidth);
    case GarmentField::GarmentDate: return EditText(context, g.GarmentDate, field, kDateSet);
    case GarmentField::Yarn:
      return EditText(context, g.Yarn, field, kPrintableSet, kTextFieldWidth);
    case GarmentField::MainTension: return EditText(context, g.MainTension, field, kNumberSet);
    case GarmentField::RibTension: return EditText(context, g.RibTension, field, kNumberSet);
    case GarmentField::StitchGauge: return EditGauge(context, g.StitchGauge, field);
    default: return EditGauge(context, g.RowGauge, field);  // the window fields are never edited
  }
}

// F1 to F6 and F12, from an edit field or a window field alike; false for other keys.
// The service has drawn over the page: the caller draws it again.
bool RunPageService(PageContext& context, const Keystroke& key, const RedrawPage& redraw) {
  if (!key.Extended) return false;
  switch (key.Char) {
    case Key::F1: ShowHelp(context); return true;
    case Key::F2: MeasurementsPage(context); return true;
    case Key::F3: ShowGarmentPictures(context, redraw); return true;
    case Key::F4: InstructionWriter(context); return true;
    case Key::F5: SaveMeasurements(context); return true;
    case Key::F6: RecallMeasurements(context); return true;
    case Key::F12: KnitAlongFromPage(context); return true;
    default: return false;
  }
}

}  // namespace

WindowKind WindowOfField(GarmentField field) {
  switch (field) {
    case GarmentField::Size: return WindowKind::SizeCategoryWindow;
    case GarmentField::BodyStyle: return WindowKind::BodyStyleWindow;
    case GarmentField::NeckStyle: return WindowKind::NeckStyleWindow;
    default: return WindowKind::DestinationWindow;
  }
}

void MainLoop(PageContext& context, GarmentPageState& page) {
  ShowGarmentPage(context, page, PageStart::FirstField);
  const RedrawPage redraw = [&] { ShowGarmentPage(context, page, PageStart::SameField); };
  bool quit = false;
  while (!quit) {
    Keystroke key = PlainKey(' ');
    const GarmentField field = page.CurrentField;
    if (!IsWindowField(field)) {
      key = EditGarmentField(context, field);
    } else {
      key = WindowFieldKeys(context, page, WindowOfField(field));
      if (key == PlainKey(Key::Enter)) {  // a choice was made: show it
        PageFrame(context, Page::GarmentInformation);
        MoveField(context, page, 0);
        continue;
      }
    }
    if (key == ExtendedKey(Key::Up)) {
      MoveField(context, page, -1);
    } else if (key == ExtendedKey(Key::Down) || key == PlainKey(Key::Enter)) {
      MoveField(context, page, +1);
    } else if (key == ExtendedKey(Key::F10)) {
      quit = true;
    } else if (key == PlainKey(Key::Esc)) {
      redraw();
    } else if (RunPageService(context, key, redraw)) {
      redraw();
    } else if (key.Extended) {
      Beep(context.Screen);  // F7 to F9: the field opens again as it was
    }
  }
}

Keystroke WindowFieldKeys(PageContext& context, GarmentPageState& page, WindowKind kind) {
  const RedrawPage redraw = [&] { ShowGarmentPage(context, page, PageStart::SameField); };
  for (;;) {
    const Keystroke key = ReadKeystroke(context.Screen);
    if (key == ExtendedKey(Key::Up) || key == ExtendedKey(Key::Down) ||
        key == ExtendedKey(Key::F10)) {
      return key;
    }
    if (key.Extended) {
      if (RunPageService(context, key, redraw)) {
        redraw();
      } else {
        Beep(context.Screen);
      }
    } else if (key.Char == Key::Enter) {
      return OpenSelectionWindow(context, kind);
    } else if (key.Char == Key::Esc) {
      Beep(context.Screen);
    }
    // Nothing can be typed on a window field: other plain keys are silent.
  }
}

}  // namespace purlane
