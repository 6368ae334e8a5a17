#include "garment/measurement_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace purlane {
namespace {

// One measurement of the file, with its name for a message.
struct StoredMeasurement {
  Real Measurements::*Field;
  const char* Name;
};

// File order differs from the record's order.
constexpr std::array<StoredMeasurement, 12> kFileOrder = {{
    {&Measurements::Chest, "chest"},
    {&Measurements::ChestEase, "chest ease"},
    {&Measurements::ArmholeDepth, "armhole depth"},
    {&Measurements::BackShoulderWidth, "back shoulder width"},
    {&Measurements::ShoulderSlope, "shoulder slope"},
    {&Measurements::BackNeckWidth, "back neck width"},
    {&Measurements::PlacketWidth, "placket width"},
    {&Measurements::BodyToUnderarm, "body to underarm"},
    {&Measurements::WristCircumference, "wrist"},
    {&Measurements::SleeveUnderarmCircumference, "sleeve underarm"},
    {&Measurements::SleeveToUnderarm, "sleeve to underarm"},
    {&Measurements::SleeveCap, "sleeve cap"},
}};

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
  std::string text;
  for (const StoredMeasurement& stored : kFileOrder) {
    // -0 would be written with a sign the reader refuses.
    const Real shown = sizes.*stored.Field + 0.0;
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
  for (const StoredMeasurement& stored : kFileOrder) {
    const Real value = sizes.*stored.Field;
    // "!(x >= 0)" also catches a NaN.
    if (!(value >= 0) || !(value <= kLargestStoredMeasurement)) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%g", value);
      char largest[32];
      std::snprintf(largest, sizeof largest, "%.3f", kLargestStoredMeasurement);
      return Outcome::Failure(std::string("the ") + stored.Name + " (" + shown +
                              ") cannot be kept in a measurement file, which holds 0 to " +
                              largest + ".");
    }
  }
  return Outcome::Success();
}

OutcomeOf<Measurements> ParseMeasurements(std::string_view text, const Measurements& current) {
  Measurements read = current;
  std::size_t at = 0;
  bool ended = false;
  for (std::size_t n = 0; n < kFileOrder.size(); ++n) {
    Real& field = read.*kFileOrder[n].Field;
    while (!ended && at < text.size() && static_cast<unsigned char>(text[at]) <= 32) {
      if (text[at] == kEndOfFileMark) ended = true;
      ++at;
    }
    if (ended || at >= text.size()) {
      field = 0;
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
    field = value;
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
