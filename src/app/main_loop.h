#pragma once
// The key loop of the Garment Information page, the hub of the program.

#include "app/garment_page.h"
#include "app/selection_window.h"

namespace purlane {

// Draws the page at its first field and runs it until F10.
void MainLoop(PageContext& context, GarmentPageState& page);

// Keys while a window field is current; returns the key the main loop acts on.
Keystroke WindowFieldKeys(PageContext& context, GarmentPageState& page, WindowKind kind);

// The window a window field (Size to Destination) opens.
WindowKind WindowOfField(GarmentField field);

}  // namespace purlane
