#pragma once
// The framed lists of the window fields and the picture chooser.

#include <cstdint>
#include <functional>
#include <span>

#include "app/page_context.h"
#include "app/screen_text.h"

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

// The items a kind of window lists, top to bottom.
std::span<const ScreenItem> ItemsOf(WindowKind kind);

// Where a window stands: its frame, and the row of item 1 (the others follow).
struct WindowGeometry {
  int Left, Top, Right, Bottom;
  int ItemColumn;
};
WindowGeometry WindowGeometryOf(std::span<const ScreenItem> items);

// An open window: what it lists and the highlighted item, from 1.
struct WindowList {
  std::span<const ScreenItem> Items;
  int Selection = 1;
};
WindowList WindowListOf(WindowKind kind);

// Steps the selection by delta (-1, 0, +1) with wrap-around and draws the
// whole window again, the cursor on the highlighted item.
void DrawSelectionWindow(Console& console, WindowList& window, int delta);

// Draws and runs a window that closes on Enter, and applies the choice.
// Returns plain Enter after a choice, plain Esc after leaving without one; a
// nested window or prompt passes back the key that closed it.
Keystroke OpenSelectionWindow(PageContext& context, WindowKind kind);

// Enter on the highlighted item of a window that stays open.
using StayingChoice = std::function<void(PageContext& context, ScreenItem chosen)>;

// Runs a window that Enter never closes (the picture chooser): Enter calls
// `choose` with the highlighted item, then `redraw` draws the page beneath
// again and the window is drawn on it, the same item highlighted. Only Esc
// leaves; returns plain Esc.
Keystroke RunStayingWindow(PageContext& context, WindowKind kind, const StayingChoice& choose,
                           const RedrawPage& redraw);

}  // namespace purlane
