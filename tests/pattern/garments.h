#pragma once
// Garments for the calculation tests.

#include <string_view>

#include "garment/sizes.h"

namespace purlane::examples {

struct Garment {
  GarmentInfo info;
  Measurements sizes;
};

// A standard size with the body style chosen after it, as on the pages.
inline Garment StandardGarment(char letter, std::string_view item, BodyStyle body, NeckStyle neck,
                               Real stitchGauge, Real rowGauge) {
  Garment g;
  Real setInBack = 0;
  Real setInShoulder = 0;
  ApplyStandardSize(g.info, g.sizes, setInBack, setInShoulder, letter, item);
  ApplyBodyStyle(g.info, g.sizes, setInBack, setInShoulder, body);
  g.info.NeckStyle = neck;
  g.info.StitchGauge = stitchGauge;
  g.info.RowGauge = rowGauge;
  return g;
}

// A custom garment whose figures are easy to follow by hand: 2 stitches and
// 7 rows an inch, a 40-stitch body n[-20..20] and a 10-stitch back neck n[-5..5].
inline Garment PlainGarment(BodyStyle body, NeckStyle neck) {
  Garment g;
  g.info.SizeCode = "***";
  g.info.BodyStyle = body;
  g.info.NeckStyle = neck;
  g.info.StitchGauge = 2;
  g.info.RowGauge = 7;
  Measurements& m = g.sizes;
  m.Chest = 40;
  m.BackNeckWidth = 5;
  m.ShoulderWidth = 2.5;
  m.PlacketWidth = 1;
  m.BodyToUnderarm = 15;
  m.ArmholeDepth = 8.5;
  m.ShoulderSlope = 1;
  m.WristCircumference = 8;
  m.SleeveUnderarmCircumference = 15;
  m.SleeveToUnderarm = 17;
  m.SleeveCap = 5;
  return g;
}

}  // namespace purlane::examples
