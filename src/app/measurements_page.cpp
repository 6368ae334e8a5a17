#include "app/measurements_page.h"

#include <array>

#include "app/services.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

constexpr int kMeasurementFields = 12;
constexpr std::int16_t kFirstMeasurementLabel = 50;
// F1, F5, F6, the arrows and Esc.
constexpr std::array<int, 5> kMeasurementsPageKeys = {1, 5, 6, 8, 9};

}  // namespace

void ShowMeasurementsPage(Pages& pages, bool first) {
  ClearPageLists(pages);
  pages.ActivePage = kMeasurementsPage;
  for (int slot = 1; slot <= kMeasurementFields; ++slot) {
    pages.FieldLabelList[slot] = static_cast<std::int16_t>(kFirstMeasurementLabel + slot - 1);
  }
  for (int entry : kMeasurementsPageKeys) pages.LegalKeyFlags[entry] = true;
  PageFrame(pages);
  if (first) pages.MeasurementsField = 1;
  MoveField(pages, pages.MeasurementsField, 0, kMeasurementsPage);
}

void MeasurementsPage(Pages& pages) {
  ShowMeasurementsPage(pages, true);
  int& field = pages.MeasurementsField;
  for (;;) {
    // F2, F3, F4 and F10 are not exits here: the editor beeps at them.
    const Keystroke key = NumberField(pages, MeasurementOfField(pages.Data.Sizes, field),
                                      kValueColumn, FirstFieldRow(kMeasurementFields) + field - 1,
                                      kMeasurementsPageExits, kEnterAndEsc);
    if (!key.Extended) {
      if (key.Char == Key::Esc) return;
      MoveField(pages, field, +1, kMeasurementsPage);  // Enter
      continue;
    }
    switch (key.Char) {
      case Key::Up: MoveField(pages, field, -1, kMeasurementsPage); break;
      case Key::Down: MoveField(pages, field, +1, kMeasurementsPage); break;
      case Key::F1:
        ShowHelp(pages);
        ShowMeasurementsPage(pages, false);
        break;
      case Key::F5:
        SaveMeasurements(pages);
        ShowMeasurementsPage(pages, false);
        break;
      case Key::F6:
        RecallMeasurements(pages);
        ShowMeasurementsPage(pages, false);
        break;
      default: Beep(pages.Screen); break;  // not an exit of the editor: cannot come
    }
  }
}

}  // namespace purlane
