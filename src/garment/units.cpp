#include "garment/units.h"

#include <cstdio>
#include <vector>

#include "garment/plain_decimal.h"
#include "garment/text.h"

namespace purlane {
namespace {

// The number at the start of a text and what follows it, blanks dropped.
std::pair<std::optional<Real>, std::string_view> LeadingNumber(std::string_view text) {
  text = Trimmed(text);
  // A sign is not among these characters, so "-3 cm" gives an empty number and the rest "-3 cm",
  // while "13.3 cm" gives "13.3" and "cm".
  const std::size_t end = text.find_first_not_of("0123456789.");
  const std::string_view number = text.substr(0, end);
  const std::string_view rest = end == std::string_view::npos ? "" : text.substr(end);
  return {ReadPlainDecimal(number), Trimmed(rest)};
}

std::string Figure(Real value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

Real PerInch(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Millimetre: return kMillimetresPerInch;
    // 25.4 / 10 is 2.54 centimetres to the inch, so 10 cm becomes 10 / 2.54, about 3.94 inches.
    case LengthUnit::Centimetre: return kMillimetresPerInch / 10;
    case LengthUnit::Inch: break;
  }
  return 1;
}

std::optional<LengthUnit> ReadUnit(std::string_view word) {
  const std::string lower = Lower(word);
  if (lower == "mm") return LengthUnit::Millimetre;
  if (lower == "cm") return LengthUnit::Centimetre;
  if (lower == "in" || lower == "inch" || lower == "inches") return LengthUnit::Inch;
  return std::nullopt;
}

std::string_view UnitSymbol(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Millimetre: return "mm";
    case LengthUnit::Centimetre: return "cm";
    case LengthUnit::Inch: break;
  }
  return "in";
}

std::string_view UnitName(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Millimetre: return "millimetres";
    case LengthUnit::Centimetre: return "centimetres";
    case LengthUnit::Inch: break;
  }
  return "inches";
}

std::optional<Real> ReadLength(std::string_view text) {
  const auto [number, word] = LeadingNumber(text);
  const std::optional<LengthUnit> unit = ReadUnit(word);
  // A bare "10" fails here: the word after it is empty, and ReadUnit knows no such unit.
  if (!number || !unit) return std::nullopt;
  return ToInches(*number, *unit);
}

std::optional<Real> ReadGauge(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return ReadPlainDecimal(text);
  const std::optional<Real> count = ReadPlainDecimal(text.substr(0, slash));
  const std::optional<Real> over = ReadLength(text.substr(slash + 1));
  // A gauge over no length would be infinite.
  if (!count || !over || !(*over > 0)) return std::nullopt;
  // "30/10cm" is 30 over 3.937 inches, about 7.62 per inch.
  return *count / *over;
}

OutcomeOf<SwatchGauge> ReadSwatch(std::string_view text) {
  SwatchGauge gauge;
  std::vector<std::string_view> parts;
  // The test is <= so that an empty text, or one ending in a comma, still yields a last empty
  // part. That part then fails below for want of "=", so a gauge that is returned holds at least
  // one figure.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  for (std::string_view part : parts) {
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos)
      return Outcome::Failure(Quoted(part) + " has no \"=\" between the count and its length");
    const auto [count, word] = LeadingNumber(part.substr(0, equals));
    if (!count)
      return Outcome::Failure(Quoted(part.substr(0, equals)) + " does not start with a number");
    const std::string what = Lower(word);
    // Pointing at the field to fill lets one check for duplicates and one division serve stitches
    // and rows alike.
    std::optional<Real>* slot = nullptr;
    if (what == "sts" || what == "st" || what == "stitches" || what == "stitch")
      slot = &gauge.Stitches;
    else if (what == "rows" || what == "row")
      slot = &gauge.Rows;
    else
      return Outcome::Failure(Quoted(part.substr(0, equals)) + " counts neither sts nor rows");
    if (slot->has_value())
      return Outcome::Failure(std::string(slot == &gauge.Stitches ? "the stitches" : "the rows") +
                              " are given twice");
    const std::optional<Real> over = ReadLength(part.substr(equals + 1));
    if (!over)
      return Outcome::Failure(Quoted(part.substr(equals + 1)) + " is not a length in mm, cm or in");
    if (!(*over > 0)) return Outcome::Failure(Quoted(part.substr(equals + 1)) + " is no length");
    *slot = *count / *over;
  }
  return gauge;
}

std::string SwatchText(const SwatchGauge& gauge) {
  std::string inch, cm;
  const auto add = [&](const std::optional<Real>& value, const char* what) {
    if (!value) return;
    // Both strings grow together, so testing one tells whether either needs the "and".
    if (!inch.empty()) {
      inch += " and ";
      cm += " and ";
    }
    inch += Figure(*value) + " " + what;
    // Worked from the unrounded gauge: 60 rows in 15.4 cm show as 9.90 per inch and 38.96 per 10
    // cm, where the rounded 9.90 would give 38.98.
    cm += Figure(*value * ToInches(10, LengthUnit::Centimetre)) + " " + what;
  };
  add(gauge.Stitches, "stitches");
  add(gauge.Rows, "rows");
  return inch + " per inch (" + cm + " per 10 cm)";
}

}  // namespace purlane
