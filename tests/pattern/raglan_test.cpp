// A raglan's figures: how its edges spread their decreases, the rules every
// standard raglan keeps, and the garments it refuses.
#include <gtest/gtest.h>

#include <string>

#include "pattern/calculate.h"
#include "pattern/knittable.h"
#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/rules.h"
#include "support/sessions.h"

namespace purlane {
namespace {

struct Spread {
  int stitches, rows;
  Figure firstRows, firstTimes, secondTimes;
};

TEST(RaglanDecreases, EveryOtherRowAfterEveryFourthOrEveryRow) {
  const Spread cases[] = {
      {49, 102, 4, 2, 47},  // rows to spare: a few every fourth row first
      {51, 102, 0, 0, 51},  // exactly every other row
      {15, 20, 1, 10, 5},   // stitches outrun the rows: every row first
      {10, 10, 1, 10, 0},   // every row
      {5, 30, 4, 5, 0},     // every fourth row, then straight to the top
      {11, 10, 0, 0, 0},    // more than one a row: none
      {0, 10, 0, 0, 0},     // nothing to decrease
  };
  for (const Spread& c : cases) {
    SCOPED_TRACE(std::to_string(c.stitches) + " in " + std::to_string(c.rows));
    ShapingStep start;
    start.StartRow = 100;
    start.LeftNeedle = -60;
    start.RightNeedle = 60;
    const ShapingRun run =
        RaglanDecreases(start, {static_cast<Figure>(c.stitches), static_cast<Figure>(c.rows)});
    EXPECT_EQ(run.First.StepTimes, c.firstTimes);
    if (c.firstTimes > 0) {
      EXPECT_EQ(run.First.StepRows, c.firstRows);
    }
    EXPECT_EQ(run.Second.StepTimes, c.secondTimes);
    if (c.secondTimes > 0) {
      EXPECT_EQ(run.Second.StepRows, 2);
    }
    const bool spread = c.firstTimes + c.secondTimes > 0;
    EXPECT_EQ(Shaped(run), spread ? c.stitches : 0);
    EXPECT_LE(RunEnd(run, start.StartRow), start.StartRow + c.rows);
    EXPECT_EQ(run.Second.StartRow, StepEnd(run.First));
    EXPECT_EQ(run.Second.RightNeedle, 60 - Shaped(run.First));
  }
}

// Every standard raglan at several gauges: what the raglan and its bind-off
// take at each edge is the body's width at the underarm less the neck, the
// sleeve's edge has the body's rows, and each front side keeps its top.
TEST(RaglanFigures, KeepTheirRulesForEveryStandardGarment) {
  const double gauges[][2] = {{7.0, 10.0}, {5.5, 7.25}, {8.25, 11.5}, {3.5, 4.75}, {6, 9}};
  int knitted = 0;
  for (const SizeTable& size : kSizeTables) {
    for (const NeckStyle neck : kNeckStyles) {
      for (const auto& gauge : gauges) {
        SCOPED_TRACE(::testing::Message() << size.Code << " neck " << static_cast<int>(neck)
                                          << " at " << gauge[0] << " x " << gauge[1]);
        const Session s =
            testing::StandardSession(size, BodyStyle::Raglan, neck, gauge[0], gauge[1]);
        const OutcomeOf<Design> design = MakeDesign(s.Garment, s.Sizes);
        ASSERT_TRUE(design.Ok()) << design.Message();
        ++knitted;
        const PatternFigures& f = design.Value().Figures;
        const ArmholeFigures& body = f.Armhole;
        const ArmholeFigures& sleeve = f.Sleeve.Raglan;
        const auto lost = [](const ArmholeFigures& a) {
          return a.BindOff.StepStitches + Shaped(a.EveryRow) + Shaped(a.EveryOtherRow);
        };
        const int width = NeedleCount(f.Body.CastOn.Left, f.Body.CastOn.Right);
        EXPECT_EQ(2 * lost(body), width - NeedleCount(f.NeckNeedles.Left, f.NeckNeedles.Right));
        EXPECT_EQ(f.BackNeck.Stitches, NeedleCount(f.NeckNeedles.Left, f.NeckNeedles.Right));
        EXPECT_EQ(body.BindOff.StartRow, f.Body.UnderarmRow);
        EXPECT_EQ(body.BindOff.StepStitches, RoundFigure(gauge[0] * kRaglanUnderarmBindOff));
        EXPECT_LE(StepEnd(body.EveryOtherRow), f.TotalRows);
        for (const ArmholeFigures* a : {&body, &sleeve}) {
          EXPECT_TRUE(IsEmpty(a->EveryRow) || a->EveryRow.StepRows == 1 ||
                      a->EveryRow.StepRows == 4);
          EXPECT_TRUE(IsEmpty(a->EveryOtherRow) || a->EveryOtherRow.StepRows == 2);
        }
        // The sleeve: the same bind-off and the body's rows above it.
        EXPECT_EQ(sleeve.BindOff.StepStitches, body.BindOff.StepStitches);
        EXPECT_EQ(sleeve.BindOff.StartRow, f.Sleeve.UnderarmRow);
        EXPECT_EQ(SleeveTopRow(BodyStyle::Raglan, f) - StepEnd(sleeve.BindOff),
                  f.TotalRows - StepEnd(body.BindOff));
        EXPECT_LE(StepEnd(sleeve.EveryOtherRow), SleeveTopRow(BodyStyle::Raglan, f));
        const Work top = SleeveTopWork(BodyStyle::Raglan, f);
        EXPECT_EQ(2 * lost(sleeve),
                  NeedleCount(sleeve.BindOff.LeftNeedle, sleeve.BindOff.RightNeedle) -
                      NeedleCount(top.Left, top.Right));
        // The front: no shoulder, and each side's top kept.
        EXPECT_EQ(NeedleCount(f.RightShoulderNeedles.Left, f.RightShoulderNeedles.Right), 0);
        EXPECT_EQ(NeedleCount(f.LeftShoulderNeedles.Left, f.LeftShoulderNeedles.Right), 0);
        const NeedleRange frontTop = RaglanFrontTop(neck, f);
        EXPECT_EQ(NeedleCount(frontTop.Left, frontTop.Right), kRaglanFrontTopStitches);
        EXPECT_EQ(frontTop.Right, f.NeckNeedles.Right);
        EXPECT_LE(RunEnd(f.FrontNeck.Decreases, f.FrontNeck.StartRow), f.TotalRows);
        EXPECT_GE(f.FrontNeck.StartRow, StepEnd(body.BindOff));
        EXPECT_EQ(RaglanEdgeBefore(body, f.TotalRows), f.NeckNeedles.Right);
        if (::testing::Test::HasFailure()) return;  // one garment's report is enough
      }
    }
  }
  EXPECT_EQ(knitted, static_cast<int>(kSizeTables.size() * kNeckStyles.size() * 5));
}

TEST(RaglanFigures, RefusedWhereTheDecreasesCannotFitTheRows) {
  struct Case {
    const char* what;
    Real stitchGauge, rowGauge;
    const char* reason;
  };
  const Case cases[] = {
      {"a fine stitch on a coarse row", 12, 3,
       "Cannot write instructions: the raglan has more stitches to decrease than rows at this "
       "row gauge."},
      {"as many rows as stitches to the inch", 6, 4.5,
       "Cannot write instructions: the raglan has more stitches to decrease than rows at this "
       "row gauge."},
  };
  for (const Case& c : cases) {
    const Session s = testing::StandardSession(testing::SizeTableOf("W12"), BodyStyle::Raglan,
                                               NeckStyle::CrewNeck, c.stitchGauge, c.rowGauge);
    EXPECT_EQ(CheckKnittable(s.Garment, s.Sizes).Message(), c.reason) << c.what;
  }
  // A sleeve wider than its rows can narrow, on a body that can.
  Session wide = testing::StandardSession(testing::SizeTableOf("W12"), BodyStyle::Raglan,
                                          NeckStyle::CrewNeck, 7, 10);
  wide.Garment.SizeCode = kCustomSizeCode;
  wide.Sizes.SleeveUnderarmCircumference = 60;
  wide.Sizes.WristCircumference = 58;
  EXPECT_EQ(CheckKnittable(wide.Garment, wide.Sizes).Message(),
            "Cannot write instructions: the sleeve's raglan has more stitches to decrease than "
            "rows at this row gauge.");
  Session narrow = wide;
  narrow.Sizes.SleeveUnderarmCircumference = 0.25;
  narrow.Sizes.WristCircumference = 0.25;
  EXPECT_EQ(CheckKnittable(narrow.Garment, narrow.Sizes).Message(),
            "Cannot write instructions: the sleeve at the underarm is too narrow for its raglan "
            "at this stitch gauge.");
}

}  // namespace
}  // namespace purlane
