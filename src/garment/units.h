#pragma once
// Lengths and gauges in the knitter's units. The program works in inches and
// stitches or rows per inch; what comes in centimetres or millimetres is
// turned into those here, and what goes out in them is turned back here too.

#include <optional>
#include <string>
#include <string_view>

#include "garment/records.h"
#include "platform/outcome.h"

namespace purlane {

enum class LengthUnit { Millimetre, Centimetre, Inch };

inline constexpr Real kMillimetresPerInch = 25.4;

Real PerInch(LengthUnit unit);  // how many of the unit make an inch
inline Real ToInches(Real length, LengthUnit unit) { return length / PerInch(unit); }
inline Real FromInches(Real inches, LengthUnit unit) { return inches * PerInch(unit); }

// "mm", "cm", "in", "inch", "inches" (any case).
std::optional<LengthUnit> ReadUnit(std::string_view word);
// "mm", "cm", "in".
std::string_view UnitSymbol(LengthUnit unit);
// "millimetres", "centimetres", "inches".
std::string_view UnitName(LengthUnit unit);

// A plain number and its unit, with or without a blank between: "10cm",
// "13.3 cm", "4in". In inches.
std::optional<Real> ReadLength(std::string_view text);

// A gauge per inch as the page takes it ("7", "6.5"), or per a length:
// "30/10cm", "30/4in", "30/100mm". Stitches or rows per inch, unrounded.
std::optional<Real> ReadGauge(std::string_view text);

// What a swatch measured: "40 sts = 13.3 cm, 60 rows = 15.4 cm" (either part
// alone, in either order, lengths in mm, cm or in). Per inch, unrounded.
struct SwatchGauge {
  std::optional<Real> Stitches, Rows;
};
OutcomeOf<SwatchGauge> ReadSwatch(std::string_view text);

// "7.64 stitches and 9.90 rows per inch (30.08 and 38.96 per 10 cm)".
std::string SwatchText(const SwatchGauge& gauge);

}  // namespace purlane
