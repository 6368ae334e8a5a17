/*
 * Translates between code page 437 bytes and Unicode through two tables, with printable ASCII
 * passed straight through. The reverse direction searches the forward mapping, so an edit to a
 * table changes both directions at once.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>

#include "platform/utf8.h"

namespace purlane {
namespace {

// Bytes 0-31 and 127-255; 32-126 are ASCII.
constexpr std::array<char32_t, 32> kLow = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// The index is the byte less 127: 128 finds Ç at index 1, and 255 finds the no-break space at
// index 128, the last.
constexpr std::array<char32_t, 129> kHigh = {
    U'⌂', U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',     U'ê', U'ë', U'è', U'ï', U'î', U'ì',
    U'Ä', U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',     U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£',
    U'¥', U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',     U'ª', U'º', U'¿', U'⌐', U'¬', U'½',
    U'¼', U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',     U'╡', U'╢', U'╖', U'╕', U'╣', U'║',
    U'╗', U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',     U'─', U'┼', U'╞', U'╟', U'╚', U'╔',
    U'╩', U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',     U'╙', U'╘', U'╒', U'╓', U'╫', U'╪',
    U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',     U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',
    U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',     U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷',
    U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

}  // namespace

char32_t Cp437ToUnicode(unsigned char code) {
  if (code < 32) return kLow[code];
  if (code < 127) return code;
  return kHigh[code - 127u];
}

// The result is never 0: a blank is answered as 32 before the search, which starts at 1.
int UnicodeToCp437(char32_t character) {
  if (character >= 32 && character < 127) return static_cast<int>(character);
  for (int code = 1; code < 256; ++code) {
    if (code >= 32 && code < 127) continue;
    if (Cp437ToUnicode(static_cast<unsigned char>(code)) == character) return code;
  }
  return -1;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  while (!utf8.empty()) {
    const Utf8 character = DecodeUtf8(utf8);
    const int code = character.state == Utf8::Complete ? UnicodeToCp437(character.code) : -1;
    shown += code >= 0 ? static_cast<char>(code) : '?';
    // Moves on by at least one byte, so that a decoded length of 0 cannot keep the loop from
    // ending.
    utf8.remove_prefix(std::max<std::size_t>(1, character.length));
  }
  return shown;
}

}  // namespace purlane
