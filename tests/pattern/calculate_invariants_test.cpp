// Rules every calculated pattern keeps, over every standard size, both body
// styles, every neck and several gauges; and inputs that must not trap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "pattern/calculate.h"
#include "pattern/needles.h"
#include "pattern/session.h"
#include "plan/plan.h"
#include "support/lines.h"
#include "support/sessions.h"
#include "writer/instructions.h"

namespace purlane {
namespace {

// Needles in the block left..right; the bed has no needle 0.
long long Count(long long left, long long right) {
  // With no needle 0, a block that spans the middle holds one fewer than its end numbers suggest:
  // n[-7..7] is 7 + 7 + 1 - 1 = 14. An empty block 0..0 would count as 1 here, so pass only blocks
  // that hold needles.
  return right - left + 1 - (left < 0 && right > 0 ? 1 : 0);
}
long long Count(const NeedleRange& r) { return Count(r.Left, r.Right); }
long long Count(const ShapingStep& s) { return Count(s.LeftNeedle, s.RightNeedle); }

// The same rounding, worked out wide so that a figure that wrapped in 16 bits shows.
long long Wide(double value) { return std::llround(value); }
// Tests for != 0 rather than == 1 because the remainder of a negative odd number is -1. Odd
// figures go up by one: 165 becomes 166, -3 becomes -2.
long long Even(long long n) { return n % 2 != 0 ? n + 1 : n; }
long long WideShaped(const ShapingStep& s) { return 1LL * s.StepStitches * s.StepTimes; }

// One spread as the rules expect it, next to the run and request that were calculated. The two
// references point into the PatternFigures under test, so a Distribution must not outlive that
// record.
struct Distribution {
  const char* name;
  bool narrowing;
  bool twoRow;
  const ShapingRun& run;
  const ShapingRequest& request;
  long long left, right;  // the first step's needles when it was spread
  long long stitches;     // what was spread
  long long rows;
  // The default of -1 means no limit, so an entry that needs none leaves this field out.
  long long kept = -1;  // a neck keeps to the stitches its side holds
};

// Takes the first sequence as given, derives from it where the second must begin, then checks that
// the two together shape the right number of stitches within the rows.
void CheckDistribution(const Distribution& d) {
  SCOPED_TRACE(d.name);
  const ShapingStep& p = d.run.First;
  const ShapingStep& q = d.run.Second;
  EXPECT_EQ(d.request.Stitches, d.stitches);
  EXPECT_EQ(d.request.Rows, d.rows);
  EXPECT_EQ(q.StartRow, p.StartRow + 1LL * p.StepRows * p.StepTimes);
  // Positive when the piece narrows, negative when it widens, so one pair of checks serves both.
  // The needle numbers are plain arithmetic and do not skip 0: a back neck that starts at 0, 0 and
  // moves 2 goes on at 2, -2.
  const long long moved = d.narrowing ? WideShaped(p) : -WideShaped(p);
  EXPECT_EQ(q.LeftNeedle, d.left + moved);
  EXPECT_EQ(q.RightNeedle, d.right - moved);

  const long long total = WideShaped(p) + WideShaped(q);
  const long long rowsUsed = 1LL * p.StepRows * p.StepTimes + 1LL * q.StepRows * q.StepTimes;
  const long long s = d.stitches;
  if (d.twoRow) {
    // Two rows to a step, every step a repeat of one sequence or the other.
    const long long steps = (d.rows - d.rows % 2) / 2;
    // An odd last row is dropped. 37 stitches over 16 rows make 8 steps, say 3 of 4 stitches and 5
    // of 5: 12 + 25 = 37. With no steps this line holds by itself, and the next one checks that
    // nothing is shaped.
    EXPECT_EQ(steps == 0 ? 0 : p.StepTimes + q.StepTimes, steps);
    EXPECT_EQ(total, steps == 0 ? 0 : s);
    EXPECT_LE(rowsUsed, d.rows);
  } else if (s == -1 || s > d.rows) {
    // A sleeve's request is -1 when its underarm ends one needle inside the cuff: 7 - 8.
    EXPECT_EQ(total, 0);
  } else if (s == d.rows) {
    EXPECT_EQ(total, s);
  } else {
    // Every stitch asked, remainder or none, unless it keeps to what a
    // neck's side holds.
    EXPECT_EQ(total, d.kept >= 0 ? std::min(s, d.kept) : s);
    // Rows may be left over. The W 8 V-neck asks 12 stitches over 46 rows, keeps to the 11 its
    // side holds and uses 3 x 6 + 4 x 5 = 38 rows.
    EXPECT_LE(rowsUsed, d.rows);
  }
}

// Works the expected figures out again from gauge and measurements. Keep the grouping of the
// formulas when editing: floating-point results depend on it, and a last-bit difference near a
// half rounds to another needle or row.
void CheckInvariants(const GarmentInfo& g, const Measurements& m, const PatternFigures& f) {
  const double sg = g.StitchGauge;
  const double rg = g.RowGauge;
  const bool setIn = g.BodyStyle == BodyStyle::SetInSleeves;
  const NeedleRange& body = f.Body.CastOn;

  // Blocks hold the stitches they were made for.
  EXPECT_EQ(Count(body), Wide(((m.Chest + m.ChestEase) * sg) / 2));
  EXPECT_EQ(Count(f.NeckNeedles), Wide(sg * m.BackNeckWidth));
  EXPECT_EQ(Count(f.Sleeve.Cuff), Wide(sg * m.WristCircumference));

  // The shoulders and the neck tile the top of the back.
  const NeedleRange& ls = f.LeftShoulderNeedles;
  const NeedleRange& rs = f.RightShoulderNeedles;
  EXPECT_EQ(ls.Right, f.NeckNeedles.Left - 1);
  EXPECT_EQ(rs.Left, f.NeckNeedles.Right + 1);
  EXPECT_GT(Count(ls), 0);
  EXPECT_GT(Count(rs), 0);
  // For the M40 at 7 x 10: 37 + 39 + 37 = 113, the count of -57..56.
  EXPECT_EQ(Count(ls) + Count(f.NeckNeedles) + Count(rs), Count(ls.Left, rs.Right));
  // Both body styles shortrow exactly the needles of the shoulder block.
  EXPECT_EQ(f.Shoulder.ShortRows.Stitches, Count(rs));
  if (setIn) {
    // The left shoulder holds what the armhole leaves: a needle more or fewer
    // when the body and the neck differ in evenness.
    EXPECT_LE(std::abs(Count(ls) - Count(rs)), 1);
    // The right block gets the rounded shoulder width. In the M44 at 4.75 x 6.5 it is 15..40 with
    // 26 needles, while the left, -40..-16, has 25.
    EXPECT_EQ(Count(rs), Wide(sg * m.ShoulderWidth));
    // The armhole shaping ends at the shoulder's outer needle.
    const ShapingStep& last = f.Armhole.EveryOtherRow;
    // In the M40 the last sequence starts with its right end at 61 and takes 5 single stitches,
    // which leaves 56.
    EXPECT_EQ(last.RightNeedle - WideShaped(last), rs.Right);
  } else {
    EXPECT_EQ(ls.Left, body.Left);
    EXPECT_EQ(rs.Right, body.Right);
    for (const ShapingStep* step : f.Armhole.InOrder()) EXPECT_EQ(step->StepTimes, 0);
  }

  // Figures that would wrap in 16 bits differ from their wide values.
  EXPECT_EQ(f.Body.UnderarmRow, Wide(rg * m.BodyToUnderarm));
  EXPECT_EQ(f.Armhole.BindOff.StartRow, f.Body.UnderarmRow);
  EXPECT_EQ(f.Shoulder.StartRow, Even(Wide((m.BodyToUnderarm + m.ArmholeDepth) * rg)));
  EXPECT_EQ(f.TotalRows, Even(Wide(((m.BodyToUnderarm + m.ArmholeDepth) + m.ShoulderSlope) * rg)));
  EXPECT_EQ(f.Body.RibRows, Even(Wide(rg * f.Body.RibLength)));  // back at the right
  // The increases count the rounded rows even where the sleeve's underarm row is made even: at 119
  // rows a dropped-shoulder sleeve has its underarm at 120.
  EXPECT_EQ(f.Sleeve.Increase.Rows, Wide(rg * m.SleeveToUnderarm));

  // Evenness.
  EXPECT_EQ(f.TotalRows % 2, 0);
  EXPECT_EQ(f.Shoulder.StartRow % 2, 0);
  EXPECT_EQ(f.BackNeck.StartRow % 2, 0);
  EXPECT_EQ(f.FrontNeck.StartRow % 2, 0);
  if (!setIn) {
    // A set-in sleeve keeps an odd underarm row, so evenness is asked of the dropped shoulder
    // alone.
    EXPECT_EQ(f.Sleeve.UnderarmRow % 2, 0);
  }

  // Every distribution: where its second sequence starts and what it shapes.
  std::vector<Distribution> spreads;
  const ShoulderFigures& shoulder = f.Shoulder;
  // Short rows keep to the rows the piece has left above their start.
  const auto rowsLeft = [&](long long rows, int from) {
    // The template argument is needed because the two operands differ in type, long long and int.
    return std::min<long long>(rows, f.TotalRows - from);
  };
  // A set-in shoulder is spread as if the left block were as wide as the right. In the M44 that is
  // -15 - 26 = -41, although the left shoulder really ends at -40.
  const long long spreadLeft = setIn ? f.NeckNeedles.Left - shoulder.ShortRows.Stitches : ls.Left;
  // Only the back's run is entered. The front works one repeat fewer, so its stitches do not add
  // up to the request: in the M40, 32 of 37.
  spreads.push_back({"shoulder", true, true, shoulder.Back, shoulder.ShortRows, spreadLeft,
                     rs.Right, shoulder.ShortRows.Stitches,
                     rowsLeft(Even(Wide(rg * m.ShoulderSlope)), shoulder.StartRow)});
  const BackNeckFigures& back = f.BackNeck;
  // Stitches and starting needles come from the record itself, so this entry checks the row count
  // and that the run agrees with its own request.
  spreads.push_back({"back neck", true, true, back.Sides, back.ShortRows,
                     back.Sides.First.LeftNeedle, back.Sides.First.RightNeedle,
                     back.ShortRows.Stitches,
                     rowsLeft(Even(Wide((rg * m.ShoulderSlope) * 0.8)), back.StartRow)});
  const FrontNeckFigures& front = f.FrontNeck;
  if (g.NeckStyle == NeckStyle::VNeck) {
    const long long half = Wide((sg * m.BackNeckWidth) / 2);
    // The second sequence counts from a centred block, not from the needles the first one names.
    // Half a neck of 12 gives -6..6, and six single decreases bring both ends to 0.
    const NeedleRange centre = CentreNeedles(static_cast<int>(half));
    spreads.push_back({"V-neck", true, false, front.Decreases, front.Decrease, centre.Left,
                       centre.Right, half, front.DepthRows, f.NeckNeedles.Right});
    EXPECT_EQ(front.DepthRows, shoulder.StartRow - front.StartRow);
    EXPECT_EQ(front.Decreases.First.LeftNeedle, 1);
    EXPECT_EQ(front.Decreases.First.RightNeedle, rs.Right);
  } else {
    const ShapingStep& centre = front.Centre;
    const ShapingStep& sides = front.Decreases.First;
    EXPECT_EQ(sides.StartRow, centre.StartRow + 2);
    EXPECT_EQ(centre.RightNeedle, rs.Right);
    // The limit equals the stitches asked, so a crew has to shape all of them: in the M40, 19 - 9
    // = 10 over rows 248 to 258.
    spreads.push_back({"crew", true, false, front.Decreases, front.Decrease, centre.LeftNeedle,
                       centre.RightNeedle, f.NeckNeedles.Right - centre.LeftNeedle,
                       shoulder.StartRow - sides.StartRow,
                       f.NeckNeedles.Right - centre.LeftNeedle});
  }
  if (g.NeckStyle == NeckStyle::PlacketNeck) {
    EXPECT_EQ(Count(front.Placket), Wide(sg * m.PlacketWidth));
  }
  const SleeveFigures& sleeve = f.Sleeve;
  const NeedleRange& cuff = sleeve.Cuff;
  const NeedleRange underarm =
      CentreNeedles(static_cast<int>(Wide(sg * m.SleeveUnderarmCircumference)));
  EXPECT_EQ(sleeve.Underarm.Left, underarm.Left);
  EXPECT_EQ(sleeve.Underarm.Right, underarm.Right);
  // The stitches are those of one side: a cuff ending at 32 and an underarm ending at 58 need 26.
  spreads.push_back({"sleeve", false, false, sleeve.Increases, sleeve.Increase, cuff.Left,
                     cuff.Right, underarm.Right - cuff.Right, sleeve.Increase.Rows});

  const CapFigures& cap = sleeve.Cap;
  if (setIn) {
    // The cap starts from the needles the increases reach, not from the underarm block. In the M40
    // a gain of 26 turns the cuff -33..32 into -59..58, while the block is -58..58.
    const long long gain = WideShaped(sleeve.Increases.First) + WideShaped(sleeve.Increases.Second);
    EXPECT_EQ(cap.BindOff.LeftNeedle, cuff.Left - gain);
    EXPECT_EQ(cap.BindOff.RightNeedle, cuff.Right + gain);
    EXPECT_EQ(sleeve.UnderarmRow, Wide(rg * m.SleeveToUnderarm));
    EXPECT_EQ(cap.BindOff.StartRow, sleeve.UnderarmRow);
    EXPECT_EQ(Count(cap.TopBindOff), Even(8 + Wide((m.SleeveUnderarmCircumference / 5) * sg)));
    // The last bind-off takes two rows, so it starts two below the top of the cap. This row may be
    // odd.
    EXPECT_EQ(cap.TopBindOff.StartRow, Wide((m.SleeveCap + m.SleeveToUnderarm) * rg) - 2);
    EXPECT_EQ(cap.EveryRow.StartRow, StepEnd(cap.BindOff));
    EXPECT_EQ(cap.EveryOtherRow.StartRow, StepEnd(cap.EveryRow));
    EXPECT_EQ(cap.Decreases.First.StartRow, StepEnd(cap.EveryOtherRow));
    const ShapingStep& middle = cap.Decreases.First;
    // What the middle must remove on one side is the gap to the last bind-off: 42 - 16 = 26 in the
    // M40.
    spreads.push_back({"cap", true, false, cap.Decreases, cap.Middle, middle.LeftNeedle,
                       middle.RightNeedle, middle.RightNeedle - cap.TopBindOff.RightNeedle,
                       cap.Middle.Rows});
  }
  for (const Distribution& d : spreads) CheckDistribution(d);
}

TEST(CalculatePattern, KeepsItsRulesForEveryStandardGarment) {
  const double gauges[][2] = {{7.0, 10.0}, {5.5, 7.25}, {8.25, 11.5}, {3.5, 4.75}};
  for (const SizeTable& size : kSizeTables) {
    for (BodyStyle body : testing::kShoulderedBodies) {
      for (NeckStyle neck : kNeckStyles) {
        for (const auto& gauge : gauges) {
          SCOPED_TRACE(::testing::Message()
                       << size.Code << " body " << static_cast<int>(body) << " neck "
                       << static_cast<int>(neck) << " at " << gauge[0] << " x " << gauge[1]);
          const Session g = testing::StandardSession(size, body, neck, gauge[0], gauge[1]);
          CheckInvariants(g.Garment, g.Sizes, CalculatePattern(g.Garment, g.Sizes));
          if (::testing::Test::HasFailure()) return;  // one garment's report is enough
        }
      }
    }
  }
}

// Nothing is kept between garments, and writing or planning a garment leaves
// its design as it was: the same garment, worked out before and after others
// and after its own document and plan, writes the same document.
TEST(CalculatePattern, IsAPlainFunctionOfItsInputs) {
  const Session g = testing::StandardSession(testing::SizeTableOf("W14"), BodyStyle::SetInSleeves,
                                             NeckStyle::PlacketNeck, 6.5, 9);
  const OutcomeOf<Design> design = DesignOf(g);
  ASSERT_TRUE(design);
  const auto document = [](const Design& d) {
    return testing::TextOf([&d](std::ostream& out) { WriteDocument(out, d); });
  };
  const std::string first = document(design.Value());
  (void)PlanKnitting(design.Value());
  EXPECT_EQ(document(design.Value()), first) << "writing or planning changed the design";
  for (const char* other : {"M48", "C 2"}) {
    const Session o = testing::StandardSession(
        testing::SizeTableOf(other), BodyStyle::DroppedShoulder, NeckStyle::VNeck, 4, 5.5);
    if (const OutcomeOf<Design> d = DesignOf(o); d) (void)document(d.Value());
  }
  const OutcomeOf<Design> again = DesignOf(g);
  ASSERT_TRUE(again);
  EXPECT_EQ(document(again.Value()), first) << "another garment changed this one's figures";
}

void SetAll(Measurements& m, Real v) {
  // A measurement missing from this list would keep the small garment's value in the degenerate
  // cases.
  for (Real* field :
       {&m.Chest, &m.ChestEase, &m.BackShoulderWidth, &m.ShoulderWidth, &m.BackNeckWidth,
        &m.PlacketWidth, &m.BodyToUnderarm, &m.ArmholeDepth, &m.ShoulderSlope,
        &m.WristCircumference, &m.SleeveUnderarmCircumference, &m.SleeveToUnderarm, &m.SleeveCap}) {
    *field = v;
  }
}

TEST(CalculatePattern, DegenerateInputsNeverTrap) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double stitchGauge, rowGauge;
    std::optional<double> all;  // every measurement, or the small garment's
  };
  // The last case is chosen for its product: 4681.5 x 7 = 32770.5, just over the 16-bit limit of
  // 32767.
  const Case cases[] = {
      {"all measurements zero", 7, 10, 0},
      {"zero gauges", 0, 0, std::nullopt},
      {"zero gauges and sizes", 0, 0, 0},
      {"negative sizes", 7, 10, -50},
      {"huge sizes", 7, 10, 1e6},
      {"huge gauges", 1e6, 1e6, std::nullopt},
      {"negative gauges", -7, -10, std::nullopt},
      {"huge negative sizes", 7, 10, -1e300},
      {"infinite sizes", 7, 10, inf},
      {"infinite gauges", inf, -inf, std::nullopt},
      {"gauges not a number", nan, nan, std::nullopt},
      {"sizes not a number", 7, 10, nan},
      {"sizes just past 16 bits", 7, 10, 4681.5},
  };
  for (const Case& c : cases) {
    for (BodyStyle body : kBodyStyles) {
      for (NeckStyle neck : kNeckStyles) {
        SCOPED_TRACE(::testing::Message() << c.what << " body " << static_cast<int>(body)
                                          << " neck " << static_cast<int>(neck));
        Session g = testing::PlainSession(body, neck);
        g.Garment.StitchGauge = c.stitchGauge;
        g.Garment.RowGauge = c.rowGauge;
        // Tests whether a value is present, not whether it is nonzero, so the cases with 0 do
        // overwrite the sizes.
        if (c.all) SetAll(g.Sizes, *c.all);
        const PatternFigures f = CalculatePattern(g.Garment, g.Sizes);
        // Getting here at all is the main check; evenness is the one rule still asked of such
        // figures.
        EXPECT_EQ(f.TotalRows % 2, 0);
      }
    }
  }
}

