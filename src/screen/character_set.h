#pragma once
// A set of key codes 0 to 143, eighteen bytes of bits: which characters a field
// accepts and which keys end editing. Codes from 144 up are never members.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/console.h"

namespace purlane {

class CharacterSet {
 public:
  static constexpr int kCodes = 144;

  constexpr CharacterSet() = default;
  constexpr CharacterSet(std::initializer_list<unsigned char> codes) {
    for (unsigned char code : codes) Add(code);
  }
  static constexpr CharacterSet Range(unsigned char first, unsigned char last) {
    CharacterSet set;
    set.AddRange(first, last);
    return set;
  }

  constexpr CharacterSet& Add(unsigned char code) {
    if (code < kCodes)
      bytes_[code / 8] = static_cast<std::uint8_t>(bytes_[code / 8] | (1u << (code % 8)));
    return *this;
  }
  constexpr CharacterSet& AddRange(unsigned char first, unsigned char last) {
    for (int code = first; code <= last; ++code) Add(static_cast<unsigned char>(code));
    return *this;
  }
  constexpr bool Contains(unsigned char code) const {
    return code < kCodes && (bytes_[code / 8] >> (code % 8) & 1u) != 0;
  }

 private:
  std::array<std::uint8_t, kCodes / 8> bytes_{};
};

// The sets the program edits with.
inline constexpr CharacterSet kPrintableSet = CharacterSet::Range(32, 126);
inline constexpr CharacterSet kDateSet = CharacterSet::Range('0', '9').Add('/');
inline constexpr CharacterSet kNumberSet = CharacterSet::Range('0', '9').Add('.');
// No drive, path or wild-card characters.
inline constexpr CharacterSet kFileNameSet = CharacterSet{32, 33, 45, 46, 125, 126}
                                                 .AddRange(35, 41)
                                                 .AddRange(48, 57)
                                                 .AddRange(64, 90)
                                                 .AddRange(96, 123);
inline constexpr CharacterSet kGarmentPageExits =
    CharacterSet::Range(Key::F1, Key::F10).Add(Key::F12).Add(Key::Up).Add(Key::Down);
inline constexpr CharacterSet kMeasurementsPageExits{Key::F1, Key::F5, Key::F6, Key::Up, Key::Down};
inline constexpr CharacterSet kNoExtendedExits{};
inline constexpr CharacterSet kEnterAndEsc{Key::Enter, Key::Esc};

}  // namespace purlane
