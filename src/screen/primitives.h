#pragma once
// The small pieces every text screen is built from. Each draws on the console
// it is given and keeps nothing of its own.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "screen/colours.h"

namespace purlane {

// Box-drawing and arrow characters of code page 437.
namespace Glyph {
inline constexpr char TopLeft = '\xDA', TopRight = '\xBF', BottomLeft = '\xC0',
                      BottomRight = '\xD9', Horizontal = '\xC4', Vertical = '\xB3';
inline constexpr char DoubleTopLeft = '\xC9', DoubleTopRight = '\xBB', DoubleBottomLeft = '\xC8',
                      DoubleBottomRight = '\xBC', DoubleHorizontal = '\xCD',
                      DoubleVertical = '\xBA';
inline constexpr char ArrowUp = '\x18', ArrowDown = '\x19', ArrowRight = '\x1A', ArrowLeft = '\x1B';
}  // namespace Glyph

// Waits for one key; extended keys come with their scan code.
Keystroke ReadKeystroke(Console& console);

// A key as a page compares it: PlainKey(Key::Enter), ExtendedKey(Key::F1).
constexpr Keystroke PlainKey(unsigned char code) { return {false, code}; }
constexpr Keystroke ExtendedKey(unsigned char code) { return {true, code}; }

// The short tone for a key that means nothing where it was pressed: it holds
// the program for 62 ms, except while further keys are already waiting, and a
// burst of such keys beeps once.
void Beep(Console& console);

enum class Frame : std::uint8_t { Single, Double };

// A framed rectangle, cleared in the current colours, border cells included.
void DrawBox(Console& console, int x1, int y1, int x2, int y2, Frame frame);

// Where a text starts when centred on an 80-column row; an odd leftover
// column goes to the right.
int CentreColumn(std::string_view text);
void WriteCentred(Console& console, std::string_view text, int row);

// The text followed by blanks up to n characters; longer texts unchanged.
std::string PadRight(std::string_view text, std::size_t n);

// A message in a double box in the middle of the screen, a beep, then "Press
// any key to continue."; the box stays for the caller to redraw over. A message
// too wide for one row is wrapped at blanks over several. The message is
// UTF-8, shown in the console's characters.
void MessageBox(Console& console, std::string_view text);

// "Press any key to continue." at the bottom; the key is consumed.
void PressAnyKey(Console& console);

// Today as mm/dd/yy.
std::string DateText(const Clock& clock);

// Steps an index within 1..count with wrap-around; delta 0 leaves it.
void WrapStep(int& n, int delta, int count);

}  // namespace purlane
