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
using testing::LowerBodyLines;
using testing::ParagraphStarting;
using testing::StandardDesign;

// Figures for a 14-stitch neck centred on n[-7..7] and shoulders out to 40.
Design FrontExample(NeckStyle neckStyle, BodyStyle bodyStyle = BodyStyle::SetInSleeves) {
  Design design;
  design.Garment.BodyStyle = bodyStyle;
  design.Garment.NeckStyle = neckStyle;
  PatternFigures& f = design.Figures;
  f.TotalRows = 158;
  f.LeftShoulderNeedles = {-40, -11};
  f.NeckNeedles = {-10, 10};
  f.RightShoulderNeedles = {11, 40};
  f.Shoulder.StartRow = 150;
  f.Shoulder.ShortRows = {.Stitches = 14, .Rows = 8};
  f.Shoulder.Back = {{.StartRow = 150,
                      .LeftNeedle = 11,
                      .RightNeedle = 40,
                      .StepStitches = 3,
                      .StepRows = 2,
                      .StepTimes = 2},
                     {.StartRow = 154,
                      .LeftNeedle = 17,
                      .RightNeedle = 34,
                      .StepStitches = 4,
                      .StepRows = 2,
                      .StepTimes = 2}};
  // A row after the back's, on the rows the carriage is at the left, and one
  // repeat short of it.
  f.Shoulder.Front = {{.StartRow = 151,
                       .LeftNeedle = 11,
                       .RightNeedle = 40,
                       .StepStitches = 3,
                       .StepRows = 2,
                       .StepTimes = 2},
                      {.StartRow = 155,
                       .LeftNeedle = 17,
                       .RightNeedle = 34,
                       .StepStitches = 4,
                       .StepRows = 2,
                       .StepTimes = 1}};
  switch (neckStyle) {
    case NeckStyle::CrewNeck:
      f.FrontNeck.StartRow = 130;
      f.FrontNeck.DepthRows = 28;
      f.FrontNeck.Centre = {.StartRow = 130,
                            .LeftNeedle = 7,
                            .RightNeedle = 40,
                            .StepStitches = 14,
                            .StepRows = 1,
                            .StepTimes = 1};
      f.FrontNeck.Decrease = {.Stitches = 3, .Rows = 18};
      f.FrontNeck.Decreases = {{.StartRow = 132,
                                .LeftNeedle = 7,
                                .RightNeedle = 40,
                                .StepStitches = 1,
                                .StepRows = 4,
                                .StepTimes = 2},
                               {.StartRow = 140,
                                .LeftNeedle = 9,
                                .RightNeedle = 38,
                                .StepStitches = 1,
                                .StepRows = 5,
                                .StepTimes = 2}};
      break;
    case NeckStyle::UNeck:
      f.FrontNeck.StartRow = 96;
      f.FrontNeck.DepthRows = 62;
      f.FrontNeck.Centre = {.StartRow = 96,
                            .LeftNeedle = 7,
                            .RightNeedle = 40,
                            .StepStitches = 14,
                            .StepRows = 1,
                            .StepTimes = 1};
      f.FrontNeck.Decrease = {.Stitches = 3, .Rows = 52};
      f.FrontNeck.Decreases = {{.StartRow = 98,
                                .LeftNeedle = 7,
                                .RightNeedle = 40,
                                .StepStitches = 1,
                                .StepRows = 13,
                                .StepTimes = 4},
                               {.StartRow = 150,
                                .LeftNeedle = 11,
                                .RightNeedle = 36,
                                .StepStitches = 0,
                                .StepRows = 0,
                                .StepTimes = 0}};
      break;
    case NeckStyle::VNeck:
      f.FrontNeck.StartRow = 96;
      f.FrontNeck.DepthRows = 54;
      f.FrontNeck.Decrease = {.Stitches = 11, .Rows = 54};
      f.FrontNeck.Decreases = {{.StartRow = 96,
                                .LeftNeedle = 1,
                                .RightNeedle = 40,
                                .StepStitches = 1,
                                .StepRows = 4,
                                .StepTimes = 9},
                               {.StartRow = 132,
                                .LeftNeedle = 10,
                                .RightNeedle = 31,
                                .StepStitches = 1,
                                .StepRows = 5,
                                .StepTimes = 2}};
      break;
    case NeckStyle::PlacketNeck:
      f.FrontNeck.StartRow = 96;
      f.FrontNeck.DepthRows = 62;
      f.FrontNeck.Placket = {.StartRow = 96,
                             .LeftNeedle = -3,
                             .RightNeedle = 3,
                             .StepStitches = 6,
                             .StepRows = 1,
                             .StepTimes = 1};
      f.FrontNeck.Centre = {.StartRow = 135,
                            .LeftNeedle = 7,
                            .RightNeedle = 40,
                            .StepStitches = 14,
                            .StepRows = 1,
                            .StepTimes = 1};
      f.FrontNeck.Decrease = {.Stitches = 3, .Rows = 13};
      f.FrontNeck.Decreases = {{.StartRow = 137,
                                .LeftNeedle = 7,
                                .RightNeedle = 40,
                                .StepStitches = 1,
                                .StepRows = 3,
                                .StepTimes = 3},
                               {.StartRow = 146,
                                .LeftNeedle = 10,
                                .RightNeedle = 37,
                                .StepStitches = 1,
                                .StepRows = 4,
                                .StepTimes = 1}};
      break;
  }
  return design;
}

