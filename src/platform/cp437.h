#pragma once
// Code page 437, the PC character set, as Unicode.

#include <string>
#include <string_view>

namespace purlane {

// The Unicode character shown for a code page 437 byte. 0 shows as a blank;
// 1 to 31 and 127 are the PC's glyphs (faces, suits, arrows, the house).
char32_t Cp437ToUnicode(unsigned char code);

// The code page 437 byte of a Unicode character, or -1 when it has none.
// Printable ASCII maps to itself.
int UnicodeToCp437(char32_t character);

// A UTF-8 text (a message, what another program said) in the console's
// characters: each character as its code page 437 byte, '?' for one that has
// none and for bytes that are no character.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace purlane
