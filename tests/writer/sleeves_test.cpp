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
using testing::StandardSession;

// A 40-stitch cuff widened to 70 stitches by the underarm at row 96 or 97.
Session SleeveExample(BodyStyle bodyStyle) {
  Session session;
  session.Garment.BodyStyle = bodyStyle;
  session.Garment.RibTension = "3";
  session.Garment.MainTension = "7";
  PatternFigures& f = session.Figures;
  f.RibRows = 17;
  f.SleeveIncrease[1] = {0, -20, 20, 15, 97, 1, 6, 13};
  f.SleeveIncrease[2] = {78, -33, 33, 0, 0, 1, 7, 2};
  if (bodyStyle == BodyStyle::DroppedShoulder) {
    f.SleeveTop[1] = {98, -35, 35, 0, 0, 0, 0, 0};
  } else {
    f.SleeveTop[1] = {97, -35, 35, 0, 0, 4, 1, 1};
    f.SleeveTop[2] = {98, -31, 31, 0, 0, 1, 1, 3};
    f.SleeveTop[3] = {101, -28, 28, 0, 0, 1, 2, 3};
    f.SleeveTop[4] = {107, -25, 25, 17, 30, 1, 1, 13};
    f.SleeveTop[5] = {120, -12, 12, 0, 0, 1, 2, 4};
    f.SleeveTop[6] = {136, -9, 9, 0, 0, 4, 1, 2};
  }
  return session;
}

Lines SleevesOf(Session& session) {
  return LinesOf([&](std::ostream& out) { WriteSleeves(out, session); });
}

Lines ShapingOf(const Session& session, Direction direction, const ShapingStep& first,
                const ShapingStep& second) {
  return LinesOf([&](std::ostream& out) {
    WriteShaping(out, session, ShapedPart::Sleeve, direction, first, second);
  });
}

Lines WorkStateOf(const Session& session) {
  return LinesOf([&](std::ostream& out) { WriteWorkState(out, session, Piece::Sleeve); });
}

const Lines kHeading = {std::string(26, ' ') + "S L E E V E S",
                        std::string(26, ' ') + "-------------", std::string(28, ' ') + "(make 2)",
                        ""};

Lines CuffAndIncreases(const Session& session, const std::string& straightTo) {
  const PatternFigures& f = session.Figures;
  return Join({
      {"RC000, T3/3. Cast on 40 stitches between n[-20..20] in 1x1 (or",
       "desired) rib.  K 17 rows.  Transfer sts to main bed.", "",
       "RC000, T7. Begin increase to armhole."},
      ShapingOf(session, Direction::Widening, f.SleeveIncrease[1], f.SleeveIncrease[2]),
      {"K straight to RC" + straightTo + ".", ""},
  });
}

TEST(Sleeves, DroppedShoulderIsBoundOffStraightAcross) {
  Session session = SleeveExample(BodyStyle::DroppedShoulder);
  const Lines expected = Join({
      kHeading,
      {"The dropped-shoulder sleeve is knitted separately, then joined to", "the body later.", ""},
      CuffAndIncreases(session, "98"),
      WorkStateOf(session),
      {"BO all sts.", "", ""},
  });
  EXPECT_EQ(SleevesOf(session), expected);
}

TEST(Sleeves, SetInSleeveHasAShapedCap) {
  Session session = SleeveExample(BodyStyle::SetInSleeves);
  const Steps<6>& cap = session.Figures.SleeveTop;
  const Lines expected = Join({
      kHeading,
      {"The set-in sleeves are knitted separately, then joined to the body", "later.", ""},
      CuffAndIncreases(session, "97"),
      {"RC97.  Begin cap shaping, which begins the same as the armhole ",
       "decrease for the front and back.  BO 4 sts at the beginning of", "this and the next row.",
       ""},
      ShapingOf(session, Direction::Narrowing, cap[2], cap[3]),
      {"Continue cap shaping."},
      ShapingOf(session, Direction::Narrowing, cap[4], cap[5]),
      {"RC136.  BO 4 sts at the beginning of this and the next row.", ""},
      WorkStateOf(session),
      {"BO all sts.", "", ""},
  });
  EXPECT_EQ(SleevesOf(session), expected);
}

TEST(Sleeves, CastsOnTheNeedlesOfTheCuffBlock) {
  struct Case {
    Figure left, right;
    const char* rib;
    const char* line;
  } cases[] = {
      {-20, 20, "3", "RC000, T3/3. Cast on 40 stitches between n[-20..20] in 1x1 (or"},
      {-26, 25, "4.5", "RC000, T4.5/4.5. Cast on 51 stitches between n[-26..25] in 1x1 (or"},
      {-1, 1, "", "RC000, T/. Cast on 2 stitches between n[-1..1] in 1x1 (or"},
      // One stitch has no block across "0": it stands on needle -1 alone.
      {-1, -1, "3", "RC000, T3/3. Cast on 1 stitches between n[-1..-1] in 1x1 (or"},
  };
  for (const Case& c : cases) {
    Session session = SleeveExample(BodyStyle::SetInSleeves);
    session.Figures.SleeveIncrease[1].LeftNeedle = c.left;
    session.Figures.SleeveIncrease[1].RightNeedle = c.right;
    session.Garment.RibTension = c.rib;
    EXPECT_EQ(LineStarting(SleevesOf(session), "RC000, T" + std::string(c.rib) + "/"), c.line);
  }
  Session session = SleeveExample(BodyStyle::SetInSleeves);
  session.Garment.MainTension = "10";
  EXPECT_EQ(LineStarting(SleevesOf(session), "RC000, T10."),
            "RC000, T10. Begin increase to armhole.");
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
    Session session = SleeveExample(BodyStyle::SetInSleeves);
    session.Figures.SleeveTop[6].StartRow = c.row;
    const Lines sleeves = SleevesOf(session);
    EXPECT_EQ(sleeves.at(IndexOf(sleeves, "Continue cap shaping.") +
                         ShapingOf(session, Direction::Narrowing, session.Figures.SleeveTop[4],
                                   session.Figures.SleeveTop[5])
                             .size() +
                         1),
              c.line);
  }
  // Every other row count is written plainly.
  Session session = SleeveExample(BodyStyle::SetInSleeves);
  session.Figures.SleeveTop[1].StartRow = 96;
  const Lines sleeves = SleevesOf(session);
  EXPECT_EQ(LineStarting(sleeves, "K straight to RC"), "K straight to RC96.");
  EXPECT_EQ(LineStarting(sleeves, "RC96."),
            "RC96.  Begin cap shaping, which begins the same as the armhole ");
}

TEST(Sleeves, CastOnCountMatchesTheCuffOfEveryStandardSize) {
  const std::regex castOn(R"(Cast on (\d+) stitches between n\[(-?\d+)\.\.(-?\d+)\])");
  for (const SizeTable& size : kSizeTables) {
    for (BodyStyle style : kBodyStyles) {
      Session session = StandardSession(size, style, NeckStyle::CrewNeck);
      std::smatch m;
      const std::string line = LineStarting(SleevesOf(session), "RC000, T/. Cast on");
      ASSERT_TRUE(std::regex_search(line, m, castOn)) << size.Code << ": " << line;
      const int left = std::stoi(m[2]), right = std::stoi(m[3]);
      EXPECT_EQ(std::stoi(m[1]), -left + right) << size.Code;
      EXPECT_EQ(std::stoi(m[1]), RoundFigure(7.25 * size.Values.WristCircumference)) << size.Code;
    }
  }
}

}  // namespace
}  // namespace purlane
