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

using Eight = std::array<int, 8>;  // StartRow, Left, Right, ShapeStitches, ShapeRows, s, r, x

Eight Fields(const ShapingStep& s) {
  return {s.StartRow,  s.LeftNeedle,   s.RightNeedle, s.ShapeStitches,
          s.ShapeRows, s.StepStitches, s.StepRows,    s.StepTimes};
}

using testing::PlainSession;
using testing::SizeTableOf;
using testing::StandardSession;

PatternFigures Calculate(const Session& g) { return CalculatePattern(g.Garment, g.Sizes); }

// Every step of the record, in order, under its own name.
std::vector<std::pair<std::string, Eight>> AllSteps(const PatternFigures& f) {
  std::vector<std::pair<std::string, Eight>> out;
  auto add = [&](const char* name, const auto& steps, int n) {
    for (int i = 1; i <= n; ++i) out.emplace_back(name + std::to_string(i), Fields(steps[i]));
  };
  add("Armhole", f.Armhole, 3);
  add("SleeveTop", f.SleeveTop, 6);
  add("FrontNeck", f.FrontNeck, 4);
  add("BackNeck", f.BackNeck, 4);
  add("Shoulder", f.Shoulder, 2);
  add("SleeveIncrease", f.SleeveIncrease, 3);
  return out;
}

struct Golden {
  const char* what;
  Session garment;
  std::array<int, 6> blocks;  // left shoulder, neck, right shoulder
  int totalRows;
  double ribLength;
  int ribRows;
  std::vector<Eight> steps;  // in the order of AllSteps
};

