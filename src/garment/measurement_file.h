#pragma once
// Measurement files: the twelve visible measurements as text, in the order of
// their file slots (garment/measurement_table.h). ShoulderWidth is never
// stored, so reading leaves it as it was.

#include <cstddef>
#include <string>
#include <string_view>

#include "garment/records.h"
#include "garment/units.h"
#include "platform/files.h"
#include "platform/outcome.h"

namespace purlane {

// Bigger files are refused unread: a written file holds 83 characters.
inline constexpr std::size_t kMeasurementFileLimit = 64 * 1024;

// The largest measurement a file keeps exactly: nine digits before the point.
inline constexpr Real kLargestStoredMeasurement = 999999999.999;

// Each number with three decimals, right-aligned in six, single blanks between,
// no line end; a wide number takes its room whole.
std::string FormatMeasurements(const Measurements& sizes);

// Whether every measurement can be written and read back as the same three
// decimals: a plain number from 0 to kLargestStoredMeasurement (the reader takes
// no signs, exponents, "nan" or "inf"). The failure names the measurement.
Outcome CheckStorable(const Measurements& sizes);

// Numbers are separated by blanks, tabs and line ends; code 26 or the end ends
// the data and a number not there reads as 0; anything after the twelfth
// number is ignored. A number is plain decimal digits with at most one point:
// signs, exponents, hex, "nan", "inf" and control bytes are refused, and so are
// a number above kLargestStoredMeasurement and a text with no number at all. Gives `current` with
// the twelve read into it, or says what was wrong.
OutcomeOf<Measurements> ParseMeasurements(std::string_view text, const Measurements& current);

// Reads and checks the whole file before anything is stored: a regular file
// of at most kMeasurementFileLimit bytes. A file that is not there gives "The
// file <path> does not exist."; every other failure names the file and the
// reason. A file in centimetres has the same layout.
OutcomeOf<Measurements> LoadMeasurementFile(Files& files, const std::string& path,
                                            const Measurements& current,
                                            LengthUnit unit = LengthUnit::Inch);

// Replaces the file whole, or leaves the old one as it was; measurements the
// format cannot hold are refused before anything is written.
Outcome SaveMeasurementFile(Files& files, const std::string& path, const Measurements& sizes);

}  // namespace purlane
