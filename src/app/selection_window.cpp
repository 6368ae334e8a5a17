#include "app/selection_window.h"

#include "app/not_yet.h"

namespace purlane {

// Esc: the page is redrawn and nothing has changed.
Keystroke OpenSelectionWindow(Pages& pages, WindowKind) {
  NotAvailableYet(pages, "Choosing from a window is not available yet.");
  return {false, Key::Esc};
}

}  // namespace purlane
