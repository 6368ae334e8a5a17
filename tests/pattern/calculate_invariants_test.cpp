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
#include "support/sessions.h"

namespace purlane {
namespace {

// Needles in the block left..right; the bed has no needle 0.
long long Count(long long left, long long right) {
  return right - left + 1 - (left < 0 && right > 0 ? 1 : 0);
}
long long Count(const NeedleRange& r) { return Count(r.Left, r.Right); }
long long Count(const ShapingStep& s) { return Count(s.LeftNeedle, s.RightNeedle); }

// The same rounding, worked out wide so that a figure that wrapped in 16 bits shows.
long long Wide(double value) { return std::llround(value); }
long long Even(long long n) { return n % 2 != 0 ? n + 1 : n; }
long long WideShaped(const ShapingStep& s) { return 1LL * s.StepStitches * s.StepTimes; }

struct Distribution {
  const char* name;
  bool narrowing;
  bool twoRow;
  const ShapingStep& first;
  const ShapingStep& second;
  long long left, right;  // the first step's needles when it was spread
  long long stitches;     // what was spread, before the first step was rewritten
  long long rows;
  long long kept = -1;  // a neck keeps to the stitches its side holds
};

void CheckDistribution(const Distribution& d) {
  SCOPED_TRACE(d.name);
  const ShapingStep& p = d.first;
  const ShapingStep& q = d.second;
  EXPECT_EQ(q.StartRow, p.StartRow + 1LL * p.StepRows * p.StepTimes);
  const long long moved = d.narrowing ? WideShaped(p) : -WideShaped(p);
  EXPECT_EQ(q.LeftNeedle, d.left + moved);
  EXPECT_EQ(q.RightNeedle, d.right - moved);

  const long long total = WideShaped(p) + WideShaped(q);
  const long long rowsUsed = 1LL * p.StepRows * p.StepTimes + 1LL * q.StepRows * q.StepTimes;
  const long long s = d.stitches;
  if (d.twoRow) {
    const long long steps = p.ShapeRows;
    EXPECT_EQ(steps, (d.rows - d.rows % 2) / 2);
    EXPECT_EQ(total, steps == 0 ? 0 : s);
    EXPECT_LE(rowsUsed, d.rows);
  } else if (s == -1 || s > d.rows) {
    EXPECT_EQ(total, 0);
  } else if (s == d.rows) {
    EXPECT_EQ(total, s);
  } else {
    // With no remainder the single sequence repeats once more than asked,
    // unless it keeps to what a neck's side holds.
    const long long spread = d.rows % (s + 1) == 0 ? s + 1 : s;
    EXPECT_EQ(total, d.kept >= 0 ? std::min(spread, d.kept) : spread);
    EXPECT_EQ(p.ShapeStitches, s + 1);
    EXPECT_LE(rowsUsed, d.rows);
  }
}

void CheckInvariants(const GarmentInfo& g, const Measurements& m, const PatternFigures& f) {
  const double sg = g.StitchGauge;
  const double rg = g.RowGauge;
  const bool setIn = g.BodyStyle == BodyStyle::SetInSleeves;
  const ShapingStep& body = f.Armhole[1];

  // Blocks hold the stitches they were made for.
  EXPECT_EQ(Count(body), Wide(((m.Chest + m.ChestEase) * sg) / 2));
  EXPECT_EQ(Count(f.NeckNeedles), Wide(sg * m.BackNeckWidth));
  EXPECT_EQ(Count(f.SleeveIncrease[1]), Wide(sg * m.WristCircumference));

  // The shoulders and the neck tile the top of the back.
  const NeedleRange& ls = f.LeftShoulderNeedles;
  const NeedleRange& rs = f.RightShoulderNeedles;
  EXPECT_EQ(ls.Right, f.NeckNeedles.Left - 1);
  EXPECT_EQ(rs.Left, f.NeckNeedles.Right + 1);
  EXPECT_GT(Count(ls), 0);
  EXPECT_GT(Count(rs), 0);
  EXPECT_EQ(Count(ls) + Count(f.NeckNeedles) + Count(rs), Count(ls.Left, rs.Right));
  // Both body styles shortrow exactly the needles of the shoulder block.
  EXPECT_EQ(f.Shoulder[1].ShapeStitches, Count(rs));
  if (setIn) {
    // The left shoulder holds what the armhole leaves: a needle more or fewer
    // when the body and the neck differ in evenness.
    EXPECT_LE(std::abs(Count(ls) - Count(rs)), 1);
    EXPECT_EQ(Count(rs), Wide(sg * m.ShoulderWidth));
    // The armhole shaping ends at the shoulder's outer needle.
    const ShapingStep& last = f.Armhole[3];
    EXPECT_EQ(last.RightNeedle - WideShaped(last), rs.Right);
  } else {
    EXPECT_EQ(ls.Left, body.LeftNeedle);
    EXPECT_EQ(rs.Right, body.RightNeedle);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.Armhole[i].StepTimes, 0) << i;
  }