TEST(CalculatePattern, ZeroMeasurementsGiveZeroBlocks) {
  GarmentInfo g;
  g.StitchGauge = 7;
  g.RowGauge = 10;
  g.BodyStyle = BodyStyle::SetInSleeves;
  const PatternFigures f = CalculatePattern(g, Measurements{});
  // An empty block is written 0..0, which no real block can be, as there is no needle 0.
  EXPECT_EQ(f.Body.CastOn.Left, 0);
  EXPECT_EQ(f.Body.CastOn.Right, 0);
  EXPECT_EQ(f.TotalRows, 0);
  EXPECT_EQ(f.RightShoulderNeedles.Left, 1);  // next to the empty neck block 0..0
}

TEST(CalculatePattern, ShapingThatCannotBeSpreadIsEmptyAndTheRestStands) {
  Session g = testing::PlainSession(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  Measurements& m = g.Sizes;
  m.ShoulderSlope = 0.05;             // Round(0.35) = 0 rows: H = 0 for shoulder and back neck
  m.SleeveUnderarmCircumference = 7;  // 14 stitches, n[-7..7], inside the cuff n[-8..8]
  const PatternFigures f = CalculatePattern(g.Garment, m);

  for (const ShapingStep* step :
       {&f.Shoulder.Back.First, &f.Shoulder.Back.Second, &f.BackNeck.Sides.First,
        &f.BackNeck.Sides.Second, &f.Sleeve.Increases.First, &f.Sleeve.Increases.Second}) {
    EXPECT_EQ(step->StepStitches, 0);
    EXPECT_EQ(step->StepRows, 0);
    EXPECT_EQ(step->StepTimes, 0);
  }
  EXPECT_TRUE(IsEmpty(f.Shoulder.Front));
  // The shoulder start is 164.5 rounded and made even, 166, the same as the total, so no row is
  // left for the slope.
  EXPECT_EQ(f.Shoulder.ShortRows.Rows, 0);
  EXPECT_EQ(f.Shoulder.ShortRows.Stitches, 5);
  // An empty sequence still carries its place: no rows pass and no needles move, so the second
  // starts where the first did.
  EXPECT_EQ(f.Shoulder.Back.Second.StartRow, f.Shoulder.StartRow);
  EXPECT_EQ(f.Shoulder.Back.Second.LeftNeedle, f.LeftShoulderNeedles.Left);
  EXPECT_EQ(f.Shoulder.Back.Second.RightNeedle, f.RightShoulderNeedles.Right);
  EXPECT_EQ(f.Shoulder.Back.First.LeftNeedle, f.RightShoulderNeedles.Left);
  EXPECT_EQ(f.BackNeck.Sides.Second.StartRow, f.BackNeck.StartRow);

  EXPECT_EQ(f.Sleeve.Increase.Stitches, -1);
  EXPECT_EQ(f.Sleeve.Increases.Second.StartRow, 0);
  EXPECT_EQ(f.Sleeve.Increases.Second.LeftNeedle, -8);
  EXPECT_EQ(f.Sleeve.Increases.Second.RightNeedle, 8);
  EXPECT_EQ(f.Sleeve.Cap.BindOff.LeftNeedle, -8);  // nothing gained
  EXPECT_EQ(f.Sleeve.Cap.BindOff.RightNeedle, 8);
  EXPECT_EQ(f.TotalRows, 166);  // 164.85 rounded and made even
}

}  // namespace
}  // namespace purlane