TEST(CalculatePattern, WorkedGarments) {
  const Eight none{};
  const Golden cases[] = {
      {"M40 set-in crew neck at 7 x 10",
       StandardSession(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::CrewNeck, 7, 10),
       {-57, -21, -20, 19, 20, 56},
       274,
       2.725,
       27,
       {
           {170, -73, 72, 6, 0, 6, 1, 2},  // Armhole: body n[-73..72], D = 16
           {172, -67, 66, 0, 0, 1, 1, 5},
           {177, -62, 61, 0, 0, 1, 2, 5},
           {188, -59, 58, 6, 0, 6, 1, 2},  // SleeveTop
           {190, -53, 52, 0, 0, 1, 1, 5},
           {195, -48, 47, 0, 0, 1, 2, 5},
           {205, -43, 42, 27, 41, 1, 1, 13},
           {218, -30, 29, 0, 0, 1, 2, 13},
           {246, -16, 16, 0, 0, 4, 1, 2},
           {246, 9, 56, 19, 29, 19, 1, 1},  // FrontNeck: crew depth 29
           {248, 9, 56, 10, 10, 1, 1, 10},
           {258, 19, 46, 0, 0, 0, 0, 0},
           none,
           {262, -20, 19, 39, 0, 19, 1, 1},  // BackNeck
           {262, 0, 0, 10, 6, 1, 2, 2},
           {266, 2, -2, 0, 0, 2, 2, 4},
           none,
           {258, 20, 56, 37, 8, 4, 2, 3},  // Shoulder
           {264, -45, 44, 0, 0, 5, 2, 5},
           {0, -33, 32, 27, 188, 1, 6, 1},  // SleeveIncrease: cuff 65, underarm 116
           {6, -34, 33, 0, 0, 1, 7, 25},
           none,
       }},
      {"W 8 dropped-shoulder V-neck at 5.5 x 7.25",
       StandardSession(SizeTableOf("W 8"), BodyStyle::DroppedShoulder, NeckStyle::VNeck, 5.5, 7.25),
       {-44, -13, -12, 11, 12, 43},
       158,
       2.175,
       16,
       {
           {102, -44, 43, 0, 0, 0, 0, 0},  // Armhole: nothing shaped
           {102, -44, 43, 0, 0, 0, 0, 0},
           {102, 0, 0, 0, 0, 0, 0, 0},
           {112, -36, 36, 0, 0, 0, 0, 0},  // SleeveTop: only the underarm
           none,
           none,
           none,
           none,
           none,
           {104, 1, 43, 13, 46, 1, 3, 6},  // FrontNeck: the right half from needle 1
           {122, 0, 0, 0, 0, 1, 4, 5},     // kept to the 11 needles of the half
           none,
           none,
           {152, -12, 11, 23, 0, 12, 1, 1},  // BackNeck: Round(23.375 / 2), not Round(23.375) / 2
           {152, 0, 0, 6, 3, 2, 2, 3},
           {158, 6, -6, 0, 0, 3, 2, 0},
           none,
           {150, 12, 43, 32, 4, 8, 2, 4},  // Shoulder: the 32 needles 12..43
           {158, -12, 11, 0, 0, 9, 2, 0},
           {0, -20, 20, 17, 112, 1, 6, 7},  // SleeveIncrease
           {42, -27, 27, 0, 0, 1, 7, 9},
           none,
       }},
      {"C 4 set-in U-neck at 8.25 x 11.5",
       StandardSession(SizeTableOf("C 4"), BodyStyle::SetInSleeves, NeckStyle::UNeck, 8.25, 11.5),
       {-37, -19, -18, 17, 18, 36},
       158,
       1.3625,
       16,
       {
           {92, -51, 50, 6, 0, 6, 1, 2},  // Armhole: body n[-51..50], D = 14
           {94, -45, 44, 0, 0, 1, 1, 4},
           {98, -41, 40, 0, 0, 1, 2, 4},
           {115, -43, 43, 6, 0, 6, 1, 2},  // SleeveTop
           {117, -37, 37, 0, 0, 1, 1, 4},
           {121, -33, 33, 0, 0, 1, 2, 4},
           {129, -29, 29, 17, 24, 1, 1, 10},
           {139, -19, 19, 0, 0, 1, 2, 6},
           {153, -13, 13, 0, 0, 4, 1, 2},
           {108, 9, 36, 18, 50, 18, 1, 1},  // FrontNeck: two rows above the armhole, 92 + 14 + 2
           {110, 9, 36, 9, 42, 1, 4, 3},
           {122, 12, 33, 0, 0, 1, 5, 5},
           none,
           {156, -18, 17, 35, 0, 18, 1, 1},  // BackNeck
           {156, 0, 0, 9, 1, 9, 2, 1},       // the two rows left below the top
           {158, 9, -9, 0, 0, 10, 2, 0},
           none,
           {152, 18, 36, 19, 2, 9, 2, 1},  // Shoulder: 19 stitches over two 2-row steps
           {154, -28, 27, 0, 0, 10, 2, 1},
           {0, -28, 28, 16, 115, 1, 7, 13},  // SleeveIncrease
           {91, -41, 41, 0, 0, 1, 8, 2},
           none,
       }},
      {"M44 set-in placket at 4.75 x 6.5",
       StandardSession(SizeTableOf("M44"), BodyStyle::SetInSleeves, NeckStyle::PlacketNeck, 4.75,
                       6.5),
       {-40, -16, -15, 14, 15, 40},  // the left shoulder where the armhole leaves it
       188,
       2.875,
       19,
       {
           {119, -54, 54, 6, 0, 6, 1, 2},  // Armhole: body n[-54..54], D = 14
           {121, -48, 48, 0, 0, 1, 1, 4},
           {125, -44, 44, 0, 0, 1, 2, 4},
           {124, -43, 42, 6, 0, 6, 1, 2},  // SleeveTop: T = Round(3.55 x 4.75) = 17
           {126, -37, 36, 0, 0, 1, 1, 4},
           {130, -33, 32, 0, 0, 1, 2, 4},
           {138, -29, 28, 16, 25, 1, 1, 7},
           {145, -22, 21, 0, 0, 1, 2, 8},
           {162, -13, 13, 0, 0, 4, 1, 2},
           {136, -3, 3, 6, 52, 6, 1, 1},    // FrontNeck: the placket n[-3..3] from row 136
           {167, 7, 40, 14, 21, 14, 1, 1},  // the crew starts on an odd row
           {169, 7, 40, 8, 9, 1, 1, 7},
           {176, 14, 33, 0, 0, 0, 0, 0},
           {180, -15, 14, 29, 0, 14, 1, 1},  // BackNeck
           {180, 0, 0, 7, 4, 1, 2, 1},
           {182, 1, -1, 0, 0, 2, 2, 3},
           none,
           {178, 15, 40, 26, 5, 5, 2, 4},  // Shoulder
           {186, -21, 20, 0, 0, 6, 2, 1},
           {0, -25, 24, 19, 124, 1, 6, 9},  // SleeveIncrease: 123.5 rows round up
           {54, -34, 33, 0, 0, 1, 7, 9},
           none,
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
    EXPECT_DOUBLE_EQ(f.RibLength, c.ribLength);
    EXPECT_EQ(f.RibRows, c.ribRows);
    const auto steps = AllSteps(f);
    ASSERT_EQ(steps.size(), c.steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].second, c.steps[i]) << steps[i].first;
    }
  }
}

