#pragma once
// A text with a fixed capacity: assigning a longer value keeps only its first
// Capacity characters, so a record can never hold more than its field allows.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/outcome.h"

namespace purlane {

template <std::size_t Capacity>
class Text {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  Text() = default;
  Text(std::string_view value) { Assign(value); }  // NOLINT: implicit by design
  Text& operator=(std::string_view value) {
    Assign(value);
    return *this;
  }

  const std::string& str() const { return value_; }
  operator const std::string&() const { return value_; }  // NOLINT
  std::string_view view() const { return value_; }
  std::size_t size() const { return value_.size(); }
  bool empty() const { return value_.empty(); }
  char operator[](std::size_t i) const { return value_[i]; }

  friend bool operator==(const Text& a, std::string_view b) { return a.value_ == b; }
  friend bool operator==(const Text& a, const Text& b) { return a.value_ == b.value_; }

 private:
  void Assign(std::string_view value) { value_.assign(value.substr(0, Capacity)); }
  std::string value_;
};

// A text with A to Z lowered, for words read in any case.
inline std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A text without the blanks around it; a file's text may name more kinds of blank.
inline std::string_view Trimmed(std::string_view text, std::string_view blanks = " ") {
  const std::size_t start = text.find_first_not_of(blanks);
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(blanks);
  return text.substr(start, end - start + 1);
}

// The text with its first letter a capital, as a sentence begins.
inline std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// What a knitter typed, quoted in a message: "\"40 sts\"".
inline std::string Quoted(std::string_view text) { return "\"" + Printable(Trimmed(text)) + "\""; }

// The capacity of a record's text field, as in CapacityOf(&GarmentInfo::Yarn).
template <typename Record, std::size_t Capacity>
constexpr std::size_t CapacityOf(Text<Capacity> Record::*) {
  return Capacity;
}

}  // namespace purlane
