#pragma once
// The services the page loops call on F1 to F6 (F12, the knit-along, is in
// knit_along.h). Each returns to its page, which draws itself again.

#include "app/page_context.h"
#include "platform/console.h"

namespace purlane {

// F1: the help pages.
void ShowHelp(PageContext& context);

// F2: the Current Measurements page, until Esc.
void MeasurementsPage(PageContext& context);

// F3: the picture chooser, open over the Garment Information page, which
// `redraw` draws again after each picture; returns the key that closed it
// (plain Esc).
Keystroke ShowGarmentPictures(PageContext& context, const RedrawPage& redraw);

// F4: writes the instructions to OutputFile or the printer.
void InstructionWriter(PageContext& context);

// F5, F6: the measurements to and from a file named in a prompt; return the
// key that closed the prompt (plain Enter or Esc).
Keystroke SaveMeasurements(PageContext& context);
Keystroke RecallMeasurements(PageContext& context);

}  // namespace purlane
