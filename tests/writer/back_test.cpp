#include <gtest/gtest.h>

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
using testing::LowerBodyLines;

// The worked example: a 14-stitch shoulder over 4 two-row steps.
Design BackExample(BodyStyle bodyStyle = BodyStyle::SetInSleeves) {
  Design design;
  design.Garment.BodyStyle = bodyStyle;
  PatternFigures& f = design.Figures;
  f.Shoulder.StartRow = 98;
  f.Shoulder.ShortRows = {.Stitches = 14, .Rows = 8};
  f.Shoulder.Back = {{.StartRow = 98,
                      .LeftNeedle = 11,
                      .RightNeedle = 40,
                      .StepStitches = 3,
                      .StepRows = 2,
                      .StepTimes = 2},
                     {.StartRow = 106,
                      .LeftNeedle = 17,
                      .RightNeedle = 34,
                      .StepStitches = 4,
                      .StepRows = 2,
                      .StepTimes = 2}};
  f.BackNeck.StartRow = 92;
  f.BackNeck.Stitches = 20;
  f.BackNeck.ShortRows = {.Stitches = 5, .Rows = 6};
  f.BackNeck.Sides = {{.StartRow = 92,
                       .LeftNeedle = 0,
                       .RightNeedle = 0,
                       .StepStitches = 1,
                       .StepRows = 2,
                       .StepTimes = 1},
                      {.StartRow = 94,
                       .LeftNeedle = 0,
                       .RightNeedle = 0,
                       .StepStitches = 2,
                       .StepRows = 2,
                       .StepTimes = 2}};
  f.LeftShoulderNeedles = {-40, -11};
  f.NeckNeedles = {-10, 10};
  f.RightShoulderNeedles = {11, 40};
  return design;
}

Lines BackOf(Design& design) {
  return LinesOf([&](std::ostream& out) { WriteBack(out, design); });
}

TEST(Back, WritesTheShoulderAndNeckAfterTheBody) {
  for (BodyStyle style : testing::kShoulderedBodies) {
    Design design = BackExample(style);
    const Lines body = LowerBodyLines(design, Piece::Back);
    const Lines rows = LinesOf([&](std::ostream& out) { WriteBackShoulderRows(out, design); });
    const Lines expected = Join({
        {std::string(29, ' ') + "B A C K", std::string(29, ' ') + "-------", ""},
        body,
        {"RC98: SHOULDER AND NECK SHAPING.  Set machine to partial knit.",
         "Shoulder and neck shaping must be done at the same time.  Read",
         "these instructions carefully before knitting.",
         "",
         "SHOULDER.  RC 98.  You need to shortrow 14 stitches per shoulder",
         "in 8 rows, so ON THE OUTSIDE (shoulder side) of work, bring",  // 4 two-row steps
         "3s-2r-2x to HP, then 4s-2r-2x, on the side OPPOSITE the",
         "carriage.",
         "",
         "NECK.  RC92, carriage at right.  First, divide work in half by",
         "bringing all needles left of \"0\" (opposite the carriage) to HP.",
         "In addition to those needles, bring the first 5 needles RIGHT of",
         "\"0\" to HP.  Then, starting on this row,",
         "shortrow 5 stitches in 6 rows.  To do this, bring 1s-2r-1x to HP",
         "ON THE INSIDE (neck side) of work, then 2s-2r-2x.",
         "",
         "This means that starting with the row to begin shoulder",
         "decreases, the following needles will be in WP (and the rest in",
         "HP).  To prevent holes during shortrowing, be sure to wrap yarn",
         "around the needle in HP beside it (towards carriage) before",
         "knitting the next row."},
        rows,
        {"When the first shoulder is completed, break the yarn, reset RC to",
         "92 with the carriage at left and rethread it, then begin shaping",
         "the other shoulder and neck, reversing all directions.",
         "When both shoulders and the neck are completed, set machine to",
         "full knit, break yarn and rethread carriage, and K one row over",
         "all sts.  Divide the work as shown below and take off the",
         "shoulders and neck separately on ravel cord and waste yarn.", "",
         "                    left shoulder:  n[-40..-11]",
         "                    neck:           n[-10..10]",
         "                    right shoulder: n[ 11..40]"},
    });
    EXPECT_EQ(BackOf(design), expected) << "body style " << int(style);
  }
}

