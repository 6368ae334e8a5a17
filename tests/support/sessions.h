#pragma once
// The garments and sessions the tests start from.

#include <array>
#include <stdexcept>
#include <string_view>

#include "garment/sizes.h"
#include "pattern/calculate.h"
#include "pattern/session.h"

namespace purlane::testing {

// The bodies with a shoulder seam, whose shoulders and caps their own tests
// know; a raglan has tests of its own.
inline constexpr std::array kShoulderedBodies{BodyStyle::DroppedShoulder, BodyStyle::SetInSleeves};

// The standard size with this code, "M40" or "W 8".
inline const SizeTable& SizeTableOf(std::string_view code) {
  for (const SizeTable& table : kSizeTables) {
    if (table.Code == code) return table;
  }
  throw std::out_of_range("size code");
}

// A standard size set up as on the pages, the size first and the body style
// after it. The tensions are left empty.
inline Session StandardSession(const SizeTable& size, BodyStyle body, NeckStyle neck,
                               Real stitchGauge = 7.25, Real rowGauge = 9.5) {
  Session session;
  ApplyStandardSize(session, size.Code.front(), size.Code.substr(1));
  ApplyBodyStyle(session, body);
  session.Garment.NeckStyle = neck;
  session.Garment.StitchGauge = stitchGauge;
  session.Garment.RowGauge = rowGauge;
  return session;
}

// A standard garment at a gauge: a row of a test's table of garments.
struct StandardGarment {
  const char* Size;
  BodyStyle Body;
  NeckStyle Neck;
  Real Stitches, Rows;
};
inline Session SessionOf(const StandardGarment& g) {
  return StandardSession(SizeTableOf(g.Size), g.Body, g.Neck, g.Stitches, g.Rows);
}

// The session's garment with its figures calculated, unchecked, so that a
// test may also hand the writers figures no knittable garment has.
inline Design DesignOfAny(const Session& session) {
  return {session.Garment, session.Sizes, CalculatePattern(session.Garment, session.Sizes),
          session.BedNeedles, session.Units};
}

// A standard size's design, as the document writer gets it.
inline Design StandardDesign(const SizeTable& size, BodyStyle body, NeckStyle neck,
                             Real stitchGauge = 7.25, Real rowGauge = 9.5) {
  return DesignOfAny(StandardSession(size, body, neck, stitchGauge, rowGauge));
}

// A custom garment whose figures are easy to follow by hand: 2 stitches and
// 7 rows an inch, a 40-stitch body n[-20..20] and a 10-stitch back neck
// n[-5..5].
inline Session PlainSession(BodyStyle body, NeckStyle neck) {
  Session session;
  GarmentInfo& g = session.Garment;
  g.SizeCode = kCustomSizeCode;
  g.BodyStyle = body;
  g.NeckStyle = neck;
  g.StitchGauge = 2;
  g.RowGauge = 7;
  Measurements& m = session.Sizes;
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
  return session;
}

// Every field of the garment set, none at its capacity, as the page tests
// show it.
inline void SetKnownGarment(Session& session) {
  GarmentInfo& g = session.Garment;
  g.GarmentName = "Aran";
  g.Designer = "Ann";
  g.GarmentDate = "12/24/90";
  g.Yarn = "wool";
  g.MainTension = "6";
  g.RibTension = "3";
  g.StitchGauge = 7;
  g.RowGauge = 10;
  g.SizeCode = "W 8";
  g.BodyStyle = BodyStyle::SetInSleeves;
  g.NeckStyle = NeckStyle::CrewNeck;
  g.OutputFile = "PATTERN.TXT";
  session.Sizes.Chest = 34;
  session.Sizes.SleeveCap = 0.375;
}

// One worked garment for the finishing tests: 6 sts and 8 rows to the inch,
// a 7" back neck and a 1" placket, main T7 and rib T3. Each test changes only
// the figures its rule reads.
inline Session FinishingSession(NeckStyle neck) {
  Session session;
  session.Garment.StitchGauge = 6.0;
  session.Garment.RowGauge = 8.0;
  session.Garment.MainTension = "7";
  session.Garment.RibTension = "3";
  session.Garment.SizeCode = "M40";
  session.Garment.NeckStyle = neck;
  session.Sizes.BackNeckWidth = 7.0;
  session.Sizes.PlacketWidth = 1.0;
  return session;
}

}  // namespace purlane::testing