// The right shoulder off, and the carriage across the held left front to
// start it from the left.
Lines TakeOffText(const std::string& right, int row, const std::string& left) {
  return {"Take off " + right + " for the right shoulder on ",
          "ravel cord and waste yarn.  Return RC to " + std::to_string(row) + ", take the carriage",
          "across the held needles to the left (still on partial knit, so",
          "that it knits none of them), thread it there and begin shaping",
          "left front, reversing all directions.  Take left front off on",
          left,
          "",
          ""};
}

// The crew and U-neck words around the example's 14-stitch centre.
Lines CrewNeckText(const std::string& row) {
  return {"RC" + row + ", carriage at right.  Shape crew or U-neck.  Set carriage to",
          "partial knit.  Bring all needles EXCEPT the center 14 sts",
          "(n[-7..7]) to HP.",
          "Take these center sts off on ravel cord and waste yarn.  Pick",
          "them up again later when you knit the neckline ribbing.",
          "To take them off, knit them one row with the ravel cord, then",
          "with waste yarn, an even number of rows in all, so that the",
          "carriage comes back to the right, where the main yarn waits; then",
          "drop them from the needles and thread the main yarn again.",
          "",
          "Next, begin the neck decrease.  Return the needles on the right",
          "side of the bed (n[8..40]) to WP.",  // n[7] went off with the centre
          ""};
}

Lines FrontOf(Design& design) {
  return LinesOf([&](std::ostream& out) { WriteFront(out, design); });
}

// Runs the shaping writer alone, so that the expected text need not repeat its words. A change of
// wording inside WriteShaping therefore alters both sides of a comparison; what these tests hold
// fixed is which run is written, for which part, and where.
Lines ShapingOf(const Design& design, ShapedPart part, const ShapingRun& run) {
  return LinesOf(
      [&](std::ostream& out) { WriteShaping(out, design, part, Direction::Narrowing, run); });
}

TEST(Front, WritesHeadingBodyNeckShoulderAndTakeOffInOrder) {
  for (BodyStyle style : testing::kShoulderedBodies) {
    Design design = FrontExample(NeckStyle::CrewNeck, style);
    const PatternFigures& f = design.Figures;
    const Lines body = LowerBodyLines(design, Piece::Front);
    const Lines expected = Join({
        {"", std::string(28, ' ') + "F R O N T", std::string(28, ' ') + "---------", ""},
        body,
        CrewNeckText("130"),
        ShapingOf(design, ShapedPart::Neck, f.FrontNeck.Decreases),
        {"K straight to RC151.", "", "Begin shoulder shaping."},
        ShapingOf(design, ShapedPart::Shoulder, f.Shoulder.Front),
        // The shaping ends on RC157, the row that knits the shoulder again:
        // no rows are left to knit straight.
        {""},
        LinesOf([&](std::ostream& out) { WriteWorkState(out, design, Piece::Front); }),
        TakeOffText("n[ 11..40]", 130, "[-40..-11]."),
    });
    EXPECT_EQ(FrontOf(design), expected) << "body style " << int(style);
  }
}

