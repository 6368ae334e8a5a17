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
using testing::StandardSession;

// Figures for a 14-stitch neck centred on n[-7..7] and shoulders out to 40.
Session FrontExample(NeckStyle neckStyle, BodyStyle bodyStyle = BodyStyle::SetInSleeves) {
  Session session;
  session.Garment.BodyStyle = bodyStyle;
  session.Garment.NeckStyle = neckStyle;
  PatternFigures& f = session.Figures;
  f.TotalRows = 158;
  f.LeftShoulderNeedles = {-40, -11};
  f.NeckNeedles = {-10, 10};
  f.RightShoulderNeedles = {11, 40};
  f.Shoulder[1] = {150, 11, 40, 14, 4, 3, 2, 2};
  f.Shoulder[2] = {154, 17, 34, 0, 0, 4, 2, 2};
  switch (neckStyle) {
    case NeckStyle::CrewNeck:
      f.FrontNeck[1] = {130, 7, 40, 14, 28, 14, 1, 1};
      f.FrontNeck[2] = {132, 7, 40, 3, 18, 1, 4, 2};
      f.FrontNeck[3] = {140, 9, 38, 0, 0, 1, 5, 2};
      break;
    case NeckStyle::UNeck:
      f.FrontNeck[1] = {96, 7, 40, 14, 62, 14, 1, 1};
      f.FrontNeck[2] = {98, 7, 40, 3, 52, 1, 13, 4};
      f.FrontNeck[3] = {150, 11, 36, 0, 0, 0, 0, 0};
      break;
    case NeckStyle::VNeck:
      f.FrontNeck[1] = {96, 1, 40, 11, 54, 1, 4, 9};
      f.FrontNeck[2] = {132, 10, 31, 0, 0, 1, 5, 2};
      break;
    case NeckStyle::PlacketNeck:
      f.FrontNeck[1] = {96, -3, 3, 6, 62, 6, 1, 1};
      f.FrontNeck[2] = {135, 7, 40, 14, 15, 14, 1, 1};
      f.FrontNeck[3] = {137, 7, 40, 3, 13, 1, 3, 3};
      f.FrontNeck[4] = {146, 10, 37, 0, 0, 1, 4, 1};
      break;
  }
  return session;
}

// The crew and U-neck words around the example's 14-stitch centre.
Lines CrewNeckText(const std::string& row) {
  return {"RC" + row + ".  Shape crew or U-neck.  Set carriage to partial knit.",
          "Bring all needles EXCEPT the center 14 sts (n[-7..7]) to HP.",
          "Take these center sts off on ravel cord and waste yarn.  Pick",
          "them up again later when you knit the neckline ribbing.",
          "",
          "Next, begin the neck decrease.  Return the needles on the right",
          "side of the bed (n[8..40]) to WP.",  // n[7] went off with the centre
          ""};
}

Lines FrontOf(Session& session) {
  return LinesOf([&](std::ostream& out) { WriteFront(out, session); });
}

Lines ShapingOf(const Session& session, ShapedPart part, const ShapingStep& first,
                const ShapingStep& second) {
  return LinesOf([&](std::ostream& out) {
    WriteShaping(out, session, part, Direction::Narrowing, first, second);
  });
}

TEST(Front, WritesHeadingBodyNeckShoulderAndTakeOffInOrder) {
  for (BodyStyle style : kBodyStyles) {
    Session session = FrontExample(NeckStyle::CrewNeck, style);
    const PatternFigures& f = session.Figures;
    const Lines body = LowerBodyLines(session, Piece::Front);
    Session lowered = session;
    lowered.Figures.Shoulder[2].StepTimes = 1;
    const Lines expected = Join({
        {"", std::string(28, ' ') + "F R O N T", std::string(28, ' ') + "---------", ""},
        body,
        CrewNeckText("130"),
        ShapingOf(session, ShapedPart::Neck, f.FrontNeck[2], f.FrontNeck[3]),
        {"K straight to RC150.", "", "Begin shoulder shaping."},
        ShapingOf(lowered, ShapedPart::Shoulder, lowered.Figures.Shoulder[1],
                  lowered.Figures.Shoulder[2]),
        {"K straight to RC158.", ""},
        LinesOf([&](std::ostream& out) { WriteWorkState(out, lowered, Piece::Front); }),
        {"Take off n[ 11..40] for the right shoulder on ",
         "ravel cord and waste yarn.  Return RC to 130 and begin shaping ",
         "left front, reversing all directions.  Take left front off on ", "[-40..-11].", "", ""},
    });
    EXPECT_EQ(FrontOf(session), expected) << "body style " << int(style);
    // The lowered repeat count stays for the later sections.
    EXPECT_EQ(session.Figures.Shoulder[2].StepTimes, 1);
  }
}

// The neck text: from the first line after the lower body up to the line
// that sends the work straight to the shoulder.
Lines NeckOf(Session& session) {
  const Lines front = FrontOf(session);
  const std::size_t begin =
      IndexOf(front, "RC" + std::to_string(session.Figures.FrontNeck[1].StartRow) + ".");
  const std::size_t end = IndexOf(front, "K straight to RC150.", begin);
  return Lines(front.begin() + static_cast<std::ptrdiff_t>(begin),
               front.begin() + static_cast<std::ptrdiff_t>(end));
}

