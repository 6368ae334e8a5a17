#pragma once
// The key loop of the Garment Information page, the hub of the program.

#include <cstdint>

#include "app/pages.h"
#include "app/selection_window.h"

namespace purlane {

// Run draws the page at its first field and runs it until F10; RedrawOnly
// draws the page again for whoever has drawn over it, and returns.
enum class PageLoop : std::uint8_t { Run, RedrawOnly };
void MainLoop(Pages& pages, PageLoop mode);

// Keys while a window field is current; returns the key the main loop acts on.
Keystroke WindowFieldKeys(Pages& pages, WindowKind kind);

// The window a window field (Size to Destination) opens.
WindowKind WindowOfField(GarmentField field);

}  // namespace purlane
