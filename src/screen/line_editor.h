#pragma once
// Editing one line of text in place on the screen. The caller says what may be
// typed and which keys end editing; the key that ended it comes back so the
// caller decides what it means.

#include <string>
#include <string_view>

#include "platform/console.h"
#include "screen/character_set.h"

namespace purlane {

// The longest text the editor works on; insert mode can grow a text up to it.
inline constexpr std::size_t kEditorCapacity = 40;

// Edits `text` in a field `width` columns wide at column x of row y, shown in
// Reverse. Returns the key that ended editing; `text` then has no trailing
// blanks, and the field is left on the screen in Reverse.
Keystroke LineEditor(Console& console, std::string& text, int width, int x, int y,
                     const CharacterSet& accepted, const CharacterSet& extendedExits,
                     const CharacterSet& exits);

// The text at (x, y), blanks after it up to `width` columns, then the cursor to
// (cursorX, cursorY).
void RedrawField(Console& console, std::string_view text, int width, int cursorX, int cursorY,
                 int x, int y);

// Flips insert mode and shows it as an "I" in column 80 of the row (a blank
// when it goes off); the cursor stays where it was.
void ToggleInsert(Console& console, bool& insert, int row);

}  // namespace purlane