// A second step with zero or fewer repeats is left out of the sentence, separately for shoulder
// and neck. The row count follows: 2 rows x (2 + 2) = 8 with both steps, 2 x 2 = 4 with the first
// alone. A count of -1 must not be subtracted, which would give 2 rows. ShortRows still holds 8
// here, so the 4 shows that the writer works the number out from the steps.
TEST(Back, WritesOneLineForAnEmptySecondSequence) {
  struct Case {
    Figure shoulderTimes, neckTimes;
    const char* shoulderLine;
    const char* neckLine;
  } cases[] = {
      {2, 2, "3s-2r-2x to HP, then 4s-2r-2x, on the side OPPOSITE the",
       "ON THE INSIDE (neck side) of work, then 2s-2r-2x."},
      {0, 0, "3s-2r-2x to HP on the side OPPOSITE the carriage.",
       "ON THE INSIDE (neck side) of work."},
      {-1, 1, "3s-2r-2x to HP on the side OPPOSITE the carriage.",
       "ON THE INSIDE (neck side) of work, then 2s-2r-1x."},
  };
  for (const Case& c : cases) {
    Design design = BackExample();
    design.Figures.Shoulder.Back.Second.StepTimes = c.shoulderTimes;
    design.Figures.BackNeck.Sides.Second.StepTimes = c.neckTimes;
    const Lines back = BackOf(design);
    const std::size_t bring = IndexOf(
        back, "in " + std::to_string(c.shoulderTimes > 0 ? 8 : 4) + " rows, so ON THE OUTSIDE");
    // Stops the test before the lookups below, which would throw past the last line.
    ASSERT_LT(bring + 2, back.size());
    EXPECT_EQ(back.at(bring + 1), c.shoulderLine) << c.shoulderTimes;
    // Two lines or one, the empty line and the neck paragraph follow at once.
    const std::size_t next = c.shoulderTimes > 0 ? bring + 3 : bring + 2;
    EXPECT_EQ(back.at(next), "");
    EXPECT_EQ(back.at(next + 1).rfind("NECK.  RC92, carriage at right.", 0), 0u);
    EXPECT_EQ(back.at(IndexOf(back, "shortrow 5 stitches") + 1), c.neckLine) << c.neckTimes;
  }
}

// A width is a minimum: short numbers get spaces on the left, longer ones push the rest of the
// line to the right and keep all their digits.
TEST(Back, PadsWidthsButNeverCuts) {
  struct Case {
    Figure row;
    const char* shoulderLine;
  } rows[] = {
      {8, "SHOULDER.  RC  8.  You need to shortrow 14 stitches per shoulder"},
      {98, "SHOULDER.  RC 98.  You need to shortrow 14 stitches per shoulder"},
      {120, "SHOULDER.  RC120.  You need to shortrow 14 stitches per shoulder"},
      {1200, "SHOULDER.  RC1200.  You need to shortrow 14 stitches per shoulder"},
  };
  for (const Case& c : rows) {
    Design design = BackExample();
    // The shoulder's start row is held in two places, so both are changed to keep the figures
    // consistent.
    design.Figures.Shoulder.StartRow = c.row;
    design.Figures.Shoulder.Back.First.StartRow = c.row;
    const Lines back = BackOf(design);
    EXPECT_EQ(LineStarting(back, "SHOULDER."), c.shoulderLine);
    // The heading one line above shows the same row without padding: "RC98" there, "RC 98" in the
    // shoulder paragraph.
    EXPECT_EQ(back.at(IndexOf(back, "Shoulder and neck shaping must be done") - 1),
              "RC" + std::to_string(c.row) +
                  ": SHOULDER AND NECK SHAPING.  Set machine to partial knit.");
  }

  Design design = BackExample();
  // Left ends take three columns and right ends two, sign included: -9 becomes " -9" and 9 becomes
  // " 9", while -100 and 100 run over by one column. The take-off lines are the last three of the
  // back, so they are counted from the end.
  design.Figures.LeftShoulderNeedles = {-100, -21};
  design.Figures.NeckNeedles = {-9, 9};
  design.Figures.RightShoulderNeedles = {10, 100};
  const Lines back = BackOf(design);
  ASSERT_GE(back.size(), 3u);
  EXPECT_EQ(back[back.size() - 3], "                    left shoulder:  n[-100..-21]");
  EXPECT_EQ(back[back.size() - 2], "                    neck:           n[ -9.. 9]");
  EXPECT_EQ(back[back.size() - 1], "                    right shoulder: n[ 10..100]");
}

}  // namespace
}  // namespace purlane
