#pragma once
// The services the page loops call on F1 to F6. Each returns to the loop, which
// redraws its page.

#include "app/pages.h"

namespace purlane {

// F1: the help pages.
void ShowHelp(Pages& pages);

// F2: the Current Measurements page, until Esc.
void MeasurementsPage(Pages& pages);

// F3: the picture chooser; returns the key that closed it (plain Esc).
Keystroke ShowGarmentPictures(Pages& pages);

// F4: writes the instructions to OutputFile or the printer.
void InstructionWriter(Pages& pages);

// F5, F6: the measurements to and from a file named in a prompt; return the
// key that closed the prompt (plain Enter or Esc).
Keystroke SaveMeasurements(Pages& pages);
Keystroke RecallMeasurements(Pages& pages);

}  // namespace purlane
