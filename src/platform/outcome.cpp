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
      escape(bytes);
    } else {
      shown += bytes;
    }
    name.remove_prefix(length);
  }
  return shown;
}

std::string ReasonOf(int error) { return std::string(std::strerror(error)) + "."; }

}  // namespace purlane