// The neck text: from the first line after the lower body up to the line
// that sends the work straight to the shoulder.
Lines NeckOf(Design& design) {
  // The start row differs between styles, but all four openers continue with the carriage at
  // right, and FrontExample gives each style the same front shoulder start, RC151. The second
  // search begins at the first one's result, so the end cannot fall before the beginning, and the
  // end line itself is left out.
  const Lines front = FrontOf(design);
  const std::size_t begin = IndexOf(
      front, "RC" + std::to_string(design.Figures.FrontNeck.StartRow) + ", carriage at right.");
  const std::size_t end = IndexOf(front, "K straight to RC151.", begin);
  return Lines(front.begin() + static_cast<std::ptrdiff_t>(begin),
               front.begin() + static_cast<std::ptrdiff_t>(end));
}

TEST(Front, WritesOneNeckTextForEachNeckStyle) {
  Design crew = FrontExample(NeckStyle::CrewNeck);
  Design uneck = FrontExample(NeckStyle::UNeck);
  Design vneck = FrontExample(NeckStyle::VNeck);
  Design placket = FrontExample(NeckStyle::PlacketNeck);
  const FrontNeckFigures& c = crew.Figures.FrontNeck;
  const FrontNeckFigures& u = uneck.Figures.FrontNeck;
  const FrontNeckFigures& v = vneck.Figures.FrontNeck;
  const FrontNeckFigures& p = placket.Figures.FrontNeck;
  struct Case {
    Design* design;
    Lines neck;
  } cases[] = {
      {&crew, Join({CrewNeckText("130"), ShapingOf(crew, ShapedPart::Neck, c.Decreases)})},
      // Same words as the crew neck; only the figures differ.
      {&uneck, Join({CrewNeckText("96"), ShapingOf(uneck, ShapedPart::Neck, u.Decreases)})},
      {&vneck, Join({{"RC96, carriage at right.  Shape V-neck.  Swap the stitches on",
                      "n[-1] and n[1]; this will make the point of the \"V\" stronger.",
                      "Set carriage to partial knit and bring all needles left of \"0\" to",
                      "HP.  To make shaping easier, the V-neck decreases will be",
                      "completed before the shoulder shaping begins.", ""},
                     ShapingOf(vneck, ShapedPart::Neck, v.Decreases)})},
      {&placket,
       Join({{"RC96, carriage at right.  Shape placket neck.  The placket neck",
              "is a crew neck with a center section removed for a placket, which",
              "is knitted separately and sewn on later, and a collar.  The front",
              "is knitted separately on each side of the placket.", "",
              "Scrap off the center 6 sts ([-3..3]).  This will be the bottom",
              "of the placket (you will pick these sts up again when you sew on",
              // No rows over the empty centre: each side is knitted on its own.
              "the placket).", "To scrap them off, set the carriage to partial knit, bring the",
              "other needles to HP and knit the center sts with waste yarn for",
              "an even number of rows, so that the carriage comes back to the",
              "right, where the main yarn waits; drop them from the needles,",
              "thread the main yarn again and return the needles right of them,", "[4..40], to WP.",
              "", "Set carriage to partial knit.  Bring all needles on the left side",
              "of work to HP, so that the needles in WP are [4..40].  K straight", "to RC135.", "",
              // The placket took n[-3..3] of the centre's n[-7..7]; on RC135
              // the carriage is at the left, where the 4 left of it are.
              "RC135, carriage at left.  Shape the crew part of the placket",
              "neck.  Of the center 14 sts, the 4 on this side of the placket,",
              "[4..7], are at the carriage's edge: bind them off from the",
              "carriage (scrapped off, they would leave the yarn to float across",
              "their empty needles), which brings the needles in WP to [8..40]."},
             ShapingOf(placket, ShapedPart::Neck, p.Decreases)})},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(NeckOf(*k.design), k.neck)
        << "neck style " << static_cast<int>(k.design->Garment.NeckStyle);
  }
}

