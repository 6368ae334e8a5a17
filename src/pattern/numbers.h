#pragma once
// Numbers as the program writes them for a knitter: plain integers, inches to
// two decimals, gauges, and the tension dial's leading number. The document,
// the pages and the checks' messages all write through these.

#include <optional>
#include <string>
#include <string_view>

#include "garment/records.h"
#include "garment/units.h"

namespace purlane {

// An integer written plainly: its digits, with a leading "-" when negative.
std::string Number(int value);
// Right-aligned in `width` columns; a longer number is written whole.
std::string InWidth(int value, int width);

// Two decimals, halves away from zero, right-aligned in `width` columns: the
// inches of the document and the numbers of the pages. Any value, however
// large, is written whole.
std::string Hundredths(Real value, int width = 0);
// A length in inches written in the unit: inches as Hundredths writes them,
// centimetres (and millimetres) to one decimal, as a knitter measures in them.
std::string LengthFigure(Real inches, LengthUnit unit, int width = 0);
// A length in the design's unit as a sentence names it: "2.73 inches",
// "6.9 cm".
std::string LengthText(Real inches, LengthUnit unit);
// A length as a picture's figure reads: inches with two decimals at most,
// "21 in", "21.5 in", "21.25 in"; centimetres with one decimal at most,
// "54 cm", "54.6 cm".
std::string InchText(double inches);
std::string FigureText(double inches, LengthUnit unit);
// Centimetres always with their decimal, as a true-size drawing checks its
// figures: "54.0 cm".
std::string CentimetreText(double inches);
// A gauge: three decimals in six columns, 5.5 gives " 5.500".
std::string GaugeText(Real gauge);

// The leading whole number of a tension dial setting ("7.5" reads 7), or none
// when it begins with no digit. Only the first four digits count.
std::optional<int> TensionNumber(std::string_view tension);

}  // namespace purlane
