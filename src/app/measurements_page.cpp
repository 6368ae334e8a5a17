#include "app/measurements_page.h"

#include "app/services.h"
#include "screen/primitives.h"

namespace purlane {

void ShowMeasurementsPage(Pages& pages, PageStart start) {
  SetPageLists(pages, Page::CurrentMeasurements);
  PageFrame(pages);
  if (start == PageStart::FirstField) pages.MeasurementsField = MeasurementField::Chest;
  MoveField(pages, pages.MeasurementsField, 0);
}

void MeasurementsPage(Pages& pages) {
  ShowMeasurementsPage(pages, PageStart::FirstField);
  MeasurementField& field = pages.MeasurementsField;
  for (;;) {
    // F2, F3, F4 and F10 are not exits here: the editor beeps at them.
    const Keystroke key =
        NumberField(pages, MeasurementOfField(pages.Data.Sizes, field), kValueColumn,
                    FirstFieldRow(kMeasurementFields) + static_cast<int>(field) - 1,
                    kMeasurementsPageExits, kEnterAndEsc);
    if (!key.Extended) {
      if (key.Char == Key::Esc) return;
      MoveField(pages, field, +1);  // Enter
      continue;
    }
    switch (key.Char) {
      case Key::Up: MoveField(pages, field, -1); break;
      case Key::Down: MoveField(pages, field, +1); break;
      case Key::F1:
        ShowHelp(pages);
        ShowMeasurementsPage(pages, PageStart::SameField);
        break;
      case Key::F5:
        SaveMeasurements(pages);
        ShowMeasurementsPage(pages, PageStart::SameField);
        break;
      case Key::F6:
        RecallMeasurements(pages);
        ShowMeasurementsPage(pages, PageStart::SameField);
        break;
      default: Beep(pages.Screen); break;  // not an exit of the editor: cannot come
    }
  }
}

}  // namespace purlane
