// Worked examples of the pattern calculation, checked figure by figure.
#include "pattern/calculate.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "garment/sizes.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using Six = std::array<int, 6>;  // StartRow, Left, Right, s, r, x

Six Fields(const ShapingStep& s) {
  return {s.StartRow, s.LeftNeedle, s.RightNeedle, s.StepStitches, s.StepRows, s.StepTimes};
}
std::vector<int> Figures(const ShapingStep& s) {
  const Six f = Fields(s);
  return {f.begin(), f.end()};
}

using testing::PlainSession;
using testing::SizeTableOf;
using testing::StandardSession;

PatternFigures Calculate(const Session& g) { return CalculatePattern(g.Garment, g.Sizes); }

// Every figure of the record but the blocks, the top and the ribbing, in
// order, under its own name.
std::vector<std::pair<std::string, std::vector<int>>> AllFigures(const PatternFigures& f) {
  std::vector<std::pair<std::string, std::vector<int>>> out;
  const auto run = [&](const std::string& name, const ShapingRun& r) {
    out.emplace_back(name + ".First", Figures(r.First));
    out.emplace_back(name + ".Second", Figures(r.Second));
  };
  out.emplace_back("Body: cast-on, underarm row",
                   std::vector<int>{f.Body.CastOn.Left, f.Body.CastOn.Right, f.Body.UnderarmRow});
  out.emplace_back("Armhole.BindOff", Figures(f.Armhole.BindOff));
  out.emplace_back("Armhole.EveryRow", Figures(f.Armhole.EveryRow));
  out.emplace_back("Armhole.EveryOtherRow", Figures(f.Armhole.EveryOtherRow));
  const SleeveFigures& s = f.Sleeve;
  out.emplace_back("Sleeve: cuff, increase, underarm, underarm row",
                   std::vector<int>{s.Cuff.Left, s.Cuff.Right, s.Increase.Stitches, s.Increase.Rows,
                                    s.Underarm.Left, s.Underarm.Right, s.UnderarmRow});
  run("Sleeve.Increases", s.Increases);
  out.emplace_back("Cap.BindOff", Figures(s.Cap.BindOff));
  out.emplace_back("Cap.EveryRow", Figures(s.Cap.EveryRow));
  out.emplace_back("Cap.EveryOtherRow", Figures(s.Cap.EveryOtherRow));
  out.emplace_back("Cap.Middle", std::vector<int>{s.Cap.Middle.Stitches, s.Cap.Middle.Rows});
  run("Cap.Decreases", s.Cap.Decreases);
  out.emplace_back("Cap.TopBindOff", Figures(s.Cap.TopBindOff));
  const FrontNeckFigures& fn = f.FrontNeck;
  out.emplace_back(
      "FrontNeck: start, depth, decrease",
      std::vector<int>{fn.StartRow, fn.DepthRows, fn.Decrease.Stitches, fn.Decrease.Rows});
  out.emplace_back("FrontNeck.Placket", Figures(fn.Placket));
  out.emplace_back("FrontNeck.Centre", Figures(fn.Centre));
  run("FrontNeck.Decreases", fn.Decreases);
  const BackNeckFigures& bn = f.BackNeck;
  out.emplace_back(
      "BackNeck: start, stitches, short rows",
      std::vector<int>{bn.StartRow, bn.Stitches, bn.ShortRows.Stitches, bn.ShortRows.Rows});
  run("BackNeck.Sides", bn.Sides);
  out.emplace_back("Shoulder: start, short rows",
                   std::vector<int>{f.Shoulder.StartRow, f.Shoulder.ShortRows.Stitches,
                                    f.Shoulder.ShortRows.Rows});
  run("Shoulder.Back", f.Shoulder.Back);
  run("Shoulder.Front", f.Shoulder.Front);
  return out;
}

struct Golden {
  const char* what;
  Session garment;
  std::array<int, 6> blocks;  // left shoulder, neck, right shoulder
  int totalRows;
  double ribLength;
  int ribRows;
  std::vector<std::vector<int>> figures;  // in the order of AllFigures
};