TEST(CalculatePattern, TotalRowsAndRibbing) {
  const PatternFigures f = Calculate(PlainSession(BodyStyle::SetInSleeves, NeckStyle::CrewNeck));
  EXPECT_EQ(f.TotalRows, 172);  // 171.5 rounds up
  EXPECT_DOUBLE_EQ(f.RibLength, 2.45);
  EXPECT_EQ(f.RibRows, 17);
}

TEST(CalculatePattern, SetInArmholeLosesItsStitchesInThreeSteps) {
  struct Case {
    Real shoulderWidth;  // 2.5 -> D = 10, 6.5 -> D = 2
    Eight bindOff, everyRow, everyOther;
  };
  const Case cases[] = {
      {2.5,
       {105, -20, 20, 4, 0, 4, 1, 2},
       {107, -16, 16, 0, 0, 1, 1, 3},
       {110, -13, 13, 0, 0, 1, 2, 3}},
      {6.5,
       {105, -20, 20, 2, 0, 2, 1, 2},
       {107, -18, 18, 0, 0, 1, 1, 0},
       {107, -18, 18, 0, 0, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shoulderWidth);
    Session g = PlainSession(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
    g.Sizes.ShoulderWidth = c.shoulderWidth;
    const PatternFigures f = Calculate(g);
    EXPECT_EQ(Fields(f.Armhole[1]), c.bindOff);
    EXPECT_EQ(Fields(f.Armhole[2]), c.everyRow);
    EXPECT_EQ(Fields(f.Armhole[3]), c.everyOther);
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
      const ShapingStep& crew = neck == NeckStyle::CrewNeck ? f.FrontNeck[1] : f.FrontNeck[2];
      EXPECT_EQ(crew.ShapeRows, c.depth);
      EXPECT_EQ(crew.StartRow,
                neck == NeckStyle::CrewNeck ? f.TotalRows - 22 : f.TotalRows - c.depth);
    }
  }
}

TEST(CalculatePattern, PlacketOpensAboveTheArmholeAndKeepsAnOddCrewStart) {
  Session g = PlainSession(BodyStyle::SetInSleeves, NeckStyle::PlacketNeck);
  g.Sizes.BackNeckWidth = 5.5;  // RG 7: crew depth Round(19.25 + 1.75) = 21
  const PatternFigures f = Calculate(g);
  // Two rows above the armhole shaping: 105 + 2 + 3 + 6 + 2.
  EXPECT_EQ(Fields(f.FrontNeck[1]), (Eight{118, -1, 1, 2, 54, 2, 1, 1}));
  EXPECT_EQ(f.FrontNeck[2].StartRow, 172 - 21);  // odd, not made even
  EXPECT_EQ(f.FrontNeck[2].ShapeStitches, 6);    // Round(11 / 2) = 6: n[-3..3]
  EXPECT_EQ(f.FrontNeck[2].LeftNeedle, 3);
  EXPECT_EQ(f.FrontNeck[3].StartRow, 153);
  EXPECT_EQ(f.FrontNeck[3].ShapeStitches, 3);  // neck's right end 5 - 3 = 2, + 1 spread
  EXPECT_EQ(f.FrontNeck[3].ShapeRows, 166 - 153);
}

TEST(CalculatePattern, DroppedShoulderHasNoArmholeShaping) {
  for (NeckStyle neck : kNeckStyles) {
    for (Real bodyToUnderarm : {15.0, 15.25}) {  // underarm rows 105 and 107 at RG 7
      SCOPED_TRACE(::testing::Message() << static_cast<int>(neck) << " at " << bodyToUnderarm);
      Session g = PlainSession(BodyStyle::DroppedShoulder, neck);
      g.Sizes.BodyToUnderarm = bodyToUnderarm;
      const PatternFigures f = Calculate(g);
      const int underarm = f.Armhole[1].StartRow;
      EXPECT_EQ(underarm, bodyToUnderarm == 15.0 ? 105 : 107);
      for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(f.Armhole[i].StepTimes, 0);
        EXPECT_EQ(f.Armhole[i].StepStitches, 0);
        EXPECT_EQ(f.Armhole[i].StartRow, underarm);
      }
      EXPECT_EQ(f.Armhole[2].LeftNeedle, -20);
      EXPECT_EQ(f.Armhole[2].RightNeedle, 20);
      EXPECT_EQ(f.LeftShoulderNeedles.Left, -20);
      EXPECT_EQ(f.RightShoulderNeedles.Right, 20);
      // The shoulder shortrows exactly the 15 needles of its block 6..20.
      EXPECT_EQ(f.Shoulder[1].ShapeStitches, 15);
      if (neck != NeckStyle::CrewNeck) {
        EXPECT_EQ(f.FrontNeck[1].StartRow, underarm == 105 ? 108 : 110);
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
    Eight middle, rest;
    int lastBindOff;
  };
  const BodyStyle setIn = BodyStyle::SetInSleeves;
  const NeckStyle crew = NeckStyle::CrewNeck;
  const Case cases[] = {
      {"C 2 at 6 x 8: 9 stitches in 8 rows, every row, two at a time last",
       StandardSession(SizeTableOf("C 2"), setIn, crew, 6, 8),
       {84, -20, 19, 9, 8, 1, 1, 7},
       {91, -13, 12, 0, 0, 2, 1, 1},
       4},
      {"C 2 at 9 x 12: 15 stitches in 14 rows",
       StandardSession(SizeTableOf("C 2"), setIn, crew, 9, 12),
       {125, -29, 28, 15, 14, 1, 1, 13},
       {138, -16, 15, 0, 0, 2, 1, 1},
       4},
      {"W16 at 5.5 x 7.75: 28 rows of spread, 27 below the bind-off, spread again",
       StandardSession(SizeTableOf("W16"), setIn, crew, 5.5, 7.75),
       {149, -27, 26, 14, 27, 1, 1, 1},
       {150, -26, 25, 0, 0, 1, 2, 12},
       4},
      {"18 stitches in 7 rows: two a row, the other 4 with the last bind-off",
       wide,
       {121, -28, 28, 18, 7, 2, 1, 7},
       {128, -14, 14, 0, 0, 0, 0, 0},
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PatternFigures f = Calculate(c.garment);
    EXPECT_EQ(Fields(f.SleeveTop[4]), c.middle);
    EXPECT_EQ(Fields(f.SleeveTop[5]), c.rest);
    EXPECT_EQ(f.SleeveTop[6].StepStitches, c.lastBindOff);
    EXPECT_LE(StepEnd(IsEmpty(f.SleeveTop[5]) ? f.SleeveTop[4] : f.SleeveTop[5]),
              f.SleeveTop[6].StartRow);
  }
}

// At 4 rows an inch the C 2's slope of 3/8 inch lifts its neck one row: made
// even, that is the top row, which leaves the short rows none.
TEST(CalculatePattern, BackNeckStartsATwoRowStepBelowTheTopAtTheLatest) {
  for (const BodyStyle body : kBodyStyles) {
    SCOPED_TRACE(static_cast<int>(body));
    const PatternFigures f =
        Calculate(StandardSession(SizeTableOf("C 2"), body, NeckStyle::CrewNeck, 3, 4));
    EXPECT_EQ(f.TotalRows, 50);
    EXPECT_EQ(f.BackNeck[1].StartRow, 48);
    EXPECT_EQ(Fields(f.BackNeck[2]), (Eight{48, 0, 0, 3, 1, 3, 2, 1}));
    EXPECT_EQ(f.BackNeck[3].StepTimes, 0);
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
  EXPECT_EQ(set.Armhole[1].StartRow, 105);
  EXPECT_EQ(set.Shoulder[1].StartRow, 162);
  EXPECT_EQ(set.SleeveTop[1].StartRow, 119);
  g.Garment.BodyStyle = BodyStyle::DroppedShoulder;
  EXPECT_EQ(Calculate(g).SleeveTop[1].StartRow, 120);
}

}  // namespace
}  // namespace purlane
