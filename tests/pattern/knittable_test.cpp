/*
 * Checks which garments the knittability rule accepts and the exact words in which it refuses the
 * others. Both tests build a session from a standard size, pass its garment and sizes to the rule,
 * and compare the whole message, where an empty one means that the garment can be knitted. The
 * first test sweeps every size, body and neck over a list of gauges against a short map of
 * expected refusals. The second starts from one garment that knits and makes one change per case.
 * Any rewording of a message therefore has to be made here as well.
 */
#include "pattern/knittable.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "pattern/finishing_figures.h"
#include "plan/plan_check.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using testing::SizeTableOf;
using testing::StandardSession;

// Gives an empty string for a garment that can be knitted, which is what the sweep below expects
// of all but the known refusals.
std::string Why(const Session& s) { return CheckKnittable(s.Garment, s.Sizes).Message(); }

// The standard garments that the rule refuses: today's figures cannot knit
// them as written. At 3 x 4 the C 2 placket has 12 rows above its set-in
// armhole shaping and a crew part 9 rows deep: the placket opening needs two
// rows below the crew that are not there. Everything else is knitted, the
// short caps (C 2 at 6 x 8: 9 stitches a side in 8 rows) decreasing on every
// row, the smallest necks at 3 x 4 starting a two-row step below the top.
struct Refused {
  // The key identifies a garment by its stitch gauge alone. That is enough because no two gauge
  // pairs in the sweep share a stitch gauge; a second pair at 3 stitches would need the row gauge
  // in the key too.
  std::string size;
  BodyStyle body;
  NeckStyle neck;
  Real stitches;
  // std::map needs an ordering, and it has to take in all four fields, or two different garments
  // would count as the same key.
  bool operator<(const Refused& o) const {
    return std::tie(size, body, neck, stitches) < std::tie(o.size, o.body, o.neck, o.stitches);
  }
};

// The comparison works both ways: a garment that is newly refused fails, and so does a known
// refusal that is now accepted or gives another reason. A change to the rule or the figures that
// alters the set has to be matched in the map.
TEST(Knittable, EveryStandardGarmentAtMachineGaugesCanBeKnittedButTheKnownOne) {
  using enum BodyStyle;
  using enum NeckStyle;
  // The stitch gauge is compared exactly, so it must be written as the same value as in the gauge
  // list below.
  const std::map<Refused, std::string> known{
      {{"C 2", SetInSleeves, PlacketNeck, 3},
       "Cannot write instructions: the armhole depth is too short for the placket at this row "
       "gauge."}};
  struct Gauges {
    Real stitches, rows;
  };
  for (const Gauges g :
       {Gauges{3, 4}, Gauges{4, 5.5}, Gauges{5, 7}, Gauges{5.5, 7.75}, Gauges{6, 8}, Gauges{6.5, 9},
        Gauges{7, 10}, Gauges{7.25, 9.5}, Gauges{8, 11}, Gauges{9, 12}, Gauges{10, 14}}) {
    for (const SizeTable& size : kSizeTables) {
      for (const BodyStyle body : kBodyStyles) {
        for (const NeckStyle neck : kNeckStyles) {
          const Session s = StandardSession(size, body, neck, g.stitches, g.rows);
          const std::string why = Why(s);
          const auto refused = known.find({std::string(size.Code), body, neck, g.stitches});
          // A garment that is not in the map must give the empty message.
          EXPECT_EQ(why, refused == known.end() ? "" : refused->second)
              << size.Code << " " << int(body) << " " << int(neck) << " at " << g.stitches << " x "
              << g.rows << ": " << why;
          // Refused, its document could not have been knitted as written: the
          // front, knitted on from the placket's row, is knittable, but the band
          // two rows deep cannot hold the buttonholes its document puts in it.
          if (refused != known.end()) {
            // A refusal has to be borne out by the garment itself: either its plan has findings,
            // or its placket band has fewer than 3 rows. This keeps the rule from refusing
            // something that could have been knitted.
            const Design design = testing::DesignOfAny(s);
            EXPECT_TRUE(!CheckPlan(PlanKnitting(design)).empty() || PlacketBands(design).Rows < 3)
                << size.Code;
          }
        }
      }
    }
  }
}

