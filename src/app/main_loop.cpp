#include "app/main_loop.h"

#include <string>

#include "app/services.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

// The long texts are typed in 32 columns; insert mode can push them on to
// their capacity, which the editor holds.
constexpr int kTextFieldWidth = 32;
static_assert(CapacityOf(&GarmentInfo::GarmentName) <= kEditorCapacity);

int RowOfField(GarmentField field) {
  return FirstFieldRow(kGarmentFields) + static_cast<int>(field) - 1;
}

// The field is edited as a copy and written back cut to its capacity, whatever
// key ended editing. A short text is typed in as many columns as it holds.
template <std::size_t N>
Keystroke EditText(Pages& pages, Text<N>& value, GarmentField field, const CharacterSet& accepted,
                   int width = static_cast<int>(N)) {
  std::string text = value.str();
  const Keystroke key = LineEditor(pages.Screen, text, width, kValueColumn, RowOfField(field),
                                   accepted, kGarmentPageExits, kEnterAndEsc);
  value = text;
  return key;
}

Keystroke EditGauge(Pages& pages, Real& value, GarmentField field) {
  return NumberField(pages, value, kValueColumn, RowOfField(field), kGarmentPageExits,
                     kEnterAndEsc);
}

Keystroke EditGarmentField(Pages& pages, GarmentField field) {
  GarmentInfo& g = pages.Data.Garment;
  switch (field) {
    case GarmentField::GarmentName:
      return EditText(pages, g.GarmentName, field, kPrintableSet, kTextFieldWidth);
    case GarmentField::Designer:
      return EditText(pages, g.Designer, field, kPrintableSet, kTextFieldWidth);
    case GarmentField::GarmentDate: return EditText(pages, g.GarmentDate, field, kDateSet);
    case GarmentField::Yarn: return EditText(pages, g.Yarn, field, kPrintableSet, kTextFieldWidth);
    case GarmentField::MainTension: return EditText(pages, g.MainTension, field, kNumberSet);
    case GarmentField::RibTension: return EditText(pages, g.RibTension, field, kNumberSet);
    case GarmentField::StitchGauge: return EditGauge(pages, g.StitchGauge, field);
    default: return EditGauge(pages, g.RowGauge, field);  // the window fields are never edited
  }
}

// F1 to F6, from an edit field or a window field alike; false for other keys.
bool RunPageService(Pages& pages, const Keystroke& key) {
  if (!key.Extended) return false;
  switch (key.Char) {
    case Key::F1: ShowHelp(pages); return true;
    case Key::F2: MeasurementsPage(pages); return true;
    case Key::F3: ShowGarmentPictures(pages); return true;
    case Key::F4: InstructionWriter(pages); return true;
    case Key::F5: SaveMeasurements(pages); return true;
    case Key::F6: RecallMeasurements(pages); return true;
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

void MainLoop(Pages& pages, PageLoop mode) {
  ShowGarmentPage(pages, mode == PageLoop::Run ? PageStart::FirstField : PageStart::SameField);
  if (mode == PageLoop::RedrawOnly) return;
  bool quit = false;
  while (!quit) {
    Keystroke key = PlainKey(' ');
    GarmentField& field = pages.CurrentField;
    if (!IsWindowField(field)) {
      key = EditGarmentField(pages, field);
    } else {
      key = WindowFieldKeys(pages, WindowOfField(field));
      if (key == PlainKey(Key::Enter)) {  // a choice was made: show it
        PageFrame(pages);
        MoveField(pages, field, 0);
        continue;
      }
    }
    if (key == ExtendedKey(Key::Up)) {
      MoveField(pages, field, -1);
    } else if (key == ExtendedKey(Key::Down) || key == PlainKey(Key::Enter)) {
      MoveField(pages, field, +1);
    } else if (key == ExtendedKey(Key::F10)) {
      quit = true;
    } else if (key == PlainKey(Key::Esc)) {
      ShowGarmentPage(pages, PageStart::SameField);
    } else if (RunPageService(pages, key)) {
      ShowGarmentPage(pages, PageStart::SameField);
    } else if (key.Extended) {
      Beep(pages.Screen);  // F7 to F9: the field opens again as it was
    }
  }
}

Keystroke WindowFieldKeys(Pages& pages, WindowKind kind) {
  for (;;) {
    const Keystroke key = ReadKeystroke(pages.Screen);
    if (key == ExtendedKey(Key::Up) || key == ExtendedKey(Key::Down) ||
        key == ExtendedKey(Key::F10)) {
      return key;
    }
    if (key.Extended) {
      if (RunPageService(pages, key)) {
        MainLoop(pages, PageLoop::RedrawOnly);
      } else {
        Beep(pages.Screen);
      }
    } else if (key.Char == Key::Enter) {
      return OpenSelectionWindow(pages, kind);
    } else if (key.Char == Key::Esc) {
      Beep(pages.Screen);
    }
    // Nothing can be typed on a window field: other plain keys are silent.
  }
}

}  // namespace purlane
