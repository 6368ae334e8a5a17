#pragma once
// Asking for a file name: a one-line framed window in the middle of the screen,
// a prompt and a 12-column field holding the current name.

#include <cstddef>
#include <string_view>

#include "garment/records.h"
#include "platform/console.h"

namespace purlane {

// Where the window of a prompt text stands.
struct PromptGeometry {
  int Left;  // frame, rows 11 to 13
  int Right;
  int PromptColumn;  // row 12
  int FieldColumn;   // 12 columns wide
};
PromptGeometry PromptGeometryOf(std::string_view prompt);

// The frame and the prompt text, in WindowText.
void DrawPromptBox(Console& console, std::string_view prompt);

// Enter with a name stores it, cut to 12 characters; Enter on an emptied field
// beeps and keeps the name; Esc keeps it too. Up and Down beep and start again
// from the stored name. However the prompt ends, the name comes back in
// capitals. Returns plain Enter or Esc; the window stays on the screen.
Keystroke PromptWindow(Console& console, std::string_view prompt, FileName& name);

}  // namespace purlane
