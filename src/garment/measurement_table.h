#pragma once
// The twelve measurements a knitter sees, types, saves and recalls, one row
// each: the page, the measurement file and the knittability check all read
// this table. ShoulderWidth is not among them; the body style works it out.

#include <array>
#include <cstddef>
#include <string_view>

#include "garment/records.h"

namespace purlane {

struct MeasurementRow {
  Real Measurements::*Field;
  std::string_view Label;  // on the Current Measurements page
  int PageLine;            // 1 to 12, top to bottom on that page
  int FileSlot;            // 1 to 12, the order of the measurement file
  bool MayBeNegative;      // only the ease
  std::string_view Words;  // what a refusal to write instructions calls it
  // What a measurement file's messages call it.
  std::string_view FileWords;
};

inline constexpr int kMeasurementCount = 12;

// In the record's order, which is also the page's.
inline constexpr std::array<MeasurementRow, kMeasurementCount> kMeasurementTable{{
    {&Measurements::Chest, "Chest (without ease):", 1, 1, false, "chest", "chest"},
    {&Measurements::ChestEase, "Chest Ease:", 2, 2, true, "chest ease", "chest ease"},
    {&Measurements::BackShoulderWidth, "Back Shoulder Width:", 3, 4, false, "back shoulder width",
     "back shoulder width"},
    {&Measurements::BackNeckWidth, "Back Neck Width:", 4, 6, false, "back neck width",
     "back neck width"},
    {&Measurements::PlacketWidth, "Placket Width:", 5, 7, false, "placket width", "placket width"},
    {&Measurements::BodyToUnderarm, "Body to Underarm (without rib):", 6, 8, false,
     "body to underarm", "body to underarm"},
    {&Measurements::ArmholeDepth, "Armhole Depth:", 7, 3, false, "armhole depth", "armhole depth"},
    {&Measurements::ShoulderSlope, "Shoulder Slope:", 8, 5, false, "shoulder slope",
     "shoulder slope"},
    {&Measurements::WristCircumference, "Wrist Circumference:", 9, 9, false, "wrist circumference",
     "wrist"},
    {&Measurements::SleeveUnderarmCircumference, "Sleeve Circumference at Underarm", 10, 10, false,
     "sleeve circumference at underarm", "sleeve underarm"},
    {&Measurements::SleeveToUnderarm, "Sleeve to Underarm (without rib)", 11, 11, false,
     "sleeve to underarm", "sleeve to underarm"},
    {&Measurements::SleeveCap, "Sleeve Cap:", 12, 12, false, "sleeve cap", "sleeve cap"},
}};

// The row on a line of the page, or in a slot of the file (1 to 12).
constexpr const MeasurementRow& MeasurementOnLine(int line) {
  for (const MeasurementRow& row : kMeasurementTable)
    if (row.PageLine == line) return row;
  return kMeasurementTable.at(static_cast<std::size_t>(kMeasurementCount));  // out of range
}
constexpr const MeasurementRow& MeasurementInSlot(int slot) {
  for (const MeasurementRow& row : kMeasurementTable)
    if (row.FileSlot == slot) return row;
  return kMeasurementTable.at(static_cast<std::size_t>(kMeasurementCount));  // out of range
}

namespace measurement_table_checks {
// Every line and every slot has exactly one measurement.
constexpr bool EachOnce(int MeasurementRow::*column) {
  for (int n = 1; n <= kMeasurementCount; ++n) {
    int found = 0;
    for (const MeasurementRow& row : kMeasurementTable) found += row.*column == n;
    if (found != 1) return false;
  }
  return true;
}
static_assert(EachOnce(&MeasurementRow::PageLine));
static_assert(EachOnce(&MeasurementRow::FileSlot));
}  // namespace measurement_table_checks

}  // namespace purlane
