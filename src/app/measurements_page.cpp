/*
 * Runs the page on which the measurements are edited in place, straight in the session's Sizes.
 * MeasurementsPage loops: NumberField edits the current line, the consequences of a change are
 * settled, and the key that ended editing then moves the line, calls a service or leaves. MoveLine
 * redraws all labels and values, so it also shows a value that changed on another line.
 */
#include "app/measurements_page.h"

#include "app/number_field.h"
#include "app/services.h"
#include "garment/measurement_table.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

int RowOfLine(int line) { return FirstFieldRow(kMeasurementCount) + line - 1; }

}  // namespace

void ShowMeasurementsPage(const PageContext& context, MeasurementsPageState& page) {
  PageFrame(context, Page::CurrentMeasurements);
  MoveLine(context, page, 0);
}

void MoveLine(const PageContext& context, MeasurementsPageState& page, int delta) {
  Console& console = context.Screen;
  // Steps page.Line before the drawing; the cursor is placed last, because each label and value
  // moves it.
  StepPageLine(console, Page::CurrentMeasurements, page.Line, delta, kMeasurementCount);
  for (int line = 1; line <= kMeasurementCount; ++line)
    DrawLabel(console, RowOfLine(line), MeasurementOnLine(line).Label, ColourScheme::LabelText);
  SelectColours(console, ColourScheme::Reverse);
  for (int line = 1; line <= kMeasurementCount; ++line) {
    const Real value = context.Data.Sizes.*MeasurementOnLine(line).Field;
    DrawValue(console, RowOfLine(line), NumberText(value), ColourScheme::ValueText);
  }
  console.MoveTo(kValueColumn, RowOfLine(page.Line));
}

void MeasurementsPage(PageContext& context) {
  MeasurementsPageState page;
  ShowMeasurementsPage(context, page);
  for (;;) {
    // F2, F3, F4 and F10 are not exits here: the editor beeps at them.
    Real Measurements::*field = MeasurementOnLine(page.Line).Field;
    const NumberEdit edit = NumberField(context.Screen, context.Data.Sizes.*field, kValueColumn,
                                        RowOfLine(page.Line), kMeasurementsPageExits, kEnterAndEsc);
    // Settled before the key is looked at, so Esc leaves the page but does not undo the edit.
    // Changed tells of typing: a visit that merely rounds the value does not make the size custom.
    if (edit.Changed) {
      context.Data.Garment.SizeCode = kCustomSizeCode;
      if (SetsTheShoulder(field)) SetShoulderFromBack(context.Data.Sizes);
    }
    const Keystroke key = edit.Key;
    if (!key.Extended) {
      if (key.Char == Key::Esc) return;
      MoveLine(context, page, +1);  // Enter
      continue;
    }
    switch (key.Char) {
      case Key::Up: MoveLine(context, page, -1); break;
      case Key::Down: MoveLine(context, page, +1); break;
      // The services draw over the page, so it is shown whole again, on the same line.
      case Key::F1:
        ShowHelp(context);
        ShowMeasurementsPage(context, page);
        break;
      case Key::F5:
        SaveMeasurements(context);
        ShowMeasurementsPage(context, page);
        break;
      case Key::F6:
        RecallMeasurements(context);
        ShowMeasurementsPage(context, page);
        break;
      default: Beep(context.Screen); break;  // not an exit of the editor: cannot come
    }
  }
}

}  // namespace purlane
