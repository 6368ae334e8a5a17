#include "garment/measurement_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace purlane {
namespace {

// File order differs from the record's order.
std::array<Real*, 12> InFileOrder(Measurements& m) {
  return {&m.Chest,
          &m.ChestEase,
          &m.ArmholeDepth,
          &m.BackShoulderWidth,
          &m.ShoulderSlope,
          &m.BackNeckWidth,
          &m.PlacketWidth,
          &m.BodyToUnderarm,
          &m.WristCircumference,
          &m.SleeveUnderarmCircumference,
          &m.SleeveToUnderarm,
          &m.SleeveCap};
}

constexpr char kEndOfFileMark = 26;

bool IsPlainDecimal(std::string_view token) {
  int digits = 0;
  int points = 0;
  for (char c : token) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

}  // namespace

std::string FormatMeasurements(const Measurements& sizes) {
  Measurements copy = sizes;
  std::string text;
  for (Real* value : InFileOrder(copy)) {
    // -0 would be written with a sign the reader refuses.
    const Real shown = *value + 0.0;
    const int width = std::snprintf(nullptr, 0, "%6.3f", shown);
    if (width <= 0) continue;
    std::string field(static_cast<std::size_t>(width) + 1, '\0');
    std::snprintf(field.data(), field.size(), "%6.3f", shown);
    field.pop_back();
    if (!text.empty()) text += ' ';
    text += field;
  }
  return text;
}

Outcome CheckStorable(const Measurements& sizes) {
  static constexpr const char* kNames[] = {
      "chest",          "chest ease",      "armhole depth",      "back shoulder width",
      "shoulder slope", "back neck width", "placket width",      "body to underarm",
      "wrist",          "sleeve underarm", "sleeve to underarm", "sleeve cap"};
  Measurements copy = sizes;
  std::size_t n = 0;
  for (Real* value : InFileOrder(copy)) {
    // "!(x >= 0)" also catches a NaN.
    if (!(*value >= 0) || !(*value <= kLargestStoredMeasurement)) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%g", *value);
      return Outcome::Failure(std::string("the ") + kNames[n] + " (" + shown +
                              ") cannot be kept in a measurement file, which holds 0 to "
                              "999999999.999.");
    }
    ++n;
  }
  return Outcome::Success();
}

OutcomeOf<Measurements> ParseMeasurements(std::string_view text, const Measurements& current) {
  Measurements read = current;
  std::array<Real*, 12> fields = InFileOrder(read);
  std::size_t at = 0;
  bool ended = false;
  for (std::size_t n = 0; n < fields.size(); ++n) {
    while (!ended && at < text.size() && static_cast<unsigned char>(text[at]) <= 32) {
      if (text[at] == kEndOfFileMark) ended = true;
      ++at;
    }
    if (ended || at >= text.size()) {
      *fields[n] = 0;
      continue;
    }
    std::size_t start = at;
    while (at < text.size() && static_cast<unsigned char>(text[at]) > 32) ++at;
    std::string_view token = text.substr(start, at - start);
    double value = 0;
    auto [end, result] =
        std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::fixed);
    if (!IsPlainDecimal(token) || result != std::errc() || end != token.data() + token.size() ||
        !std::isfinite(value)) {
      return Outcome::Failure("number " + std::to_string(n + 1) + " is not a plain decimal number");
    }
    *fields[n] = value;
  }
  return read;
}

OutcomeOf<Measurements> LoadMeasurementFile(Files& files, const std::string& path,
                                            const Measurements& current) {
  OutcomeOf<std::string> text = files.Read(path, kMeasurementFileLimit);
  if (!text) return text.Status();
  OutcomeOf<Measurements> read = ParseMeasurements(text.Value(), current);
  if (!read)
    return Outcome::Failure("Cannot read " + Printable(path) + ": " + read.Message() + ".");
  return read;
}

Outcome SaveMeasurementFile(Files& files, const std::string& path, const Measurements& sizes) {
  if (Outcome storable = CheckStorable(sizes); !storable)
    return Outcome::Failure("Cannot write " + Printable(path) + ": " + storable.Message());
  const std::string text = FormatMeasurements(sizes);
  return files.Write(path, [&text](std::ostream& out) { out << text; });
}

}  // namespace purlane