TEST(CalculatePattern, WorkedGarments) {
  const std::vector<int> none(6, 0);
  const Golden cases[] = {
      {"M40 set-in crew neck at 7 x 10",
       StandardSession(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::CrewNeck, 7, 10),
       {-57, -21, -20, 19, 20, 56},
       274,
       2.725,
       28,  // 27.3 rows, made even
       {
           {-73, 72, 170},           // Body
           {170, -73, 72, 6, 1, 2},  // Armhole: D = 16
           {172, -67, 66, 1, 1, 5},
           {177, -62, 61, 1, 2, 5},
           {-33, 32, 26, 188, -58, 58, 188},  // Sleeve: cuff 65, underarm 116
           {0, -33, 32, 1, 6, 1},
           {6, -34, 33, 1, 7, 25},
           {188, -59, 58, 6, 1, 2},  // Cap
           {190, -53, 52, 1, 1, 5},
           {195, -48, 47, 1, 2, 5},
           {26, 41},
           {205, -43, 42, 1, 1, 13},
           {218, -30, 29, 1, 2, 13},
           {246, -16, 16, 4, 1, 2},
           {246, 29, 10, 10},  // FrontNeck: crew depth 29
           none,
           {246, 9, 56, 19, 1, 1},
           {248, 9, 56, 1, 1, 10},
           {258, 19, 46, 0, 0, 0},
           {262, 39, 10, 12},  // BackNeck
           {262, 0, 0, 1, 2, 2},
           {266, 2, -2, 2, 2, 4},
           {258, 37, 16},  // Shoulder
           {258, 20, 56, 4, 2, 3},
           {264, -45, 44, 5, 2, 5},
           {259, 20, 56, 4, 2, 3},  // the front a repeat short, a row later
           {265, -45, 44, 5, 2, 4},
       }},
      {"W 8 dropped-shoulder V-neck at 5.5 x 7.25",
       StandardSession(SizeTableOf("W 8"), BodyStyle::DroppedShoulder, NeckStyle::VNeck, 5.5, 7.25),
       {-44, -13, -12, 11, 12, 43},
       158,
       2.175,
       16,
       {
           {-44, 43, 102},           // Body
           {102, -44, 43, 0, 0, 0},  // Armhole: nothing shaped
           {102, -44, 43, 0, 0, 0},
           {102, 0, 0, 0, 0, 0},
           {-20, 20, 16, 112, -36, 36, 112},  // Sleeve: only the underarm on top
           {0, -20, 20, 1, 6, 7},
           {42, -27, 27, 1, 7, 9},
           none,  // Cap: none
           none,
           none,
           {0, 0},
           none,
           none,
           none,
           {104, 46, 12, 46},  // FrontNeck: Round(23.375 / 2) over the rows to the shoulder
           none,
           none,
           {104, 1, 43, 1, 3, 6},  // the right half from needle 1
           {122, 0, 0, 1, 4, 5},   // kept to the 11 needles of the half
           {152, 23, 6, 6},        // BackNeck
           {152, 0, 0, 2, 2, 3},
           {158, 6, -6, 3, 2, 0},
           {150, 32, 8},  // Shoulder: the 32 needles 12..43
           {150, 12, 43, 8, 2, 4},
           {158, -12, 11, 9, 2, 0},
           {151, 12, 43, 8, 2, 3},  // the front's repeat comes off the first
           {157, -12, 11, 9, 2, 0},
       }},
      {"C 4 set-in U-neck at 8.25 x 11.5",
       StandardSession(SizeTableOf("C 4"), BodyStyle::SetInSleeves, NeckStyle::UNeck, 8.25, 11.5),
       {-37, -19, -18, 17, 18, 36},
       158,
       1.3625,
       16,
       {
           {-51, 50, 92},           // Body
           {92, -51, 50, 6, 1, 2},  // Armhole: D = 14
           {94, -45, 44, 1, 1, 4},
           {98, -41, 40, 1, 2, 4},
           {-28, 28, 15, 115, -44, 43, 115},  // Sleeve: underarm 87
           {0, -28, 28, 1, 7, 13},
           {91, -41, 41, 1, 8, 2},
           {115, -43, 43, 6, 1, 2},  // Cap
           {117, -37, 37, 1, 1, 4},
           {121, -33, 33, 1, 2, 4},
           {16, 24},
           {129, -29, 29, 1, 1, 10},
           {139, -19, 19, 1, 2, 6},
           {153, -13, 13, 4, 1, 2},
           {108, 50, 8, 42},  // FrontNeck: two rows above the armhole, 92 + 14 + 2
           none,
           {108, 9, 36, 18, 1, 1},
           {110, 9, 36, 1, 4, 3},
           {122, 12, 33, 1, 5, 5},
           {156, 35, 9, 2},  // BackNeck: the two rows left below the top
           {156, 0, 0, 9, 2, 1},
           {158, 9, -9, 10, 2, 0},
           {152, 19, 4},  // Shoulder: 19 stitches over two 2-row steps
           {152, 18, 36, 9, 2, 1},
           {154, -28, 27, 10, 2, 1},
           {153, 18, 36, 9, 2, 1},
           {155, -28, 27, 10, 2, 0},
       }},
      {"M44 set-in placket at 4.75 x 6.5",
       StandardSession(SizeTableOf("M44"), BodyStyle::SetInSleeves, NeckStyle::PlacketNeck, 4.75,
                       6.5),
       {-40, -16, -15, 14, 15, 40},  // the left shoulder where the armhole leaves it
       188,
       2.875,
       20,  // 18.7 rows, made even
       {
           {-54, 54, 119},           // Body
           {119, -54, 54, 6, 1, 2},  // Armhole: D = 14
           {121, -48, 48, 1, 1, 4},
           {125, -44, 44, 1, 2, 4},
           {-25, 24, 18, 124, -42, 42, 124},  // Sleeve: 123.5 rows round up
           {0, -25, 24, 1, 6, 9},
           {54, -34, 33, 1, 7, 9},
           {124, -43, 42, 6, 1, 2},  // Cap: T = Round(3.55 x 4.75) = 17
           {126, -37, 36, 1, 1, 4},
           {130, -33, 32, 1, 2, 4},
           {15, 25},
           {138, -29, 28, 1, 1, 7},
           {145, -22, 21, 1, 2, 8},
           {162, -13, 13, 4, 1, 2},
           {136, 52, 7, 9},         // FrontNeck
           {136, -3, 3, 6, 1, 1},   // the placket n[-3..3] from row 136
           {167, 7, 40, 14, 1, 1},  // the crew starts on an odd row
           {169, 7, 40, 1, 1, 7},
           {176, 14, 33, 0, 0, 0},
           {180, 29, 7, 8},  // BackNeck
           {180, 0, 0, 1, 2, 1},
           {182, 1, -1, 2, 2, 3},
           {178, 26, 10},  // Shoulder
           {178, 15, 40, 5, 2, 4},
           {186, -21, 20, 6, 2, 1},
           {179, 15, 40, 5, 2, 4},
           {187, -21, 20, 6, 2, 0},
       }},
  };
  for (const Golden& c : cases) {
    SCOPED_TRACE(c.what);
    const PatternFigures f = Calculate(c.garment);
    const std::array<int, 6> blocks{f.LeftShoulderNeedles.Left,  f.LeftShoulderNeedles.Right,
                                    f.NeckNeedles.Left,          f.NeckNeedles.Right,
                                    f.RightShoulderNeedles.Left, f.RightShoulderNeedles.Right};
    EXPECT_EQ(blocks, c.blocks);
    EXPECT_EQ(f.TotalRows, c.totalRows);
    EXPECT_DOUBLE_EQ(f.Body.RibLength, c.ribLength);
    EXPECT_EQ(f.Body.RibRows, c.ribRows);
    const auto figures = AllFigures(f);
    ASSERT_EQ(figures.size(), c.figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
      EXPECT_EQ(figures[i].second, c.figures[i]) << figures[i].first;
    }
  }
}

