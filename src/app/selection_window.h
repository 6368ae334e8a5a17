#pragma once
// The framed lists of the window fields and the picture chooser.

#include <cstdint>
#include <functional>

#include "app/pages.h"

namespace purlane {

enum class WindowKind : std::uint8_t {
  BodyStyleWindow = 0,
  NeckStyleWindow = 1,
  SizeCategoryWindow = 2,
  DestinationWindow = 3,
  PictureChooser = 4,
  ChildSizesWindow = 5,
  MenSizesWindow = 6,
  WomenSizesWindow = 7,
};

// Where a window stands: its frame, and the row of item 1 (the others follow).
struct WindowGeometry {
  int Left, Top, Right, Bottom;
  int ItemColumn;
};
WindowGeometry WindowGeometryOf(const Pages& pages);

// Draws and runs the window and applies the choice. Returns plain Enter after
// a choice, plain Esc after leaving without one; a nested window or prompt
// passes back the key that closed it.
Keystroke OpenSelectionWindow(Pages& pages, WindowKind kind);

// Puts the kind's items in the page's window list and draws the window. The
// selection starts again at 1, except that a window that stays open (the
// picture chooser) keeps it when drawn again at SameItem.
enum class WindowStart : std::uint8_t { FirstItem, SameItem };
void LoadWindowItems(Pages& pages, WindowKind kind, WindowStart start, int& selection);

// Steps the selection by delta (-1, 0, +1) with wrap-around and draws the
// whole window again, the cursor on the highlighted item.
void DrawSelectionWindow(Pages& pages, int& selection, int delta);

// Enter on the highlighted item of a window that stays open.
using StayingChoice = std::function<void(Pages& pages, ScreenItem chosen)>;

// Runs a window that Enter never closes: Enter calls `choose` with the
// highlighted item, then the Garment Information page and the window are drawn
// again, the same item highlighted. Only Esc leaves; returns plain Esc.
Keystroke RunStayingWindow(Pages& pages, WindowKind kind, const StayingChoice& choose);

}  // namespace purlane
