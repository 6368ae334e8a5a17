#pragma once
// The key loop of the Garment Information page, the hub of the program.

#include "app/pages.h"
#include "app/selection_window.h"

namespace purlane {

// With run: draws the page at field 1 and runs it until F10. Without: only
// redraws the page, for whoever has drawn over it.
void MainLoop(Pages& pages, bool run);

// Keys while a window field is current; returns the key the main loop acts on.
Keystroke WindowFieldKeys(Pages& pages, WindowKind kind);

// The window a window field (9 to 12) opens.
WindowKind WindowOfField(int field);

}  // namespace purlane
