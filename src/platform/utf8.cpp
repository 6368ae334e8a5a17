/*
 * Decodes the UTF-8 character at the front of a byte view and turns code points back into bytes.
 * DecodeUtf8 takes the length from the lead byte, then checks the following bytes one by one. No
 * state is kept between calls, so a caller steps through text by the returned length.
 */
#include "platform/utf8.h"

namespace purlane {
namespace {

bool Between(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

}  // namespace

Utf8 DecodeUtf8(std::string_view input) {
  const auto lead = static_cast<unsigned char>(input[0]);
  if (lead < 0x80) return {Utf8::Complete, lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  // The second byte's range, which rules out overlong forms and surrogates.
  unsigned char low = 0x80, high = 0xBF;
  if (Between(lead, 0xC2, 0xDF)) {
    length = 2, code = lead & 0x1Fu;
  } else if (Between(lead, 0xE0, 0xEF)) {
    length = 3, code = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (Between(lead, 0xF0, 0xF4)) {
    length = 4, code = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Utf8::Invalid, 0, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // The bytes present are checked before the end is noticed: E2 82 is Incomplete, but E0 80 is
    // already Invalid. Length is 0 here, so a loop that advances by it stands still until more
    // bytes arrive.
    if (i >= input.size()) return {Utf8::Incomplete, 0, 0};
    const auto next = static_cast<unsigned char>(input[i]);
    // The offending byte is not counted: E2 82 41 gives length 2, so decoding can resume at 41.
    if (!Between(next, i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) return {Utf8::Invalid, 0, i};
    // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = (code << 6) | (next & 0x3Fu);
  }
  return {Utf8::Complete, code, length};
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string EncodeUtf8(char32_t code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

}  // namespace purlane
