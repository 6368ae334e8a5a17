// A cardigan's fronts and bands: the rules every standard cardigan keeps, how
// its buttons are spread, and the cardigans it refuses.
#include "pattern/cardigan.h"

#include <gtest/gtest.h>

#include <string>

#include "garment/sizes.h"
#include "pattern/needles.h"
#include "pattern/rules.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using testing::DesignOfAny;
using testing::PlainSession;
using testing::StandardDesign;

// Where the neck's shaping leaves a front's first needle at the shoulder.
int ShoulderEdgeOf(int from, const ShapingStep& bindOff, const ShapingRun& decreases) {
  return from + Shaped(bindOff) + Shaped(decreases);
}

TEST(CardiganFigures, KeepTheirRulesForEveryStandardGarment) {
  const BodyStyle bodies[] = {BodyStyle::DroppedShoulder, BodyStyle::SetInSleeves,
                              BodyStyle::Raglan};
  const struct { Real stitches, rows; } gauges[] = {{7.25, 9.5}, {5.0, 7.0}};
  for (const SizeTable& size : kSizeTables) {
    for (const BodyStyle body : bodies) {
      for (const NeckStyle neck : {NeckStyle::CrewNeck, NeckStyle::VNeck}) {
        for (const auto& gauge : gauges) {
          SCOPED_TRACE(std::string(size.Code) + " body " + std::to_string(int(body)) + " neck " +
                       std::to_string(int(neck)) + " at " + std::to_string(gauge.stitches));
          const Design d = StandardDesign(size, body, neck, gauge.stitches, gauge.rows);
          ASSERT_TRUE(CheckCardigan(d).Ok()) << CheckCardigan(d).Message();
          const CardiganFigures c = Cardigan(d);
          const CardiganFrontFigures& r = c.Right;
          const CardiganFrontFigures& l = c.Left;

          // The two fronts and one band's width make the pullover's front.
          const int front = NeedleCount(d.Figures.Body.CastOn.Left, d.Figures.Body.CastOn.Right);
          const int fronts = NeedleCount(r.CastOn.Left, r.CastOn.Right) +
                             NeedleCount(l.CastOn.Left, l.CastOn.Right);
          EXPECT_NEAR(fronts + c.RightBand.Stitches, front, 2);

          // Mirrors, row for row, the carriage opposite.
          EXPECT_EQ(l.CastOn.Left, -r.CastOn.Right);
          EXPECT_EQ(l.CastOn.Right, -r.CastOn.Left);
          EXPECT_EQ(l.Shoulder.Left, -r.Shoulder.Right);
          EXPECT_NE(l.Start.At, r.Start.At);
          for (const auto& [a, b] : {std::pair{r.NeckBindOff, l.NeckBindOff},
                                     std::pair{r.NeckDecreases.First, l.NeckDecreases.First},
                                     std::pair{r.NeckDecreases.Second, l.NeckDecreases.Second}}) {
            EXPECT_EQ(a.StartRow, b.StartRow);
            EXPECT_EQ(a.StepStitches, b.StepStitches);
            EXPECT_EQ(a.StepRows, b.StepRows);
            EXPECT_EQ(a.StepTimes, b.StepTimes);
            EXPECT_EQ(a.LeftNeedle, -b.RightNeedle);
          }

          // The neck leaves the front where the pullover's leaves its half.
          const FrontNeckFigures& pullover = d.Figures.FrontNeck;
          const int pulloverEdge =
              neck == NeckStyle::VNeck
                  ? ShoulderEdgeOf(1, {}, pullover.Decreases)
                  : ShoulderEdgeOf(pullover.Centre.LeftNeedle + 1, {}, pullover.Decreases);
          EXPECT_EQ(ShoulderEdgeOf(r.CentreEdge, r.NeckBindOff, r.NeckDecreases), pulloverEdge);

          for (const FrontBandFigures* band : {&c.RightBand, &c.LeftBand}) {
            // A little shorter than its edge, never longer.
            const double edgeRows = band->EdgeLength * gauge.rows;
            EXPECT_LT(band->Rows, edgeRows);
            EXPECT_GT(band->Rows, edgeRows * 0.9);
            EXPECT_LE(band->ButtonedRows, band->Rows);
            EXPECT_EQ(band->Buttons, c.RightBand.Buttons);
          }
          // One band has the holes, by the trade's convention.
          EXPECT_NE(c.RightBand.Buttonholes, c.LeftBand.Buttonholes);
          EXPECT_EQ(c.RightBand.Buttonholes, size.Code.front() != 'M');
          if (neck == NeckStyle::CrewNeck) {
            EXPECT_EQ(c.RightBand.ButtonedRows, c.RightBand.Rows);
            EXPECT_GT(c.NeckbandStitches, 0);
          } else {
            // The buttons stop where the V starts.
            EXPECT_LT(c.RightBand.ButtonedRows, c.RightBand.Rows * 0.75);
            EXPECT_EQ(c.NeckbandStitches, 0);
          }
        }
      }
    }
  }
}

TEST(CardiganButtons, HalfAnInchFromTheEndsAndEvenlyBetween) {
  const struct {
    int rows;
    double gauge, spacing;
    std::vector<int> buttons;
  } cases[] = {
      {200, 8, 2.5, {4, 23, 42, 62, 81, 100, 119, 138, 158, 177, 196}},  // ten gaps of 19.2
      {100, 10, 2.5, {5, 28, 50, 73, 95}},  // four of 22.5, the halves up
      {30, 8, 2.5, {4, 26}},                // never fewer than two
      {8, 8, 2.5, {}},                      // no room for two
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const std::vector<int> buttons = SpreadButtons(c.rows, c.gauge, c.spacing);
    EXPECT_EQ(buttons, c.buttons);
    for (std::size_t i = 2; i < buttons.size(); ++i) {
      const int gap = buttons[i] - buttons[i - 1];
      EXPECT_LE(std::abs(gap - (buttons[1] - buttons[0])), 1);
    }
  }
}

TEST(CardiganFigures, RefusedWhereTheyCannotBeKnitted) {
  Session narrowNeck = PlainSession(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  narrowNeck.Sizes.BackNeckWidth = 1;
  const struct {
    const char* name;
    Session session;
    const char* message;
  } cases[] = {
      {"a U neck", PlainSession(BodyStyle::SetInSleeves, NeckStyle::UNeck),
       "Cannot write instructions: only a crew or V neck opens as a cardigan."},
      {"bands wider than the crew", narrowNeck,
       "Cannot write instructions: the front bands are wider than the crew neck at this stitch "
       "gauge."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckCardigan(DesignOfAny(c.session)).Message(), c.message);
  }
  EXPECT_TRUE(
      CheckCardigan(DesignOfAny(PlainSession(BodyStyle::SetInSleeves, NeckStyle::VNeck))).Ok());
}

}  // namespace
}  // namespace purlane
