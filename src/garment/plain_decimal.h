#pragma once
// The one reader of the numbers a knitter types or a measurement file holds.

#include <optional>
#include <string_view>

#include "garment/records.h"

namespace purlane {

// Leading blanks, then digits with at most one point, and nothing else: no
// sign, exponent, hex, "nan" or "inf", no blank after. Read the same whatever
// the locale. Anything else, and a number too large for a Real, is not a
// number; each caller decides what that means.
std::optional<Real> ReadPlainDecimal(std::string_view text);

}  // namespace purlane
