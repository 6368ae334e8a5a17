/*
 * Turns names, errno values, waits and outside text into wording fit for a message; the two
 * functions that walk UTF-8 take at least one byte at each step, so they end on malformed input
 * too.
 */
#include "platform/outcome.h"

#include <algorithm>
#include <cstring>

#include "platform/utf8.h"

namespace purlane {

std::string Printable(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(name.size());
  auto escape = [&shown](std::string_view bytes) {
    for (unsigned char byte : bytes) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  };
  while (!name.empty()) {
    const Utf8 character = DecodeUtf8(name);
    const std::size_t length = std::max<std::size_t>(1, character.length);
    const std::string_view bytes = name.substr(0, length);
    const char32_t code = character.code;
    if (character.state != Utf8::Complete) {
      // Not UTF-8: a lone byte from 0x80 may be a control (0x9b starts a
      // sequence) to a terminal of eight-bit characters.
      escape(bytes);
    } else if (code == '\n') {
      shown += "\\n";
    } else if (code == '\t') {
      shown += "\\t";
    } else if (code == '\r') {
      shown += "\\r";
    } else if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) {
      // A control above 0x7f takes two bytes in UTF-8 and both are escaped: U+009B comes out as
      // \xc2\x9b.
      escape(bytes);
    } else {
      shown += bytes;
    }
    name.remove_prefix(length);
  }
  return shown;
}

std::string ReasonOf(int error) { return std::string(std::strerror(error)) + "."; }

std::string SecondsText(long long milliseconds) {
  // Adding 999 before the division rounds up, so 1001 ms gives 2 seconds; the floor of 1 keeps a
  // wait of 0 ms from reading as "0 seconds".
  const long long seconds = std::max<long long>(1, (milliseconds + 999) / 1000);
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// An invalid sequence counts as one character and is copied as it is; escaping is left to
// Printable.
std::string CutToCharacters(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t count = 0; count < characters && at < text.size(); ++count) {
    const Utf8 character = DecodeUtf8(text.substr(at));
    // An unfinished character at the end is not one.
    if (character.state == Utf8::Incomplete) break;
    at += std::max<std::size_t>(1, character.length);
  }
  return std::string(text.substr(0, at));
}

}  // namespace purlane
