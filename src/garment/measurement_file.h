#pragma once
// Measurement files: the twelve visible measurements as text, in file order
// (Chest, ChestEase, ArmholeDepth, BackShoulderWidth, ShoulderSlope,
// BackNeckWidth, PlacketWidth, BodyToUnderarm, WristCircumference,
// SleeveUnderarmCircumference, SleeveToUnderarm, SleeveCap). ShoulderWidth is
// never stored, so reading leaves it as it was.

#include <cstddef>
#include <string>
#include <string_view>

#include "garment/records.h"

namespace purlane {

// Bigger files are refused unread: a written file holds 83 characters.
inline constexpr std::size_t kMeasurementFileLimit = 64 * 1024;

// Each number with three decimals, right-aligned in six, single blanks between,
// no line end.
std::string FormatMeasurements(const Measurements& sizes);

// Numbers are runs of characters above the blank; code 26 or the end ends the
// data and a number not there reads as 0; anything after the twelfth number is
// ignored. A number is plain decimal digits with at most one point: signs,
// exponents, hex, "nan" and "inf" are refused. On failure `sizes` is untouched
// and `error` says which number was wrong.
bool ParseMeasurements(std::string_view text, Measurements& sizes, std::string& error);

// Reads and checks the whole file before storing anything. A file that is not
// there gives "The file <path> does not exist." and sets *missing; every other
// failure names the file and the reason.
bool LoadMeasurementFile(const std::string& path, Measurements& sizes, std::string& error,
                         bool* missing = nullptr);

// Replaces the file whole, or leaves the old one as it was.
bool SaveMeasurementFile(const std::string& path, const Measurements& sizes, std::string& error);

}  // namespace purlane
