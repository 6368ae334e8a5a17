#include "pattern/numbers.h"

#include <cmath>
#include <cstdio>

namespace purlane {

namespace {

// printf's fixed-point form of a real, as long as the number needs.
std::string Fixed(Real value, int decimals, int width) {
  const int length = std::snprintf(nullptr, 0, "%*.*f", width, decimals, value);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), ' ');
  std::snprintf(text.data(), text.size() + 1, "%*.*f", width, decimals, value);
  return text;
}

// Rounded in floating point, never through an integer that a large value
// would overflow; adding 0 turns a rounded -0 into 0. Beyond 1e13 a real
// holds no decimals worth rounding, and a hundred times it may not fit.
std::string Decimals(Real value, int decimals, int width) {
  const Real scale = decimals == 1 ? 10.0 : 100.0;
  const Real rounded = std::fabs(value) < 1e13 ? std::round(value * scale) / scale + 0.0 : value;
  return Fixed(rounded, decimals, width);
}

// The number with at most `decimals` decimals, no trailing zeros.
std::string Trimmed(double value, int decimals) {
  const double scale = decimals == 1 ? 10 : 100;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale);
  std::string figure = text;
  if (figure.find('.') != std::string::npos) {
    while (figure.back() == '0') figure.pop_back();
    if (figure.back() == '.') figure.pop_back();
  }
  if (figure == "-0") figure = "0";
  return figure;
}

}  // namespace

std::string Number(int value) { return std::to_string(value); }

std::string InWidth(int value, int width) {
  std::string digits = Number(value);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string Hundredths(Real value, int width) { return Decimals(value, 2, width); }

std::string LengthFigure(Real inches, LengthUnit unit, int width) {
  if (unit == LengthUnit::Inch) return Hundredths(inches, width);
  return Decimals(FromInches(inches, unit), 1, width);
}

std::string LengthText(Real inches, LengthUnit unit) {
  return LengthFigure(inches, unit) + " " +
         std::string(unit == LengthUnit::Inch ? UnitName(unit) : UnitSymbol(unit));
}

std::string InchText(double inches) { return Trimmed(inches, 2) + " in"; }

std::string FigureText(double inches, LengthUnit unit) {
  if (unit == LengthUnit::Inch) return InchText(inches);
  return Trimmed(FromInches(inches, unit), 1) + " " + std::string(UnitSymbol(unit));
}

std::string CentimetreText(double inches) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f cm", FromInches(inches, LengthUnit::Centimetre));
  return text;
}

std::string GaugeText(Real gauge) { return Fixed(gauge, 3, 6); }

std::optional<int> TensionNumber(std::string_view tension) {
  constexpr std::size_t kDigits = 4;
  int number = 0;
  std::size_t i = 0;
  while (i < tension.size() && i < kDigits && tension[i] >= '0' && tension[i] <= '9') {
    number = number * 10 + (tension[i] - '0');
    ++i;
  }
  if (i == 0) return std::nullopt;
  return number;
}

}  // namespace purlane
