#include "garment/measurement_file.h"

#include <cstdio>
#include <optional>
#include <string>

#include "garment/measurement_table.h"
#include "garment/plain_decimal.h"

namespace purlane {
namespace {

constexpr char kEndOfFileMark = 26;

// Blanks, tabs and line ends; any other control byte belongs to a number and
// makes it no number, so a file of NULs or escapes is not read as zeros.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string LargestStored() {
  char largest[32];
  std::snprintf(largest, sizeof largest, "%.3f", kLargestStoredMeasurement);
  return largest;
}

}  // namespace

// A chest of 34 becomes "34.000"; twelve such fields and eleven blanks make 83 characters.
std::string FormatMeasurements(const Measurements& sizes) {
  std::string text;
  for (int slot = 1; slot <= kMeasurementCount; ++slot) {
    // -0 would be written with a sign the reader refuses.
    const Real shown = sizes.*MeasurementInSlot(slot).Field + 0.0;
    // The first call only measures, so a number wider than six columns is not cut; the extra
    // character is room for the NUL, removed again below.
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
  for (int slot = 1; slot <= kMeasurementCount; ++slot) {
    const MeasurementRow& stored = MeasurementInSlot(slot);
    const Real value = sizes.*stored.Field;
    // "!(x >= 0)" also catches a NaN.
    if (!(value >= 0) || !(value <= kLargestStoredMeasurement)) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%g", value);
      return Outcome::Failure("the " + std::string(stored.FileWords) + " (" + shown +
                              ") cannot be kept in a measurement file, which holds 0 to " +
                              LargestStored() + ".");
    }
  }
  return Outcome::Success();
}

OutcomeOf<Measurements> ParseMeasurements(std::string_view text, const Measurements& current) {
  Measurements read = current;
  std::size_t at = 0;
  bool ended = false;
  int numbers = 0;
  for (int slot = 1; slot <= kMeasurementCount; ++slot) {
    Real& field = read.*MeasurementInSlot(slot).Field;
    while (!ended && at < text.size() && (IsSeparator(text[at]) || text[at] == kEndOfFileMark)) {
      if (text[at] == kEndOfFileMark) ended = true;
      ++at;
    }
    if (ended || at >= text.size()) {
      field = 0;
      continue;
    }
    std::size_t start = at;
    while (at < text.size() && !IsSeparator(text[at]) && text[at] != kEndOfFileMark) ++at;
    ++numbers;
    std::string_view token = text.substr(start, at - start);
    const std::optional<Real> value = ReadPlainDecimal(token);
    if (!value)
      return Outcome::Failure("number " + std::to_string(slot) + " is not a plain decimal number");
    // What no save could write back is no measurement file's number.
    if (*value > kLargestStoredMeasurement)
      return Outcome::Failure("number " + std::to_string(slot) + " is larger than " +
                              LargestStored() + ", the most a measurement file holds");
    field = *value;
  }
  // Recalling an empty file would wipe every measurement for nothing.
  if (numbers == 0) return Outcome::Failure("it is not a measurement file: it holds no number");
  return read;
}

OutcomeOf<Measurements> LoadMeasurementFile(Files& files, const std::string& path,
                                            const Measurements& current, LengthUnit unit) {
  OutcomeOf<std::string> text = files.Read(path, kMeasurementFileLimit);
  if (!text) return text.Status();
  OutcomeOf<Measurements> read = ParseMeasurements(text.Value(), current);
  if (!read)
    return Outcome::Failure("Cannot read " + Printable(path) + ": " + read.Message() + ".");
  // Converts just the twelve values read from the file; ShoulderWidth came from the current
  // measurements and must not be converted.
  for (const MeasurementRow& row : kMeasurementTable)
    read.Value().*row.Field = ToInches(read.Value().*row.Field, unit);
  return read;
}

Outcome SaveMeasurementFile(Files& files, const std::string& path, const Measurements& sizes) {
  // Checked before Files is called, so a refused value leaves the destination alone.
  if (Outcome storable = CheckStorable(sizes); !storable)
    return Outcome::Failure("Cannot write " + Printable(path) + ": " + storable.Message());
  const std::string text = FormatMeasurements(sizes);
  return files.Write(path, [&text](std::ostream& out) { out << text; });
}

}  // namespace purlane
