#pragma once
// UTF-8, as terminals, fonts and windows hand it over.

#include <cstddef>
#include <string>
#include <string_view>

namespace purlane {

// What is known of a UTF-8 character at the start of a non-empty `input`.
struct Utf8 {
  enum { Complete, Incomplete, Invalid } state;
  char32_t code = 0;
  std::size_t length = 0;  // for Invalid: the bytes that belong to no character
};

// Overlong forms, surrogates and values past U+10FFFF are invalid.
Utf8 DecodeUtf8(std::string_view input);

// The bytes of one character.
std::string EncodeUtf8(char32_t code);

// Appends the UTF-8 bytes of `code` to `out`.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace purlane