  // Figures that would wrap in 16 bits differ from their wide values.
  EXPECT_EQ(body.StartRow, Wide(rg * m.BodyToUnderarm));
  EXPECT_EQ(f.Shoulder[1].StartRow, Even(Wide((m.BodyToUnderarm + m.ArmholeDepth) * rg)));
  EXPECT_EQ(f.TotalRows, Even(Wide(((m.BodyToUnderarm + m.ArmholeDepth) + m.ShoulderSlope) * rg)));
  EXPECT_EQ(f.RibRows, Wide(rg * f.RibLength));
  EXPECT_EQ(f.SleeveIncrease[1].ShapeRows, Wide(rg * m.SleeveToUnderarm));

  // Evenness.
  EXPECT_EQ(f.TotalRows % 2, 0);
  EXPECT_EQ(f.Shoulder[1].StartRow % 2, 0);
  EXPECT_EQ(f.BackNeck[1].StartRow % 2, 0);
  EXPECT_EQ(f.FrontNeck[1].StartRow % 2, 0);
  if (!setIn) {
    EXPECT_EQ(f.SleeveTop[1].StartRow % 2, 0);
  }

  // Every distribution: where its second sequence starts and what it shapes.
  std::vector<Distribution> spreads;
  const ShapingStep& shoulder = f.Shoulder[1];
  // Short rows keep to the rows the piece has left above their start.
  const auto rowsLeft = [&](long long rows, int from) {
    return std::min<long long>(rows, f.TotalRows - from);
  };
  const long long spreadLeft = setIn ? f.NeckNeedles.Left - shoulder.ShapeStitches : ls.Left;
  spreads.push_back({"shoulder", true, true, shoulder, f.Shoulder[2], spreadLeft, rs.Right,
                     shoulder.ShapeStitches,
                     rowsLeft(Even(Wide(rg * m.ShoulderSlope)), shoulder.StartRow)});
  const ShapingStep& back = f.BackNeck[2];
  spreads.push_back({"back neck", true, true, back, f.BackNeck[3], back.LeftNeedle,
                     back.RightNeedle, back.ShapeStitches,
                     rowsLeft(Even(Wide((rg * m.ShoulderSlope) * 0.8)), back.StartRow)});
  const int crew = g.NeckStyle == NeckStyle::PlacketNeck ? 2 : 1;
  if (g.NeckStyle == NeckStyle::VNeck) {
    const long long half = Wide((sg * m.BackNeckWidth) / 2);
    const NeedleRange centre = CentreNeedles(static_cast<int>(half));
    spreads.push_back({"V-neck", true, false, f.FrontNeck[1], f.FrontNeck[2], centre.Left,
                       centre.Right, half, f.FrontNeck[1].ShapeRows, f.NeckNeedles.Right});
    EXPECT_EQ(f.FrontNeck[1].LeftNeedle, 1);
    EXPECT_EQ(f.FrontNeck[1].RightNeedle, rs.Right);
  } else {
    const ShapingStep& centre = f.FrontNeck[crew];
    const ShapingStep& sides = f.FrontNeck[crew + 1];
    EXPECT_EQ(sides.StartRow, centre.StartRow + 2);
    EXPECT_EQ(centre.RightNeedle, rs.Right);
    spreads.push_back({"crew", true, false, sides, f.FrontNeck[crew + 2], sides.LeftNeedle,
                       sides.RightNeedle, f.NeckNeedles.Right - centre.LeftNeedle, sides.ShapeRows,
                       f.NeckNeedles.Right - centre.LeftNeedle});
  }
  if (g.NeckStyle == NeckStyle::PlacketNeck) {
    EXPECT_EQ(Count(f.FrontNeck[1]), Wide(sg * m.PlacketWidth));
  }
  const ShapingStep& cuff = f.SleeveIncrease[1];
  const NeedleRange underarm =
      CentreNeedles(static_cast<int>(Wide(sg * m.SleeveUnderarmCircumference)));
  spreads.push_back({"sleeve", false, false, cuff, f.SleeveIncrease[2], cuff.LeftNeedle,
                     cuff.RightNeedle, underarm.Right - cuff.RightNeedle, cuff.ShapeRows});