TEST(Front, TakesOffTheShouldersInTheirWidths) {
  for (NeckStyle neck : kNeckStyles) {
    Design design = FrontExample(neck);
    design.Figures.LeftShoulderNeedles = {-100, -9};
    design.Figures.RightShoulderNeedles = {9, 100};
    const Lines front = FrontOf(design);
    ASSERT_GE(front.size(), 7u);
    const Lines tail(front.end() - 8, front.end());
    const Lines expected =
        TakeOffText("n[  9..100]", design.Figures.FrontNeck.StartRow, "[-100.. -9].");
    EXPECT_EQ(tail, expected) << "neck style " << int(neck);
  }
}

TEST(Front, WritesItsOwnShoulderWhenTheBacksSecondSequenceIsEmpty) {
  // The back's second sequence has no repeats: the front's first is a step short.
  Design design = FrontExample(NeckStyle::CrewNeck);
  ShoulderFigures& s = design.Figures.Shoulder;
  s.Back.Second.StepTimes = 0;
  // Copied after the back's second sequence is emptied, so the front's is empty too. With one step
  // left in the first, the shaping runs from RC150 to RC150 + 1 x 2 = RC152.
  s.Front = s.Back;
  s.Front.First.StepTimes = 1;
  const Lines front = FrontOf(design);
  const Lines shoulder = ShapingOf(design, ShapedPart::Shoulder, s.Front);
  // LineStarting gives an empty string when no line matches. Requiring the step here keeps the
  // final comparison from passing on two empty passages.
  ASSERT_NE(LineStarting(shoulder, "RC150 to RC152: 3s-2r-1x to HP"), "");
  EXPECT_EQ(LineStarting(shoulder, "RC152 to"), "");
  const std::size_t begin = IndexOf(front, "Begin shoulder shaping.") + 1;
  // One row below the total of 158: the straight rows after the short rows stop there.
  const std::size_t end = IndexOf(front, "K straight to RC157.");
  EXPECT_EQ(Lines(front.begin() + static_cast<std::ptrdiff_t>(begin),
                  front.begin() + static_cast<std::ptrdiff_t>(end)),
            shoulder);
}

// A back shoulder of one short-row step leaves the front none: the front says
// so, knits straight to the top, and its odd shoulder needle simply comes off
// with the left shoulder.
TEST(Front, ShoulderWithNoStepSaysSoPlainly) {
  Design design = testing::StandardDesign(testing::SizeTableOf("M34"), BodyStyle::SetInSleeves,
                                          NeckStyle::CrewNeck, 6, 3);
  // The case depends on this size at 6 sts and 3 rows to the inch. If the calculation ever gave
  // the front a step, the checks below would be about another text, so the test stops here.
  ASSERT_TRUE(IsEmpty(design.Figures.Shoulder.Front));
  const Lines front = FrontOf(design);
  EXPECT_EQ(LineStarting(front, "Begin shoulder shaping."), "");
  const std::size_t plain =
      IndexOf(front, "The front shoulder has no short rows: it is one step short of the");
  // The notice takes two lines and the straight knitting follows it. With no short rows the work
  // goes right up to the total rows, not to the row below.
  EXPECT_EQ(front.at(plain + 2),
            "K straight to RC" + std::to_string(design.Figures.TotalRows) + ".");
  // Joined with spaces, since the phrases searched for may be broken across lines.
  std::string text;
  for (const std::string& line : front) text += line + " ";
  EXPECT_NE(text.find("one needle more at the shoulder than the right:"), std::string::npos);
  EXPECT_NE(text.find("take off one needle more with the left shoulder."), std::string::npos);
  // With no steps at all, the text must not send the knitter to a last one.
  EXPECT_EQ(text.find("last shoulder step"), std::string::npos);
}

