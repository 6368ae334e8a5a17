/*
 * Asks for a file name in a framed one-line window. LineEditor works on a copy of the name, and
 * the loop decides by the ending key whether that copy is stored, dropped or edited afresh.
 */
#include "screen/prompt_window.h"

#include <string>

#include "screen/character_set.h"
#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

constexpr int kPromptRow = 12;
constexpr int kFieldWidth = static_cast<int>(kFileNameCapacity);

void ToCapitals(FileName& name) {
  std::string text = name.str();
  for (char& c : text) {
    // Only ASCII letters change; other bytes pass through as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  name = text;
}

}  // namespace

PromptGeometry PromptGeometryOf(std::string_view prompt) {
  const int length = static_cast<int>(prompt.size());
  // A prompt of 11 characters with the 12-column field gives left (80 - 24) / 2 = 28 and right 53;
  // the prompt starts at 30 and the field fills 41 to 52.
  const int left = (kScreenColumns - (length + kFieldWidth + 1)) / 2;
  return {left, kScreenColumns + 1 - left, left + 2, left + 2 + length};
}

void DrawPromptBox(Console& console, std::string_view prompt) {
  const PromptGeometry at = PromptGeometryOf(prompt);
  SelectColours(console, ColourScheme::WindowText);
  DrawBox(console, at.Left, kPromptRow - 1, at.Right, kPromptRow + 1, Frame::Single);
  console.MoveTo(at.PromptColumn, kPromptRow);
  console.Write(prompt);
}

Keystroke PromptWindow(Console& console, std::string_view prompt, FileName& name) {
  const PromptGeometry at = PromptGeometryOf(prompt);
  DrawPromptBox(console, prompt);
  Keystroke key;
  for (;;) {
    std::string text = name.str();
    key = LineEditor(console, text, kFieldWidth, at.FieldColumn, kPromptRow, kFileNameSet,
                     kNoExtendedExits, kEnterAndEsc);
    if (key.Extended) {  // only Up and Down end the editor here: what was typed goes
      Beep(console);
      continue;
    }
    if (key.Char == Key::Enter) {
      // LineEditor strips trailing blanks, so a field of blanks counts as empty too. Enter is
      // still returned.
      if (text.empty()) {
        Beep(console);
      } else {
        name = text;  // cut to the name's capacity
      }
    }
    break;
  }
  ToCapitals(name);
  return key;
}

}  // namespace purlane
