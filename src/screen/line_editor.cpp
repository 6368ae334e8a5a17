/*
 * Runs the edit loop for one screen field, changing the caller's string key by key and repainting
 * after each change. An extended key is tried as an editing command first and against
 * extendedExits last; a plain key is tried against accepted, then as Backspace, then against
 * exits, so a key in both sets is typed. Position and insert mode are locals of LineEditor, so
 * each call starts at the first column with insert off. Repainting relies on Reverse staying
 * selected, which is why ToggleInsert selects it again.
 */
#include "screen/line_editor.h"

#include <algorithm>

#include "screen/colours.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

// A 40-character text in a field at column 41 puts the position after its end
// one column past the screen; the cursor waits in the last column instead.
void PlaceCursor(Console& console, int column, int row) {
  console.MoveTo(std::min(column, kScreenColumns), row);
}

std::size_t LengthWithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

void RedrawField(Console& console, std::string_view text, int width, int cursorX, int cursorY,
                 int x, int y) {
  console.MoveTo(x, y);
  // A negative width cast to size_t would ask for an enormous run of blanks; 0 adds none.
  console.Write(PadRight(text, static_cast<std::size_t>(std::max(width, 0))));
  PlaceCursor(console, cursorX, cursorY);
}

void ToggleInsert(Console& console, bool& insert, int row) {
  const int column = console.CursorColumn();
  const int cursorRow = console.CursorRow();
  console.MoveTo(kScreenColumns, row);
  SelectColours(console, ColourScheme::NormalText);
  // The flag still holds the old mode here, so true means the mark is being erased.
  console.Write(insert ? " " : "I");
  SelectColours(console, ColourScheme::Reverse);
  insert = !insert;
  console.MoveTo(column, cursorRow);
}

Keystroke LineEditor(Console& console, std::string& text, int width, int x, int y,
                     const CharacterSet& accepted, const CharacterSet& extendedExits,
                     const CharacterSet& exits) {
  if (text.size() > kEditorCapacity) text.resize(kEditorCapacity);
  int pos = 1;  // 1-based; the cursor is always at column x + pos - 1
  bool insert = false;
  bool done = false;
  Keystroke key;
  auto index = [&pos] { return static_cast<std::size_t>(pos - 1); };
  auto redrawAtPos = [&] { RedrawField(console, text, width, x + pos - 1, y, x, y); };

  SelectColours(console, ColourScheme::Reverse);
  RedrawField(console, text, width, x, y, x, y);
  while (!done) {
    key = ReadKeystroke(console);
    const unsigned char c = key.Char;
    if (key.Extended) {
      if (c == Key::Left) {
        if (pos > 1) {
          --pos;
          PlaceCursor(console, x + pos - 1, y);
        } else {
          Beep(console);
        }
      } else if (c == Key::Right) {
        // Right may go past the end of the text but stops at pos == width. Typing in the last
        // column still moves pos to width + 1, where further characters are refused.
        if (pos < width) {
          ++pos;
          PlaceCursor(console, x + pos - 1, y);
        } else {
          Beep(console);
        }
      } else if (c == Key::Up || c == Key::Down) {
        // These two end editing whatever extendedExits holds, so each caller must be ready to get
        // them back.
        done = true;
      } else if (c == Key::Home) {
        pos = 1;
        PlaceCursor(console, x, y);
      } else if (c == Key::End) {
        // Trailing blanks do not count: "AB" followed by two blanks puts pos at 3.
        pos = static_cast<int>(LengthWithoutTrailingBlanks(text)) + 1;
        PlaceCursor(console, x + pos - 1, y);
      } else if (c == Key::CtrlEnd) {
        if (index() < text.size()) text.resize(index());
        redrawAtPos();
      } else if (c == Key::Ins) {
        ToggleInsert(console, insert, y);
      } else if (c == Key::Del) {
        if (index() < text.size()) text.erase(index(), 1);
        redrawAtPos();
      } else if (extendedExits.Contains(c)) {
        done = true;
      } else {
        Beep(console);
      }
      continue;
    }
    if (accepted.Contains(c)) {
      if (pos > width) {
        Beep(console);
        continue;
      }
      const char typed = static_cast<char>(c);
      if (insert) {
        // After Right, pos can lie beyond the text, and inserting there would throw. With "AB" and
        // pos 5 the index 4 is cut to 2, so the character lands right after B.
        text.insert(std::min(index(), text.size()), 1, typed);
        // A full text of 40 grows to 41 for a moment, then loses its last character.
        if (text.size() > kEditorCapacity) text.pop_back();
      } else if (index() < text.size()) {
        text[index()] = typed;
      } else {
        text.push_back(typed);  // past the end: appended right after the text
      }
      ++pos;
      redrawAtPos();
    } else if (c == Key::Backspace) {
      if (pos > 1) {
        // Stepping back first makes index() name the character left of the old cursor; beyond the
        // text just the cursor moves.
        --pos;
        if (index() < text.size()) text.erase(index(), 1);
        redrawAtPos();
      } else {
        Beep(console);
      }
    } else if (exits.Contains(c)) {
      done = true;
    } else {
      Beep(console);
    }
  }
  // Forcing the flag on makes the toggle take its erasing path, so the mark goes whichever mode
  // editing ended in.
  insert = true;
  ToggleInsert(console, insert, y);
  text.resize(LengthWithoutTrailingBlanks(text));
  return key;
}

}  // namespace purlane