  const Steps<6>& top = f.SleeveTop;
  if (setIn) {
    const long long gain = WideShaped(cuff) + WideShaped(f.SleeveIncrease[2]);
    EXPECT_EQ(top[1].LeftNeedle, cuff.LeftNeedle - gain);
    EXPECT_EQ(top[1].RightNeedle, cuff.RightNeedle + gain);
    EXPECT_EQ(top[1].StartRow, Wide(rg * m.SleeveToUnderarm));
    EXPECT_EQ(Count(top[6]), Even(8 + Wide((m.SleeveUnderarmCircumference / 5) * sg)));
    EXPECT_EQ(top[6].StartRow, Wide((m.SleeveCap + m.SleeveToUnderarm) * rg) - 2);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(top[i].StartRow, StepEnd(top[i - 1])) << i;
    spreads.push_back({"cap", true, false, top[4], top[5], top[4].LeftNeedle, top[4].RightNeedle,
                       top[4].RightNeedle - top[6].RightNeedle, top[4].ShapeRows});
  } else {
    EXPECT_EQ(top[1].LeftNeedle, underarm.Left);
    EXPECT_EQ(top[1].RightNeedle, underarm.Right);
  }
  for (const Distribution& d : spreads) CheckDistribution(d);
}

TEST(CalculatePattern, KeepsItsRulesForEveryStandardGarment) {
  const double gauges[][2] = {{7.0, 10.0}, {5.5, 7.25}, {8.25, 11.5}, {3.5, 4.75}};
  for (const SizeTable& size : kSizeTables) {
    for (BodyStyle body : kBodyStyles) {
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

TEST(CalculatePattern, IsAPlainFunctionOfItsInputs) {
  const Session g = testing::StandardSession(testing::SizeTableOf("W14"), BodyStyle::SetInSleeves,
                                             NeckStyle::PlacketNeck, 6.5, 9);
  PatternFigures first = CalculatePattern(g.Garment, g.Sizes);
  first.Shoulder[2].StepTimes -= 1;  // what the front section does
  const PatternFigures second = CalculatePattern(g.Garment, g.Sizes);
  EXPECT_EQ(second.Shoulder[2].StepTimes, first.Shoulder[2].StepTimes + 1);
}

void SetAll(Measurements& m, Real v) {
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
        if (c.all) SetAll(g.Sizes, *c.all);
        const PatternFigures f = CalculatePattern(g.Garment, g.Sizes);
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
  EXPECT_EQ(f.Armhole[1].LeftNeedle, 0);
  EXPECT_EQ(f.Armhole[1].RightNeedle, 0);
  EXPECT_EQ(f.TotalRows, 0);
  EXPECT_EQ(f.RightShoulderNeedles.Left, 1);  // next to the empty neck block 0..0
}

TEST(CalculatePattern, ShapingThatCannotBeSpreadIsEmptyAndTheRestStands) {
  Session g = testing::PlainSession(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  Measurements& m = g.Sizes;
  m.ShoulderSlope = 0.05;             // Round(0.35) = 0 rows: H = 0 for shoulder and back neck
  m.SleeveUnderarmCircumference = 7;  // 14 stitches, n[-7..7], inside the cuff n[-8..8]
  const PatternFigures f = CalculatePattern(g.Garment, m);

  for (const ShapingStep* step : {&f.Shoulder[1], &f.Shoulder[2], &f.BackNeck[2], &f.BackNeck[3],
                                  &f.SleeveIncrease[1], &f.SleeveIncrease[2]}) {
    EXPECT_EQ(step->StepStitches, 0);
    EXPECT_EQ(step->StepRows, 0);
    EXPECT_EQ(step->StepTimes, 0);
  }
  EXPECT_EQ(f.Shoulder[1].ShapeRows, 0);
  EXPECT_EQ(f.Shoulder[1].ShapeStitches, 5);
  EXPECT_EQ(f.Shoulder[2].StartRow, f.Shoulder[1].StartRow);
  EXPECT_EQ(f.Shoulder[2].LeftNeedle, f.LeftShoulderNeedles.Left);
  EXPECT_EQ(f.Shoulder[2].RightNeedle, f.RightShoulderNeedles.Right);
  EXPECT_EQ(f.Shoulder[1].LeftNeedle, f.RightShoulderNeedles.Left);
  EXPECT_EQ(f.BackNeck[3].StartRow, f.BackNeck[1].StartRow);

  EXPECT_EQ(f.SleeveIncrease[1].ShapeStitches, 0);  // -1 + 1
  EXPECT_EQ(f.SleeveIncrease[2].StartRow, 0);
  EXPECT_EQ(f.SleeveIncrease[2].LeftNeedle, -8);
  EXPECT_EQ(f.SleeveIncrease[2].RightNeedle, 8);
  EXPECT_EQ(f.SleeveTop[1].LeftNeedle, -8);  // nothing gained
  EXPECT_EQ(f.SleeveTop[1].RightNeedle, 8);
  EXPECT_EQ(f.TotalRows, 166);  // 164.85 rounded and made even
}

}  // namespace
}  // namespace purlane
