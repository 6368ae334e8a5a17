#pragma once
// The framed lists of the window fields and the picture chooser.

#include <cstdint>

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

// Draws and runs the window and applies the choice. Returns plain Enter after
// a choice, plain Esc after leaving without one; a nested window or prompt
// passes back the key that closed it.
Keystroke OpenSelectionWindow(Pages& pages, WindowKind kind);

}  // namespace purlane