TEST(CalculatePattern, TotalRowsAndRibbing) {
  const PatternFigures f = Calculate(PlainSession(BodyStyle::SetInSleeves, NeckStyle::CrewNeck));
  EXPECT_EQ(f.TotalRows, 172);  // 171.5 rounds up
  EXPECT_DOUBLE_EQ(f.Body.RibLength, 2.45);
  EXPECT_EQ(f.Body.RibRows, 18);  // 17.15, made even so the carriage is back at the right
}

TEST(CalculatePattern, SetInArmholeLosesItsStitchesInThreeSteps) {
  struct Case {
    Real shoulderWidth;  // 2.5 -> D = 10, 6.5 -> D = 2
    Six bindOff, everyRow, everyOther;
  };
  const Case cases[] = {
      {2.5, {105, -20, 20, 4, 1, 2}, {107, -16, 16, 1, 1, 3}, {110, -13, 13, 1, 2, 3}},
      {6.5, {105, -20, 20, 2, 1, 2}, {107, -18, 18, 1, 1, 0}, {107, -18, 18, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shoulderWidth);
    Session g = PlainSession(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
    g.Sizes.ShoulderWidth = c.shoulderWidth;
    const PatternFigures f = Calculate(g);
    EXPECT_EQ(Fields(f.Armhole.BindOff), c.bindOff);
    EXPECT_EQ(Fields(f.Armhole.EveryRow), c.everyRow);
    EXPECT_EQ(Fields(f.Armhole.EveryOtherRow), c.everyOther);
  }
}

TEST(CalculatePattern, CrewDepthDependsOnTheSizeGroup) {
  // RG 8 and a 5.2 inch neck: 20.8 + 1.5 for a child, + 1.75 for everyone else.
  struct Case {
    const char* code;
    int depth;
  };
  const Case cases[] = {{"C 2", 22}, {"C12", 22}, {"M40", 23}, {"W 8", 23}, {"***", 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    for (NeckStyle neck : {NeckStyle::CrewNeck, NeckStyle::PlacketNeck}) {
      Session g = PlainSession(BodyStyle::SetInSleeves, neck);
      g.Garment.SizeCode = c.code;
      g.Garment.RowGauge = 8;
      g.Sizes.BackNeckWidth = 5.2;
      const PatternFigures f = Calculate(g);
      const ShapingStep& crew = f.FrontNeck.Centre;
      // The placket's crew part starts its depth below the top, on any row.
      if (neck == NeckStyle::CrewNeck) {
        EXPECT_EQ(f.FrontNeck.DepthRows, c.depth);
        EXPECT_EQ(f.FrontNeck.StartRow, crew.StartRow);
      }
      EXPECT_EQ(crew.StartRow,
                neck == NeckStyle::CrewNeck ? f.TotalRows - 22 : f.TotalRows - c.depth);
    }
  }
}

TEST(CalculatePattern, PlacketOpensAboveTheArmholeAndKeepsAnOddCrewStart) {
  Session g = PlainSession(BodyStyle::SetInSleeves, NeckStyle::PlacketNeck);
  g.Sizes.BackNeckWidth = 5.5;  // RG 7: crew depth Round(19.25 + 1.75) = 21
  const PatternFigures f = Calculate(g);
  const FrontNeckFigures& neck = f.FrontNeck;
  // Two rows above the armhole shaping: 105 + 2 + 3 + 6 + 2.
  EXPECT_EQ(neck.StartRow, 118);
  EXPECT_EQ(neck.DepthRows, 54);
  EXPECT_EQ(Fields(neck.Placket), (Six{118, -1, 1, 2, 1, 1}));
  EXPECT_EQ(neck.Centre.StartRow, 172 - 21);  // odd, not made even
  EXPECT_EQ(neck.Centre.StepStitches, 6);     // Round(11 / 2) = 6: n[-3..3]
  EXPECT_EQ(neck.Centre.LeftNeedle, 3);
  EXPECT_EQ(neck.Decreases.First.StartRow, 153);
  EXPECT_EQ(neck.Decrease.Stitches, 2);  // neck's right end 5 - 3 = 2
  EXPECT_EQ(neck.Decrease.Rows, 166 - 153);
}

TEST(CalculatePattern, DroppedShoulderHasNoArmholeShaping) {
  for (NeckStyle neck : kNeckStyles) {
    for (Real bodyToUnderarm : {15.0, 15.25}) {  // underarm rows 105 and 107 at RG 7
      SCOPED_TRACE(::testing::Message() << static_cast<int>(neck) << " at " << bodyToUnderarm);
      Session g = PlainSession(BodyStyle::DroppedShoulder, neck);
      g.Sizes.BodyToUnderarm = bodyToUnderarm;
      const PatternFigures f = Calculate(g);
      const int underarm = f.Body.UnderarmRow;
      EXPECT_EQ(underarm, bodyToUnderarm == 15.0 ? 105 : 107);
      for (const ShapingStep* step : f.Armhole.InOrder()) {
        EXPECT_EQ(step->StepTimes, 0);
        EXPECT_EQ(step->StepStitches, 0);
        EXPECT_EQ(step->StartRow, underarm);
      }
      EXPECT_EQ(f.Armhole.EveryRow.LeftNeedle, -20);
      EXPECT_EQ(f.Armhole.EveryRow.RightNeedle, 20);
      EXPECT_EQ(f.LeftShoulderNeedles.Left, -20);
      EXPECT_EQ(f.RightShoulderNeedles.Right, 20);
      // The shoulder shortrows exactly the 15 needles of its block 6..20.
      EXPECT_EQ(f.Shoulder.ShortRows.Stitches, 15);
      if (neck != NeckStyle::CrewNeck) {
        EXPECT_EQ(f.FrontNeck.StartRow, underarm == 105 ? 108 : 110);
      }
    }
  }
}

// The middle of the cap keeps to the rows below its last bind-off.
TEST(CalculatePattern, ShortCapMiddleKeepsToItsRows) {
  Session wide = PlainSession(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  wide.Sizes.ShoulderWidth = 6.5;  // an armhole of a 2-stitch bind-off only
  wide.Sizes.SleeveUnderarmCircumference = 30;
  wide.Sizes.SleeveCap = 1.5;
  struct Case {
    const char* what;
    Session garment;
    std::array<int, 2> request;  // stitches over rows
    Six middle, rest;
    int lastBindOff;
  };
  const BodyStyle setIn = BodyStyle::SetInSleeves;
  const NeckStyle crew = NeckStyle::CrewNeck;
  const Case cases[] = {
      {"C 2 at 6 x 8: 9 stitches in 8 rows, every row, two at a time last",
       StandardSession(SizeTableOf("C 2"), setIn, crew, 6, 8),
       {9, 8},
       {84, -20, 19, 1, 1, 7},
       {91, -13, 12, 2, 1, 1},
       4},
      {"C 2 at 9 x 12: 15 stitches in 14 rows",
       StandardSession(SizeTableOf("C 2"), setIn, crew, 9, 12),
       {15, 14},
       {125, -29, 28, 1, 1, 13},
       {138, -16, 15, 2, 1, 1},
       4},
      {"W16 at 5.5 x 7.75: 13 stitches in 28 rows end clear of the bind-off",
       StandardSession(SizeTableOf("W16"), setIn, crew, 5.5, 7.75),
       {13, 28},
       {149, -27, 26, 1, 2, 13},
       {175, -14, 13, 0, 0, 0},
       4},
      {"18 stitches in 7 rows: two a row, the other 4 with the last bind-off",
       wide,
       {18, 7},
       {121, -28, 28, 2, 1, 7},
       {128, -14, 14, 0, 0, 0},
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CapFigures cap = Calculate(c.garment).Sleeve.Cap;
    EXPECT_EQ((std::array<int, 2>{cap.Middle.Stitches, cap.Middle.Rows}), c.request);
    EXPECT_EQ(Fields(cap.Decreases.First), c.middle);
    EXPECT_EQ(Fields(cap.Decreases.Second), c.rest);
    EXPECT_EQ(cap.TopBindOff.StepStitches, c.lastBindOff);
    EXPECT_LE(StepEnd(IsEmpty(cap.Decreases.Second) ? cap.Decreases.First : cap.Decreases.Second),
              cap.TopBindOff.StartRow);
  }
}

// At 4 rows an inch the C 2's slope of 3/8 inch lifts its neck one row: made
// even, that is the top row, which leaves the short rows none.
TEST(CalculatePattern, BackNeckStartsATwoRowStepBelowTheTopAtTheLatest) {
  for (const BodyStyle body : testing::kShoulderedBodies) {
    SCOPED_TRACE(static_cast<int>(body));
    const PatternFigures f =
        Calculate(StandardSession(SizeTableOf("C 2"), body, NeckStyle::CrewNeck, 3, 4));
    EXPECT_EQ(f.TotalRows, 50);
    EXPECT_EQ(f.BackNeck.StartRow, 48);
    EXPECT_EQ(f.BackNeck.ShortRows.Stitches, 3);
    EXPECT_EQ(f.BackNeck.ShortRows.Rows, 2);
    EXPECT_EQ(Fields(f.BackNeck.Sides.First), (Six{48, 0, 0, 3, 2, 1}));
    EXPECT_EQ(f.BackNeck.Sides.Second.StepTimes, 0);
  }
}

TEST(CalculatePattern, OnlyTheNamedStartRowsAreMadeEven) {
  // RG 7 with odd inches gives odd raw rows everywhere.
  Session g = PlainSession(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  g.Sizes.BodyToUnderarm = 15;    // 105
  g.Sizes.ArmholeDepth = 8;       // shoulder 161 -> 162
  g.Sizes.ShoulderSlope = 1;      // total 168, lift Round(5.6) = 6
  g.Sizes.SleeveToUnderarm = 17;  // 119
  g.Garment.RowGauge = 7;
  const PatternFigures set = Calculate(g);
  EXPECT_EQ(set.Body.UnderarmRow, 105);
  EXPECT_EQ(set.Armhole.BindOff.StartRow, 105);
  EXPECT_EQ(set.Shoulder.StartRow, 162);
  EXPECT_EQ(set.Sleeve.UnderarmRow, 119);
  EXPECT_EQ(set.Sleeve.Cap.BindOff.StartRow, 119);
  g.Garment.BodyStyle = BodyStyle::DroppedShoulder;
  EXPECT_EQ(Calculate(g).Sleeve.UnderarmRow, 120);
}

}  // namespace
}  // namespace purlane