TEST(Front, WritesOneNeckTextForEachNeckStyle) {
  Session crew = FrontExample(NeckStyle::CrewNeck);
  Session uneck = FrontExample(NeckStyle::UNeck);
  Session vneck = FrontExample(NeckStyle::VNeck);
  Session placket = FrontExample(NeckStyle::PlacketNeck);
  const Steps<4>& c = crew.Figures.FrontNeck;
  const Steps<4>& u = uneck.Figures.FrontNeck;
  const Steps<4>& v = vneck.Figures.FrontNeck;
  const Steps<4>& p = placket.Figures.FrontNeck;
  struct Case {
    Session* session;
    Lines neck;
  } cases[] = {
      {&crew, Join({CrewNeckText("130"), ShapingOf(crew, ShapedPart::Neck, c[2], c[3])})},
      // Same words as the crew neck; only the figures differ.
      {&uneck, Join({CrewNeckText("96"), ShapingOf(uneck, ShapedPart::Neck, u[2], u[3])})},
      {&vneck, Join({{"RC96.  Shape V-neck.  Swap the stitches on n[-1] and n[1]; this",
                      "will make the point of the \"V\" stronger.  Set carriage to partial",
                      "knit and bring all needles left of \"0\" to HP.  To make shaping",
                      "easier, the V-neck decreases will be completed before the",
                      "shoulder shaping begins.", ""},
                     ShapingOf(vneck, ShapedPart::Neck, v[1], v[2])})},
      {&placket,
       Join({{"RC96.  Shape placket neck.  The placket neck is a crew neck with",
              "a center section removed for a placket, which is knitted",
              "separately and sewn on later, and a collar.  The front is knitted",
              "separately on each side of the placket.", "",
              "Scrap off the center 6 sts ([-3..3]).  This will be the bottom",
              "of the placket (you will pick these sts up again when you sew on",
              "the placket).  K 2 rows. ", "",
              "Set carriage to partial knit.  Bring all needles on the left side",
              "of work to HP, so that the needles in WP are [4..40].  K straight", "to RC135.", "",
              "RC135.  Shape the crew part of the placket neck. Scrap off the",
              // The placket took n[-3..3] of the centre's n[-7..7].
              "center 14 sts: the 4 of them on this side of the placket, [4..7],",
              "which brings the needles in WP to [8..40]."},
             ShapingOf(placket, ShapedPart::Neck, p[3], p[4])})},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(NeckOf(*k.session), k.neck)
        << "neck style " << static_cast<int>(k.session->Garment.NeckStyle);
  }
}

TEST(Front, TakesOffTheShouldersInTheirWidths) {
  for (NeckStyle neck : kNeckStyles) {
    Session session = FrontExample(neck);
    session.Figures.LeftShoulderNeedles = {-100, -9};
    session.Figures.RightShoulderNeedles = {9, 100};
    const Lines front = FrontOf(session);
    ASSERT_GE(front.size(), 6u);
    const Lines tail(front.end() - 6, front.end());
    const Lines expected = {
        "Take off n[  9..100] for the right shoulder on ",
        "ravel cord and waste yarn.  Return RC to " +
            std::to_string(session.Figures.FrontNeck[1].StartRow) + " and begin shaping ",
        "left front, reversing all directions.  Take left front off on ",
        "[-100.. -9].",
        "",
        "",
    };
    EXPECT_EQ(tail, expected) << "neck style " << int(neck);
  }
}

TEST(Front, PassesAnEmptySecondShoulderSequenceOnBelowZero) {
  Session session = FrontExample(NeckStyle::CrewNeck);
  session.Figures.Shoulder[2].StepTimes = 0;
  Session lowered = session;
  lowered.Figures.Shoulder[2].StepTimes = -1;
  const Lines front = FrontOf(session);
  const Lines shoulder = ShapingOf(lowered, ShapedPart::Shoulder, lowered.Figures.Shoulder[1],
                                   lowered.Figures.Shoulder[2]);
  const std::size_t begin = IndexOf(front, "Begin shoulder shaping.") + 1;
  const std::size_t end = IndexOf(front, "K straight to RC158.");
  EXPECT_EQ(Lines(front.begin() + static_cast<std::ptrdiff_t>(begin),
                  front.begin() + static_cast<std::ptrdiff_t>(end)),
            shoulder);
  EXPECT_EQ(session.Figures.Shoulder[2].StepTimes, -1);
}

// Line 7 of the crew text returns the needles from just past the centre block
// that went off, to the shoulder's outer end.
TEST(Front, CrewNeckReturnsTheNeedlesPastTheCentreForEveryStandardSize) {
  const std::regex block(R"(\(n\[(-?\d+)\.\.(-?\d+)\]\))");
  for (const SizeTable& size : kSizeTables) {
    for (NeckStyle neck : {NeckStyle::CrewNeck, NeckStyle::UNeck}) {
      Session session = StandardSession(size, BodyStyle::SetInSleeves, neck);
      const Lines front = FrontOf(session);
      const std::string centreLine = LineStarting(front, "Bring all needles EXCEPT the center ");
      const std::string sideLine = LineStarting(front, "side of the bed (n[");
      std::smatch centre, side;
      ASSERT_TRUE(std::regex_search(centreLine, centre, block)) << size.Code << ": " << centreLine;
      ASSERT_TRUE(std::regex_search(sideLine, side, block)) << size.Code << ": " << sideLine;
      EXPECT_EQ(std::stoi(side[1]), std::stoi(centre[2]) + 1) << size.Code;
      EXPECT_EQ(std::stoi(side[2]), session.Figures.RightShoulderNeedles.Right) << size.Code;
      const int count =
          std::stoi(centreLine.substr(std::string("Bring all needles EXCEPT the center ").size()));
      EXPECT_EQ(count, -std::stoi(centre[1]) + std::stoi(centre[2])) << size.Code;
    }
  }
}

}  // namespace
}  // namespace purlane
