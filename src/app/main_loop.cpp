#include "app/main_loop.h"

#include <string>

#include "app/services.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

constexpr int kTextFieldWidth = 32;
constexpr int kDateWidth = 8;
constexpr int kTensionWidth = 3;

int RowOfField(int field) { return FirstFieldRow(kGarmentFields) + field - 1; }

// The field is edited as a copy and written back cut to its capacity, whatever
// key ended editing.
template <std::size_t N>
Keystroke EditText(Pages& pages, Text<N>& value, int width, int field,
                   const CharacterSet& accepted) {
  std::string text = value.str();
  const Keystroke key = LineEditor(pages.Screen, text, width, kValueColumn, RowOfField(field),
                                   accepted, kGarmentPageExits, kEnterAndEsc);
  value = text;
  return key;
}

Keystroke EditGarmentField(Pages& pages, int field) {
  GarmentInfo& g = pages.Data.Garment;
  switch (field) {
    case 1: return EditText(pages, g.GarmentName, kTextFieldWidth, field, kPrintableSet);
    case 2: return EditText(pages, g.Designer, kTextFieldWidth, field, kPrintableSet);
    case 3: return EditText(pages, g.GarmentDate, kDateWidth, field, kDateSet);
    case 4: return EditText(pages, g.Yarn, kTextFieldWidth, field, kPrintableSet);
    case 5: return EditText(pages, g.MainTension, kTensionWidth, field, kNumberSet);
    case 6: return EditText(pages, g.RibTension, kTensionWidth, field, kNumberSet);
    case 7:
      return NumberField(pages, g.StitchGauge, kValueColumn, RowOfField(field), kGarmentPageExits,
                         kEnterAndEsc);
    default:
      return NumberField(pages, g.RowGauge, kValueColumn, RowOfField(field), kGarmentPageExits,
                         kEnterAndEsc);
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

bool Is(const Keystroke& key, bool extended, unsigned char code) {
  return key.Extended == extended && key.Char == code;
}

}  // namespace

WindowKind WindowOfField(int field) {
  switch (field) {
    case 9: return WindowKind::SizeCategoryWindow;
    case 10: return WindowKind::BodyStyleWindow;
    case 11: return WindowKind::NeckStyleWindow;
    default: return WindowKind::DestinationWindow;
  }
}

void MainLoop(Pages& pages, bool run) {
  ShowGarmentPage(pages, run);
  if (!run) return;
  bool quit = false;
  while (!quit) {
    Keystroke key{false, ' '};
    int& field = pages.CurrentField;
    if (field <= kEditFields) {
      key = EditGarmentField(pages, field);
    } else {
      key = WindowFieldKeys(pages, WindowOfField(field));
      if (Is(key, false, Key::Enter)) {  // a choice was made: show it
        PageFrame(pages);
        MoveField(pages, field, 0, kGarmentPage);
        continue;
      }
    }
    if (Is(key, true, Key::Up)) {
      MoveField(pages, field, -1, kGarmentPage);
    } else if (Is(key, true, Key::Down) || Is(key, false, Key::Enter)) {
      MoveField(pages, field, +1, kGarmentPage);
    } else if (Is(key, true, Key::F10)) {
      quit = true;
    } else if (Is(key, false, Key::Esc)) {
      ShowGarmentPage(pages, false);
    } else if (RunPageService(pages, key)) {
      ShowGarmentPage(pages, false);
    } else if (key.Extended) {
      Beep(pages.Screen);  // F7 to F9: the field opens again as it was
    }
  }
}

Keystroke WindowFieldKeys(Pages& pages, WindowKind kind) {
  for (;;) {
    const Keystroke key = ReadKeystroke(pages.Screen);
    if (Is(key, true, Key::Up) || Is(key, true, Key::Down) || Is(key, true, Key::F10)) return key;
    if (key.Extended) {
      if (RunPageService(pages, key)) {
        MainLoop(pages, false);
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
