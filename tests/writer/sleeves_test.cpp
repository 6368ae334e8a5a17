#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/lines.h"
#include "support/sessions.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {
namespace {

using testing::IndexOf;
using testing::Join;
using testing::Lines;
using testing::LinesOf;
using testing::LineStarting;
using testing::ParagraphStarting;
using testing::StandardDesign;

// A 40-stitch cuff widened to 70 stitches by the underarm at row 96 or 97.
Design SleeveExample(BodyStyle bodyStyle) {
  Design design;
  design.Garment.BodyStyle = bodyStyle;
  design.Garment.RibTension = "3";
  design.Garment.MainTension = "7";
  PatternFigures& f = design.Figures;
  // Even, as every rib is: the main knitting starts with the carriage at the right.
  f.Body.RibRows = 18;
  SleeveFigures& sleeve = f.Sleeve;
  sleeve.Cuff = {-20, 20};
  sleeve.Increase = {.Stitches = 15, .Rows = 97};
  sleeve.Increases = {{.StartRow = 0,
                       .LeftNeedle = -20,
                       .RightNeedle = 20,
                       .StepStitches = 1,
                       .StepRows = 6,
                       .StepTimes = 13},
                      {.StartRow = 78,
                       .LeftNeedle = -33,
                       .RightNeedle = 33,
                       .StepStitches = 1,
                       .StepRows = 7,
                       .StepTimes = 2}};
  sleeve.Underarm = {-35, 35};
  if (bodyStyle == BodyStyle::DroppedShoulder) {
    sleeve.UnderarmRow = 98;
  } else {
    sleeve.UnderarmRow = 97;
    CapFigures& cap = sleeve.Cap;
    cap.BindOff = {.StartRow = 97,
                   .LeftNeedle = -35,
                   .RightNeedle = 35,
                   .StepStitches = 4,
                   .StepRows = 1,
                   .StepTimes = 1};
    cap.EveryRow = {.StartRow = 98,
                    .LeftNeedle = -31,
                    .RightNeedle = 31,
                    .StepStitches = 1,
                    .StepRows = 1,
                    .StepTimes = 3};
    cap.EveryOtherRow = {.StartRow = 101,
                         .LeftNeedle = -28,
                         .RightNeedle = 28,
                         .StepStitches = 1,
                         .StepRows = 2,
                         .StepTimes = 3};
    cap.Middle = {.Stitches = 17, .Rows = 30};
    cap.Decreases = {{.StartRow = 107,
                      .LeftNeedle = -25,
                      .RightNeedle = 25,
                      .StepStitches = 1,
                      .StepRows = 1,
                      .StepTimes = 13},
                     {.StartRow = 120,
                      .LeftNeedle = -12,
                      .RightNeedle = 12,
                      .StepStitches = 1,
                      .StepRows = 2,
                      .StepTimes = 4}};
    cap.TopBindOff = {.StartRow = 136,
                      .LeftNeedle = -9,
                      .RightNeedle = 9,
                      .StepStitches = 4,
                      .StepRows = 1,
                      .StepTimes = 2};
  }
  return design;
}

// The reference is not const, so callers need a named design; a temporary will not bind.
Lines SleevesOf(Design& design) {
  return LinesOf([&](std::ostream& out) { WriteSleeves(out, design); });
}

// Always asks for the sleeve part; the caller picks the direction and the pair of runs, which must
// match what the sleeve text is expected to use.
Lines ShapingOf(const Design& design, Direction direction, const ShapingRun& run) {
  return LinesOf(
      [&](std::ostream& out) { WriteShaping(out, design, ShapedPart::Sleeve, direction, run); });
}

Lines WorkStateOf(const Design& design) {
  return LinesOf([&](std::ostream& out) { WriteWorkState(out, design, Piece::Sleeve); });
}

const Lines kHeading = {std::string(26, ' ') + "S L E E V E S",
                        std::string(26, ' ') + "-------------", std::string(28, ' ') + "(make 2)",
                        ""};

// The cuff wording is literal (40 stitches, 18 rows, tensions 3 and 7), so this fits only designs
// that keep those example figures. It also expects a straight stretch, so the increases must end
// before the underarm row.
Lines CuffAndIncreases(const Design& design, const std::string& straightTo) {
  const PatternFigures& f = design.Figures;
  return Join({
      {"RC000, T3/3, carriage at right. Cast on 40 stitches between",
       "n[-20..20] in 1x1 (or desired) rib.  K 18 rows.  Transfer sts to", "main bed.", "",
       "RC000, T7, carriage at right. Begin increase to armhole."},
      ShapingOf(design, Direction::Widening, f.Sleeve.Increases),
      {"K straight to RC" + straightTo + ".", ""},
  });
}

TEST(Sleeves, DroppedShoulderIsBoundOffStraightAcross) {
  Design design = SleeveExample(BodyStyle::DroppedShoulder);
  const Lines expected = Join({
      kHeading,
      {"The dropped-shoulder sleeve is knitted separately, then joined to", "the body later.", ""},
      CuffAndIncreases(design, "98"),
      WorkStateOf(design),
      {"BO all sts.", "", ""},
  });
  EXPECT_EQ(SleevesOf(design), expected);
}

// Increases that end on the underarm row leave no rows to knit straight, and
// the sleeve says nothing of them.
TEST(Sleeves, IncreasesEndingOnTheUnderarmRowKnitNoRowsStraight) {
  Design design = SleeveExample(BodyStyle::DroppedShoulder);
  design.Figures.Sleeve.Increases.Second.StepTimes = 3;  // RC78 to RC99
  design.Figures.Sleeve.UnderarmRow = 99;
  const Lines sleeves = SleevesOf(design);
  // An empty result stands for no such line. The next check finds the lengthened run, 78 + 3 x 7 =
  // 99, so the absence cannot come from empty output.
  EXPECT_EQ(LineStarting(sleeves, "K straight"), "");
  EXPECT_NE(LineStarting(sleeves, "RC78 to RC99: inc 1s-7r-3x"), "");
}

TEST(Sleeves, SetInSleeveHasAShapedCap) {
  Design design = SleeveExample(BodyStyle::SetInSleeves);
  const CapFigures& cap = design.Figures.Sleeve.Cap;
  // Whole lines are compared, blank ones and the trailing space after "armhole" included.
  const Lines expected = Join({
      kHeading,
      {"The set-in sleeves are knitted separately, then joined to the body", "later.", ""},
      CuffAndIncreases(design, "97"),
      {"RC97.  Begin cap shaping, which begins the same as the armhole ",
       "decrease for the front and back.  BO 4 sts at the beginning of", "this and the next row.",
       ""},
      ShapingOf(design, Direction::Narrowing, {cap.EveryRow, cap.EveryOtherRow}),
      {"Continue cap shaping."},
      ShapingOf(design, Direction::Narrowing, cap.Decreases),
      {"RC136.  BO 4 sts at the beginning of this and the next row.", ""},
      WorkStateOf(design),
      {"BO all sts.", "", ""},
  });
  EXPECT_EQ(SleevesOf(design), expected);
}

TEST(Sleeves, CastsOnTheNeedlesOfTheCuffBlock) {
  // There is no needle 0, so a block across the middle holds right minus left stitches: -26..25
  // gives 51, not 52.
  struct Case {
    Figure left, right;
    const char* rib;
    const char* line;
  } cases[] = {
      {-20, 20, "3",
       "RC000, T3/3, carriage at right. Cast on 40 stitches between n[-20..20] in 1x1 (or "
       "desired) rib."},
      {-26, 25, "4.5",
       "RC000, T4.5/4.5, carriage at right. Cast on 51 stitches between n[-26..25] in 1x1 "
       "(or desired) rib."},
      {-1, 1, "",
       "RC000, T/, carriage at right. Cast on 2 stitches between n[-1..1] in 1x1 (or "
       "desired) rib."},
      // One stitch has no block across "0": it stands on needle -1 alone.
      {-1, -1, "3",
       "RC000, T3/3, carriage at right. Cast on 1 stitches between n[-1..-1] in 1x1 (or "
       "desired) rib."},
  };
  for (const Case& c : cases) {
    Design design = SleeveExample(BodyStyle::SetInSleeves);
    design.Figures.Sleeve.Cuff = {c.left, c.right};
    design.Garment.RibTension = c.rib;
    // The slash after the tension picks out the cuff paragraph, since the main knitting line also
    // starts with RC000 but has a comma there.
    const std::string castOn =
        ParagraphStarting(SleevesOf(design), "RC000, T" + std::string(c.rib) + "/");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the paragraph goes on with the rib rows.
    EXPECT_EQ(castOn.rfind(c.line, 0), 0u) << castOn;
  }
  Design design = SleeveExample(BodyStyle::SetInSleeves);
  design.Garment.MainTension = "10";
  EXPECT_EQ(LineStarting(SleevesOf(design), "RC000, T10,"),
            "RC000, T10, carriage at right. Begin increase to armhole.");
}

TEST(Sleeves, WritesOnlyTheCapTopRowInWidthThree) {
  struct Case {
    Figure row;
    const char* line;
  } cases[] = {
      {96, "RC 96.  BO 4 sts at the beginning of this and the next row."},
      {104, "RC104.  BO 4 sts at the beginning of this and the next row."},
      {8, "RC  8.  BO 4 sts at the beginning of this and the next row."},
      {1040, "RC1040.  BO 4 sts at the beginning of this and the next row."},
  };
  for (const Case& c : cases) {
    Design design = SleeveExample(BodyStyle::SetInSleeves);
    design.Figures.Sleeve.Cap.TopBindOff.StartRow = c.row;
    const Lines sleeves = SleevesOf(design);
    // The bind-off line is found by position because its padded row number is what is being
    // tested. It comes right after the shaping lines that follow "Continue cap shaping.", hence
    // the shaping line count plus 1.
    EXPECT_EQ(
        sleeves.at(
            IndexOf(sleeves, "Continue cap shaping.") +
            ShapingOf(design, Direction::Narrowing, design.Figures.Sleeve.Cap.Decreases).size() +
            1),
        c.line);
  }
  // Every other row count is written plainly.
  Design design = SleeveExample(BodyStyle::SetInSleeves);
  // Both rows move together so that the cap still begins at the underarm. A two-digit row is
  // needed here, as padding would show as "RC 96".
  design.Figures.Sleeve.UnderarmRow = 96;
  design.Figures.Sleeve.Cap.BindOff.StartRow = 96;
  const Lines sleeves = SleevesOf(design);
  EXPECT_EQ(LineStarting(sleeves, "K straight to RC"), "K straight to RC96.");
  EXPECT_EQ(LineStarting(sleeves, "RC96."),
            "RC96.  Begin cap shaping, which begins the same as the armhole ");
}

TEST(Sleeves, CastOnCountMatchesTheCuffOfEveryStandardSize) {
  const std::regex castOn(R"(Cast on (\d+) stitches between n\[(-?\d+)\.\.(-?\d+)\])");
  for (const SizeTable& size : kSizeTables) {
    for (BodyStyle style : kBodyStyles) {
      Design design = StandardDesign(size, style, NeckStyle::CrewNeck);
      std::smatch m;
      const std::string line =
          ParagraphStarting(SleevesOf(design), "RC000, T/, carriage at right.");
      // Stops the test before the captures are converted, since stoi throws on an empty match. The
      // line is kept in a variable because the captures point into it.
      ASSERT_TRUE(std::regex_search(line, m, castOn)) << size.Code << ": " << line;
      const int left = std::stoi(m[2]), right = std::stoi(m[3]);
      EXPECT_EQ(std::stoi(m[1]), -left + right) << size.Code;
      EXPECT_EQ(std::stoi(m[1]), RoundFigure(7.25 * size.Values.WristCircumference)) << size.Code;
    }
  }
}

}  // namespace
}  // namespace purlane