// The crew text returns the needles from just past the centre block that went
// off, to the shoulder's outer end.
TEST(Front, CrewNeckReturnsTheNeedlesPastTheCentreForEveryStandardSize) {
  // Matched against the joined paragraph, because the count and the block stand on separate lines.
  // The groups are the count, the left end and the right end.
  const std::regex centreBlock(
      R"(Bring all needles EXCEPT the center (\d+) sts \(n\[(-?\d+)\.\.(-?\d+)\]\))");
  const std::regex block(R"(\(n\[(-?\d+)\.\.(-?\d+)\]\))");
  for (const SizeTable& size : kSizeTables) {
    for (NeckStyle neck : {NeckStyle::CrewNeck, NeckStyle::UNeck}) {
      Design design = StandardDesign(size, BodyStyle::SetInSleeves, neck);
      const Lines front = FrontOf(design);
      const std::string opener =
          ParagraphStarting(front, "RC" + std::to_string(design.Figures.FrontNeck.StartRow) + ",");
      const std::string sideLine = LineStarting(front, "side of the bed (n[");
      std::smatch centre, side;
      ASSERT_TRUE(std::regex_search(opener, centre, centreBlock)) << size.Code << ": " << opener;
      ASSERT_TRUE(std::regex_search(sideLine, side, block)) << size.Code << ": " << sideLine;
      // In the example the centre ends on needle 7, so the needles returned start at 8. Starting
      // at 7 would bring back a needle whose stitch has just gone off.
      EXPECT_EQ(std::stoi(side[1]), std::stoi(centre[3]) + 1) << size.Code;
      EXPECT_EQ(std::stoi(side[2]), design.Figures.RightShoulderNeedles.Right) << size.Code;
      // The ends lie on either side of the missing needle 0, so the count is the plain sum of
      // their distances from it: 7 + 7 = 14.
      EXPECT_EQ(std::stoi(centre[1]), -std::stoi(centre[2]) + std::stoi(centre[3])) << size.Code;
    }
  }
}

// The crew part's centre on this side of the placket, or the plain fact that
// the placket took it all: a placket as wide as the centre's right half.
TEST(Front, PlacketSaysWhatIsLeftOfTheCrewCentreOnItsSide) {
  // The carriage at the right on the crew row (an even number of rows above
  // the division) or at the left, at the edge of what is left.
  struct Case {
    int placketRight;
    int crewRow;
    const char* words;
  };
  const Case cases[] = {
      {3, 136,
       "RC136.  Shape the crew part of the placket neck. Scrap off the center 14 sts: the 4 of "
       "them on this side of the placket, [4..7], which brings the needles in WP to [8..40]."},
      {3, 135,
       "RC135, carriage at left.  Shape the crew part of the placket neck.  Of the center 14 "
       "sts, the 4 on this side of the placket, [4..7], are at the carriage's edge: bind them "
       "off from the carriage"},
      {7, 136,
       "center 14 sts: the placket took all of them on this side, so the needles in WP stay "
       "[8..40]."},
      {7, 135,
       "center 14 sts: the placket took all of them on this side, so the needles in WP stay "
       "[8..40]."},
  };
  for (const Case& c : cases) {
    Design design = FrontExample(NeckStyle::PlacketNeck);
    design.Figures.FrontNeck.Placket.LeftNeedle = static_cast<Figure>(-c.placketRight);
    design.Figures.FrontNeck.Placket.RightNeedle = static_cast<Figure>(c.placketRight);
    design.Figures.FrontNeck.Centre.StartRow = static_cast<Figure>(c.crewRow);
    std::string text;
    for (const std::string& line : FrontOf(design)) text += line + " ";
    EXPECT_NE(text.find(c.words), std::string::npos) << c.placketRight << ": " << text;
  }
}

}  // namespace
}  // namespace purlane
