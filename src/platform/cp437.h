#pragma once
// Code page 437, the PC character set, as Unicode.

namespace purlane {

// The Unicode character shown for a code page 437 byte. 0 shows as a blank;
// 1 to 31 and 127 are the PC's glyphs (faces, suits, arrows, the house).
char32_t Cp437ToUnicode(unsigned char code);

// The code page 437 byte of a Unicode character, or -1 when it has none.
// Printable ASCII maps to itself.
int UnicodeToCp437(char32_t character);

}  // namespace purlane
