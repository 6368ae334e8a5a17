// How much yarn: the stitches a plan knits row by row, against the area of
// the fabric they make, and the readers of the yarn options.
#include "plan/yarn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "pattern/shape.h"
#include "support/sessions.h"

namespace purlane {
namespace {

PlanStep Named(int row, PlanAction action, int left, int right, int count = kNoCount) {
  return {row, action, PlanEdge::None, count, left, right, PlanPart::None};
}
PlanStep Edge(int row, PlanAction action, PlanEdge edge, int count) {
  return {row, action, edge, count, 0, 0, PlanPart::None};
}

// n[-30..30] cast on, `ribRows` of rib, then knitted to RC`rows` and bound
// off; `middle` comes between.
PiecePlan Rectangle(int ribRows, int rows, const std::vector<PlanStep>& middle = {}) {
  PiecePlan piece;
  piece.LastRow = rows;
  piece.Steps = {
      Named(0, PlanAction::CastOn, -30, 30, 60), Named(0, PlanAction::Rib, -30, 30, ribRows),
      Named(ribRows, PlanAction::Transfer, -30, 30), Named(0, PlanAction::ResetRow, 0, 0)};
  piece.Steps.insert(piece.Steps.end(), middle.begin(), middle.end());
  piece.Steps.push_back(Named(rows, PlanAction::BindOffAll, -30, 30));
  return piece;
}

// Grams by the swatch's area: what the swatch weighs for each square inch of
// it, over the piece's square inches at the same gauge.
Real GramsByArea(Real widthInches, Real lengthInches, Real stitchGauge, Real rowGauge,
                 Real swatchGrams, SwatchSize swatch) {
  const Real swatchArea = (swatch.Stitches / stitchGauge) * (swatch.Rows / rowGauge);
  return swatchGrams * widthInches * lengthInches / swatchArea;
}

TEST(Yarn, ARectangleWeighsWhatItsAreaDoes) {
  const SwatchSize swatch{40, 60};
  const Real stitchGauge = 7, rowGauge = 10, swatchGrams = 9.6;
  YarnOptions options;
  options.SwatchGrams = swatchGrams;
  options.Swatch = swatch;
  const Real perStitch = *PerStitch(options).Grams;
  for (const int rib : {0, 12}) {
    SCOPED_TRACE(rib);
    const PiecePlan piece = Rectangle(rib, 100);
    const Real byStitches = static_cast<Real>(StitchesKnitted(piece)) * perStitch;
    const Real byArea = GramsByArea(60 / stitchGauge, (100 + rib) / rowGauge, stitchGauge, rowGauge,
                                    swatchGrams, swatch);
    EXPECT_NEAR(byStitches / byArea, 1, 0.02) << byStitches << " g against " << byArea << " g";
  }
}

// The back of every standard size knits about as many stitches as its outline
// holds at the gauge: what the armholes, the short rows and the neck leave out
// is left out of the count too.
TEST(Yarn, EveryBackKnitsWhatItsOutlineHolds) {
  for (const SizeTable& size : kSizeTables) {
    for (const BodyStyle body : {BodyStyle::SetInSleeves, BodyStyle::DroppedShoulder}) {
      const Design design = testing::StandardDesign(size, body, NeckStyle::CrewNeck);
      const PieceShape back = ShapeOf(design).Back;
      Real area = 0;  // the right half, closed along the centre line
      const Polyline& p = back.RightHalf;
      for (std::size_t i = 0; i < p.size(); ++i) {
        const Inches& a = p[i];
        const Inches& b = p[(i + 1) % p.size()];
        area += a.X * b.Y - b.X * a.Y;
      }
      const Real byArea = std::abs(area) * design.Garment.StitchGauge * design.Garment.RowGauge;
      const Real knitted = static_cast<Real>(StitchesKnitted(PlanKnitting(design).Back));
      EXPECT_NEAR(knitted / byArea, 1, 0.01) << size.Code << " " << knitted << " " << byArea;
    }
  }
}

TEST(Yarn, HeldNeedlesKnitNothing) {
  // 30 needles to HP on RC20, back to WP on RC30: ten rows without them.
  const std::vector<PlanStep> held = {Edge(20, PlanAction::ToHold, PlanEdge::Left, 30),
                                      Named(30, PlanAction::ReturnHeld, kFarLeft, kFarRight)};
  EXPECT_EQ(StitchesKnitted(Rectangle(12, 100)) - StitchesKnitted(Rectangle(12, 100, held)), 300);
}

// A text each reader refuses, and why.
struct Refused {
  std::string text, why;
};
template <typename Reader>
void ExpectRefused(Reader read, const std::vector<Refused>& cases) {
  for (const Refused& c : cases) {
    const auto outcome = read(c.text);
    EXPECT_FALSE(outcome) << c.text;
    EXPECT_EQ(outcome.Status().Message(), c.why);
  }
}

TEST(Yarn, MetricCountsAreMetresAGramOfThePliedYarn) {
  const struct {
    std::string text;
    Real metresPerGram;
  } good[] = {
      {"Nm 2/28", 14}, {"nm2/28", 14},      {"2/28 Nm", 14},
      {"Nm 14", 14},   {"NM 1/15.5", 15.5}, {"Nm 3/30", 10},
  };
  for (const auto& c : good) {
    const OutcomeOf<Real> read = ReadYarnCount(c.text);
    ASSERT_TRUE(read) << c.text << ": " << read.Message();
    EXPECT_DOUBLE_EQ(read.Value(), c.metresPerGram) << c.text;
  }
  ExpectRefused([](std::string_view text) { return ReadYarnCount(text); },
                {
                    {"Ne 2/30", "\"Ne 2/30\" is not a metric count (Nm)"},
                    {"2/28", "\"2/28\" is not a metric count (Nm)"},
                    {"Nm", "\"Nm\" has no count to read"},
                    {"Nm two/28", "\"Nm two/28\" has no count to read"},
                    {"Nm 2/-28", "\"Nm 2/-28\" has no count to read"},
                    {"Nm 2/0", "\"Nm 2/0\" has a count of 0"},
                    {"Nm 0/28", "\"Nm 0/28\" has no whole number of plies"},
                    {"Nm 1.5/28", "\"Nm 1.5/28\" has no whole number of plies"},
                });
}

TEST(Yarn, ASwatchSizeIsStitchesByRows) {
  for (const std::string text : {"40 sts x 60 rows", "60 rows X 40 stitches", "40sts*60rows"}) {
    const OutcomeOf<SwatchSize> read = ReadSwatchSize(text);
    ASSERT_TRUE(read) << text << ": " << read.Message();
    EXPECT_EQ(read.Value().Stitches, 40) << text;
    EXPECT_EQ(read.Value().Rows, 60) << text;
  }
  ExpectRefused(
      [](std::string_view text) { return ReadSwatchSize(text); },
      {
          {"40 sts", "\"40 sts\" is not stitches x rows"},
          {"40 sts x 60 rows x 2", "\"40 sts x 60 rows x 2\" is not stitches x rows"},
          {"40 sts x 60", "\"60\" counts neither sts nor rows"},
          {"40 sts x 60 sts", "the stitches are given twice"},
          {"0 sts x 60 rows", "\"0 sts\" counts no stitches"},
          {"40 sts x 0 rows", "\"0 rows\" counts no rows"},
          {"40 sts x 99999999999 rows", "\"99999999999 rows\" is more rows than any swatch has"},
          {"-40 sts x 60 rows", "\"-40 sts\" does not start with a whole number"},
          {"40.5 sts x 60 rows", "\"40.5 sts\" counts neither sts nor rows"},
      });
}

// Each way to the grams and the metres, and the count that turns one into
// the other.
TEST(Yarn, EachCombinationGivesWhatItCan) {
  YarnOptions swatch;  // 9.6 g for 2400 stitches: 4 mg a stitch
  swatch.SwatchGrams = 9.6;
  swatch.Swatch = SwatchSize{40, 60};
  YarnOptions swatchAndCount = swatch;
  swatchAndCount.MetresPerGram = 14;
  YarnOptions length;
  length.MetresPerStitch = 0.056;
  YarnOptions lengthAndCount = length;
  lengthAndCount.MetresPerGram = 14;
  YarnOptions swatchAndLength = swatch;
  swatchAndLength.MetresPerStitch = 0.05;
  const struct {
    const char* what;
    const YarnOptions& options;
    std::optional<Real> grams, metres;
  } cases[] = {
      {"a swatch", swatch, 0.004, std::nullopt},
      {"a swatch and the count", swatchAndCount, 0.004, 0.056},
      {"a length", length, std::nullopt, 0.056},
      {"a length and the count", lengthAndCount, 0.004, 0.056},
      {"a swatch and a length", swatchAndLength, 0.004, 0.05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(CheckYarnOptions(c.options));
    const YarnPerStitch per = PerStitch(c.options);
    ASSERT_EQ(per.Grams.has_value(), c.grams.has_value());
    ASSERT_EQ(per.Metres.has_value(), c.metres.has_value());
    EXPECT_NEAR(per.Grams.value_or(0), c.grams.value_or(0), 1e-12);
    EXPECT_NEAR(per.Metres.value_or(0), c.metres.value_or(0), 1e-12);
  }
}

}  // namespace
}  // namespace purlane
