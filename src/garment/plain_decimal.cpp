/*
 * Checks each character first and converts afterwards, so that forms from_chars would accept, such
 * as "-1" or "inf", never reach it.
 */
#include "garment/plain_decimal.h"

#include <charconv>
#include <cmath>

namespace purlane {

std::optional<Real> ReadPlainDecimal(std::string_view text) {
  // Only blanks are skipped; a leading tab is refused by the loop below.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  int points = 0;
  bool digits = false;
  for (char c : text) {
    if (c == '.') {
      ++points;
    } else if (c >= '0' && c <= '9') {
      digits = true;
    } else {
      return std::nullopt;
    }
  }
  // A digit is required, so ".5" is read as 0.5 while "." alone is refused.
  if (points > 1 || !digits) return std::nullopt;
  // from_chars does not depend on the locale the terminal may have set.
  Real value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace purlane
