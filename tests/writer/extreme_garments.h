#pragma once
// Garments with one figure pushed to an extreme, for the tests that write whole
// documents from them, in the sanitized build and in the release build.

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "garment/sizes.h"
#include "pattern/knittable.h"
#include "support/sessions.h"
#include "writer/instructions.h"

namespace purlane::extremes {

inline Session Garment(BodyStyle body, NeckStyle neck) {
  return testing::StandardSession(testing::SizeTableOf("M40"), body, neck);
}

// Written unchecked, as the extremes are refused by MakeDesign.
inline std::string Document(const Session& s) {
  std::ostringstream out;
  WriteDocument(out, testing::DesignOfAny(s));
  return out.str();
}

// Each of the thirteen measurements and both gauges in turn at each value:
// F4 refuses every one of them, and the document, written all the same, is
// written to its end.
inline void ExpectEveryFigureAtEachValueWritten(BodyStyle body, NeckStyle neck,
                                                std::initializer_list<Real> values) {
  static constexpr Real Measurements::*kMeasurements[] = {
      &Measurements::Chest,
      &Measurements::ChestEase,
      &Measurements::BackShoulderWidth,
      &Measurements::ShoulderWidth,
      &Measurements::BackNeckWidth,
      &Measurements::PlacketWidth,
      &Measurements::BodyToUnderarm,
      &Measurements::ArmholeDepth,
      &Measurements::ShoulderSlope,
      &Measurements::WristCircumference,
      &Measurements::SleeveUnderarmCircumference,
      &Measurements::SleeveToUnderarm,
      &Measurements::SleeveCap,
  };
  static constexpr Real GarmentInfo::*kGauges[] = {&GarmentInfo::StitchGauge,
                                                   &GarmentInfo::RowGauge};
  for (const Real value : values) {
    SCOPED_TRACE(value);
    for (const auto field : kMeasurements) {
      Session s = Garment(body, neck);
      s.Sizes.*field = value;
      EXPECT_FALSE(CheckKnittable(s.Garment, s.Sizes));
      EXPECT_NE(Document(s).find("and hide tails."), std::string::npos);
    }
    for (const auto gauge : kGauges) {
      Session s = Garment(body, neck);
      s.Garment.*gauge = value;
      EXPECT_FALSE(CheckKnittable(s.Garment, s.Sizes));
      EXPECT_NE(Document(s).find("and hide tails."), std::string::npos);
    }
  }
}

}  // namespace purlane::extremes