// Each case spoils a garment that otherwise knits, an M40 at 7 stitches and 10 rows to the inch,
// and names the one reason that must come back. Where a change breaks several things, the expected
// text also fixes which reason is given first.
TEST(Knittable, AGarmentThatCannotBeKnittedSaysWhy) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  using Change = std::function<void(Session&)>;
  // Makes a change that sets a single measurement, chosen by a pointer to member. The lambda
  // captures by value because it is stored in the table and runs after this call has returned,
  // when references to the parameters would dangle.
  const auto measurement = [](Real Measurements::*field, Real value) {
    return Change([=](Session& s) { s.Sizes.*field = value; });
  };
  // Sets both gauges together, so a case that is about one of them passes the ordinary 7 or 10 for
  // the other.
  const auto gauges = [](Real stitches, Real rows) {
    return Change([=](Session& s) {
      s.Garment.StitchGauge = stitches;
      s.Garment.RowGauge = rows;
    });
  };
  struct Case {
    const char* what;
    BodyStyle body;
    NeckStyle neck;
    Change change;
    // Holds only the reason; the loop adds the opening words and the full stop that all the
    // messages share.
    std::string why;
  };
  using enum BodyStyle;
  using enum NeckStyle;
  // Neighbouring cases separate reasons that are easily confused. A 2-inch chest is refused for
  // the shoulder width with set-in sleeves but for its stitches with dropped shoulders. A placket
  // of 0 inches is too narrow outright, while one of 0.1 inch, 0.7 of a stitch at this gauge, is
  // too narrow for buttonholes. NaN is neither above nor below 0, so a gauge of NaN must be
  // refused for not being more than 0.
  const Case cases[] = {
      {"no gauges", SetInSleeves, CrewNeck, gauges(0, 0),
       "the stitch and row gauges must be more than 0"},
      {"a negative row gauge", SetInSleeves, CrewNeck, gauges(7, -10),
       "the row gauge must be more than 0"},
      {"a stitch gauge not a number", SetInSleeves, CrewNeck, gauges(nan, 10),
       "the stitch gauge must be more than 0"},
      {"a gauge of 0.1", SetInSleeves, CrewNeck, gauges(0.1, 10),
       "the back neck is too narrow to shape at this stitch gauge"},
      {"a row gauge of 0.1", SetInSleeves, CrewNeck, gauges(7, 0.1),
       "the body is too short for its ribbing at this row gauge"},
      {"an endless gauge", SetInSleeves, CrewNeck, gauges(inf, 10),
       "the stitch gauge of inf is more stitches to the inch than a machine can knit"},
      {"a row gauge of 99999", SetInSleeves, CrewNeck, gauges(7, 99999),
       "the row gauge of 99999.00 is more rows to the inch than a machine can knit"},
      {"a chest of 800 inches", SetInSleeves, CrewNeck, measurement(&Measurements::Chest, 800),
       "the chest of 800.00 inches makes more stitches or rows than a machine can knit at these "
       "gauges"},
      {"a chest of 2 inches", SetInSleeves, CrewNeck, measurement(&Measurements::Chest, 2),
       "the chest with its ease is no wider than the back shoulder width"},
      {"a dropped chest of 2 inches", DroppedShoulder, CrewNeck,
       measurement(&Measurements::Chest, 2),
       "the chest is too narrow for the back neck and two shoulders at this stitch gauge"},
      {"a body of 1e18 inches", SetInSleeves, CrewNeck,
       measurement(&Measurements::BodyToUnderarm, 1e18),
       "the body to underarm of 1000000000000000000.00 inches makes more stitches or rows than a "
       "machine can knit at these gauges"},
      {"a sleeve cap not a number", SetInSleeves, CrewNeck,
       measurement(&Measurements::SleeveCap, nan), "the sleeve cap is not a number of inches"},
      {"a negative wrist", SetInSleeves, CrewNeck,
       measurement(&Measurements::WristCircumference, -1),
       "the wrist circumference is less than 0 inches"},
      {"no back neck", SetInSleeves, VNeck, measurement(&Measurements::BackNeckWidth, 0),
       "the back neck is too narrow to shape at this stitch gauge"},
      {"no shoulder slope", SetInSleeves, CrewNeck, measurement(&Measurements::ShoulderSlope, 0),
       "the shoulder slope is too shallow to short-row at this row gauge"},
      {"a slope of 12 inches", SetInSleeves, CrewNeck,
       measurement(&Measurements::ShoulderSlope, 12),
       "the shoulders have fewer stitches than the shoulder slope has short rows"},
      {"no body to underarm", SetInSleeves, CrewNeck, measurement(&Measurements::BodyToUnderarm, 0),
       "the body to underarm has no rows at this row gauge"},
      {"an armhole of 1 inch", SetInSleeves, CrewNeck, measurement(&Measurements::ArmholeDepth, 1),
       "the armhole depth is too short for the armhole shaping at this row gauge"},
      {"a V-neck over an armhole of 1 inch", DroppedShoulder, VNeck,
       measurement(&Measurements::ArmholeDepth, 1),
       "the front neck has more stitches to decrease than rows to decrease them in"},
      {"a V-neck with no armhole", DroppedShoulder, VNeck,
       measurement(&Measurements::ArmholeDepth, 0),
       "the armhole depth is too short for the neck shaping at this row gauge"},
      {"a wrist wider than the upper arm", DroppedShoulder, CrewNeck,
       measurement(&Measurements::WristCircumference, 20),
       "the wrist circumference is wider than the sleeve at the underarm"},
      {"no wrist", DroppedShoulder, CrewNeck, measurement(&Measurements::WristCircumference, 0),
       "the wrist circumference has no stitches at this stitch gauge"},
      {"a sleeve of 1 inch", DroppedShoulder, CrewNeck,
       measurement(&Measurements::SleeveToUnderarm, 1),
       "the sleeve to underarm is too short for its increases at this row gauge"},
      {"a cap of 1 inch", SetInSleeves, CrewNeck, measurement(&Measurements::SleeveCap, 1),
       "the sleeve cap is too short for its decreases at this row gauge"},
      {"a placket wider than the neck", SetInSleeves, PlacketNeck,
       measurement(&Measurements::PlacketWidth, 6), "the placket is wider than the front neck"},
      {"a sleeve as narrow as the wrist", SetInSleeves, CrewNeck,
       [](Session& s) {
         // Two measurements change here, so the helper for one does not serve. The wrist comes
         // down with the underarm because a wrist wider than the sleeve has a message of its own;
         // at 5 inches each, the sleeve's width for the cap is what fails.
         s.Sizes.WristCircumference = 5;
         s.Sizes.SleeveUnderarmCircumference = 5;
       },
       "the sleeve at the underarm is too narrow for its cap at this stitch gauge"},
      {"no placket", SetInSleeves, PlacketNeck, measurement(&Measurements::PlacketWidth, 0),
       "the placket is too narrow at this stitch gauge"},
      {"a placket of a tenth of an inch", SetInSleeves, PlacketNeck,
       measurement(&Measurements::PlacketWidth, 0.1),
       "the placket is too narrow for buttonholes at this stitch gauge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh session for every case keeps one change from carrying over into the next.
    Session s = StandardSession(SizeTableOf("M40"), c.body, c.neck, 7, 10);
    // The change comes after the session is built, so it overrides the standard values, and the
    // rule reads the changed garment and sizes directly.
    c.change(s);
    EXPECT_EQ(Why(s), "Cannot write instructions: " + c.why + ".");
  }
}

}  // namespace
}  // namespace purlane
