#pragma once
// The garment being designed and its measurements: one of each for the run,
// held in a Session that main creates and passes by reference.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "garment/text.h"

namespace purlane {

using Real = double;  // every table value is a multiple of 1/8, held exactly

enum class BodyStyle : std::uint8_t { DroppedShoulder = 0, SetInSleeves = 1, Raglan = 2 };
enum class NeckStyle : std::uint8_t { CrewNeck = 0, UNeck = 1, VNeck = 2, PlacketNeck = 3 };

// Every style, in code order.
inline constexpr std::array kBodyStyles{BodyStyle::DroppedShoulder, BodyStyle::SetInSleeves,
                                        BodyStyle::Raglan};
inline constexpr std::array kNeckStyles{NeckStyle::CrewNeck, NeckStyle::UNeck, NeckStyle::VNeck,
                                        NeckStyle::PlacketNeck};

// A file name as the pages keep it: no drive, no folder, always in capitals.
inline constexpr std::size_t kFileNameCapacity = 12;
using FileName = Text<kFileNameCapacity>;

// A gauge or measurement is typed in five columns, two decimals shown.
inline constexpr int kNumberWidth = 5;

inline constexpr std::string_view kPrinterDestination = "PRINTER";
inline constexpr std::string_view kCustomSizeCode = "***";

struct GarmentInfo {
  Text<40> GarmentName;
  Text<40> Designer;
  Text<8> GarmentDate;
  Text<40> Yarn;
  Text<3> MainTension;
  Text<3> RibTension;
  Real StitchGauge = 0;
  Real RowGauge = 0;
  Text<3> SizeCode;  // "M40", "W 8", "C 2" or "***"
  // Qualified: inside the record the bare names are the fields.
  purlane::BodyStyle BodyStyle = purlane::BodyStyle::DroppedShoulder;
  purlane::NeckStyle NeckStyle = purlane::NeckStyle::CrewNeck;
  FileName OutputFile;  // "PRINTER" or a file name
};

// The thirteen lengths in inches, in the order of the size tables.
struct Measurements {
  Real Chest = 0;
  Real ChestEase = 0;
  Real BackShoulderWidth = 0;
  Real ShoulderWidth = 0;  // one shoulder; never shown, typed or saved
  Real BackNeckWidth = 0;
  Real PlacketWidth = 0;
  Real BodyToUnderarm = 0;
  Real ArmholeDepth = 0;
  Real ShoulderSlope = 0;
  Real WristCircumference = 0;
  Real SleeveUnderarmCircumference = 0;
  Real SleeveToUnderarm = 0;
  Real SleeveCap = 0;
};

}  // namespace purlane
