#pragma once
// Seamly2D individual measurements (.vit): an XML file of named body
// measurements in mm, cm or inches. Purlane reads the twelve measurements it
// knows a name for and writes all twelve back in the same names.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "garment/measurement_table.h"
#include "garment/records.h"
#include "platform/files.h"
#include "platform/outcome.h"

namespace purlane {

// A written file is about 1.5 KB; a person's full set of measurements a few
// tens of KB. Bigger files are refused unread.
inline constexpr std::size_t kVitFileLimit = 1024 * 1024;

// The name each measurement has in a .vit file. A body measurement has the
// format's own name; what is a choice of the garment (the ease, the placket,
// the body length, the cap) is a custom measurement, whose name starts "@".
struct VitName {
  Real Measurements::*Field;
  std::string_view Name;
  std::string_view FullName;  // for a custom measurement, what Seamly2D shows
};
inline constexpr std::array<VitName, kMeasurementCount> kVitNames{{
    {&Measurements::Chest, "bust_circ", {}},
    {&Measurements::ChestEase, "@chest_ease", "Chest ease (added to the chest)"},
    {&Measurements::BackShoulderWidth, "shoulder_tip_to_shoulder_tip_b", {}},
    {&Measurements::BackNeckWidth, "neck_width", {}},
    {&Measurements::PlacketWidth, "@placket_width", "Placket width"},
    {&Measurements::BodyToUnderarm, "@body_to_underarm", "Body to underarm, without rib"},
    {&Measurements::ArmholeDepth, "armscye_length", {}},
    {&Measurements::ShoulderSlope, "shoulder_slope_neck_side_length", {}},
    {&Measurements::WristCircumference, "arm_wrist_circ", {}},
    {&Measurements::SleeveUnderarmCircumference, "arm_upper_circ", {}},
    {&Measurements::SleeveToUnderarm, "arm_armpit_to_wrist", {}},
    {&Measurements::SleeveCap, "@sleeve_cap", "Sleeve cap height"},
}};

// The name of a measurement of kMeasurementTable.
constexpr const VitName& VitNameOf(Real Measurements::*field) {
  for (const VitName& known : kVitNames)
    if (known.Field == field) return known;
  return kVitNames.at(kVitNames.size());  // out of range
}

namespace vit_name_checks {
constexpr bool EachMeasurementNamedOnce() {
  for (const MeasurementRow& row : kMeasurementTable) {
    int named = 0;
    for (const VitName& known : kVitNames) named += known.Field == row.Field;
    if (named != 1) return false;
  }
  return true;
}
static_assert(EachMeasurementNamedOnce());
}  // namespace vit_name_checks

// A .vit file holds the body; a sweater is knitted larger. The chest has its
// own ease, the chest ease, among the garment's measurements; the arm's two
// circumferences get theirs here: 2 in, the top of the close fit in the Craft
// Yarn Council's ease chart for knitted garments, which lets the arm move in
// the sleeve and the hand go through the cuff.
struct VitEase {
  Real UpperArm = 2;  // added to arm_upper_circ for the sleeve's underarm
  Real Wrist = 2;     // added to arm_wrist_circ for the cuff
};

// The circumferences that take an ease, by their name in the file.
struct EasedCircumference {
  Real Measurements::*Field;
  Real VitEase::*Ease;
  std::string_view Name;
};
inline constexpr std::array<EasedCircumference, 2> kEasedCircumferences{{
    {&Measurements::SleeveUnderarmCircumference, &VitEase::UpperArm, "arm_upper_circ"},
    {&Measurements::WristCircumference, &VitEase::Wrist, "arm_wrist_circ"},
}};

namespace vit_name_checks {
constexpr bool EachEasedCircumferenceIsNamed() {
  for (const EasedCircumference& eased : kEasedCircumferences)
    if (VitNameOf(eased.Field).Name != eased.Name) return false;
  return true;
}
static_assert(EachEasedCircumferenceIsNamed());
}  // namespace vit_name_checks

struct VitMeasurements {
  Measurements Sizes;  // `current` with every measurement found read into it
  // The FileWords of those not found, and of those given as 0, which is how
  // Seamly2D's tape writes a measurement not taken (the ease excepted).
  std::vector<std::string_view> Missing;
};

// Only the measurements Purlane reads must be plain numbers (a formula is
// refused); the others are not looked at. No DTD, no entities, no network.
// The arm's circumferences read get their ease.
OutcomeOf<VitMeasurements> ParseVit(std::string_view text, const Measurements& current,
                                    const VitEase& ease = {});

// Reads a regular file of at most kVitFileLimit bytes; failures name the file.
OutcomeOf<VitMeasurements> LoadVitFile(Files& files, const std::string& path,
                                       const Measurements& current, const VitEase& ease = {});

// Version 0.3.3, in inches, every value written so it reads back the same:
// the arm's circumferences without their ease, as the body measures.
OutcomeOf<std::string> FormatVit(const Measurements& sizes, const VitEase& ease = {});

// Replaces the file whole, or leaves the old one as it was.
Outcome SaveVitFile(Files& files, const std::string& path, const Measurements& sizes,
                    const VitEase& ease = {});

}  // namespace purlane
