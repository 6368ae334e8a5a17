#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "support/lines.h"
#include "support/sessions.h"
#include "support/writer_fixtures.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {
namespace {

using testing::Join;
using testing::LineAfter;
using testing::Lines;
using testing::LinesOf;

const Lines kStart = {
    "                        F I N I S H I N G",
    "                        -----------------",
    "",
    // The back's needles right of "0" and the front's left of it are the
    // wearer's left shoulder.
    "JOIN ONE SHOULDER.  With right side facing, hang the sts the back",
    "took off on n[21..40] (the wearer's left shoulder) on the MB.",
    "Push the sts behind the latches.  With wrong side facing, hang",
    "the sts the front took off on n[-40..-21] (the wearer's left",
    "shoulder) on those same needles in FRONT of the latches.  Pull",
    "the front st through the back st, then BO.",
    "",
};

const Lines kClosing = {
    "",
    "Join the remaining shoulder, the sts the back took off on",
    "n[-40..-21] to those the front took off on n[21..40] (the",
    "wearer's right shoulder), and neck ribbing.",
    "Join both sleeves to the garment, sew side and sleeve seams,",
    "and hide tails.",
    "",
};
// The placket's bands have joined the remaining shoulder, and a collar is no
// neck ribbing.
const Lines kPlacketClosing = {
    "",
    "Join both sleeves to the garment, sew side and sleeve seams,",
    "and hide tails.",
    "",
};
const Lines& ClosingFor(NeckStyle neck) {
  return neck == NeckStyle::PlacketNeck ? kPlacketClosing : kClosing;
}

// A crew neck 30 rows deep.
Design CrewDesign() {
  Design design = testing::WithShoulders(
      testing::UnfiguredDesign(testing::FinishingSession(NeckStyle::CrewNeck)));
  design.Figures.FrontNeck.DepthRows = 30;
  return design;
}

// 42 back neck sts and a V 56 rows deep.
Design VNeckDesign() {
  Design design =
      testing::WithShoulders(testing::UnfiguredDesign(testing::FinishingSession(NeckStyle::VNeck)));
  design.Figures.BackNeck.Stitches = 42;
  design.Figures.TotalRows = 130;
  design.Figures.FrontNeck.StartRow = 74;
  return design;
}

Lines Finishing(Design& design) {
  return LinesOf([&](std::ostream& out) { WriteFinishing(out, design); });
}

Lines RibBindOff(const Design& design) {
  return LinesOf([&](std::ostream& out) { WriteRibBindOff(out, design); });
}

// The line of a band that names its rows of rib: the crew band's, or the
// first V-neck piece's.
std::string RibRowsLine(const Lines& lines) {
  const std::string crew = testing::LineStarting(lines, "Transfer EOS to ribber and K ");
  return crew.empty() ? testing::LineStarting(lines, "and K ") : crew;
}

TEST(Finishing, CrewNeckBandPullsOutBackNeckAndFrontDepth) {
  for (const NeckStyle style : {NeckStyle::CrewNeck, NeckStyle::UNeck}) {
    Design design = CrewDesign();
    design.Garment.NeckStyle = style;
    // (30 / 8 + 7) x 12 = 129 sts.
    const Lines expected = Join({
        kStart,
        {
            "The crew and U-necks are knitted directly to the front and back",
            "along the top edge of the garment.",
            "",
            "RC000, T3/3. Pull out 129 sts (n[-65..64]) on MB. With the wrong",
            "side facing, hang the garment along the neck edge evenly on the",
            "sts, picking up the back neck sts as you go.  K one row.",
            "Transfer EOS to ribber and K 8 rows in 1x1 (or desired) rib.",
        },
        RibBindOff(design),
        kClosing,
    });
    EXPECT_EQ(Finishing(design), expected) << "neck style " << static_cast<int>(style);
  }
}

TEST(Finishing, VNeckHasTwoPiecesAndOneBindOff) {
  Design design = VNeckDesign();
  // A = 3.5", B = 7", slant 7.826": 47 sts for each slanted edge, and the
  // first piece the whole back neck's 42 sts besides.
  const Lines expected = Join({
      kStart,
      {
          "The V-neck is knitted in two pieces directly to the front and",
          "back along the top edge of the garment.  One piece will be on the",
          "front edge closest to the unjoined shoulder; the other will be",
          "along the back neck and the other front edge.  When the pieces",
          "are completed, one will overlap the other as they are sewn down.",
          "",
          "RC000, T3/3. Pull out 89 sts (n[-45..44]) on MB. With the wrong",
          "side facing, hang the garment along the back neck and connected",
          "front edge evenly on the sts.  K one row.  Transfer EOS to ribber",
          "and K 8 rows in 1x1 (or desired) rib.",
      },
      RibBindOff(design),
      {
          "RC000, T3/3. Pull out 47 sts (n[-24..23]) on MB. With the wrong",
          // The first piece took the back neck and the joined side's edge.
          "side facing, hang the garment along the front edge of the",
          "unjoined side.  Follow the same knitting instructions",
          "above.",
          "",
          "FINISHING.  For a woman's garment, hand-sew the right edge over",
          "the left; for a man's, hand-sew the left edge over the right.",
      },
      kClosing,
  });
  EXPECT_EQ(Finishing(design), expected);
}

TEST(Finishing, PlacketNeckHasBandsThenCollarInsteadOfANeckband) {
  Design design = CrewDesign();
  design.Garment.NeckStyle = NeckStyle::PlacketNeck;
  design.Figures.FrontNeck.StartRow = 60;
  design.Figures.FrontNeck.Centre.StartRow = 100;
  const Lines bands = LinesOf([&](std::ostream& out) { WriteButtonBands(out, design); });
  const Lines collar = LinesOf([&](std::ostream& out) { WriteCollar(out, design); });
  ASSERT_FALSE(bands.empty());
  ASSERT_FALSE(collar.empty());
  EXPECT_EQ(Finishing(design), Join({kStart, bands, collar, kPlacketClosing}));
  EXPECT_EQ(RibRowsLine(Finishing(design)), "");
}

// Three quarters of an inch, one inch or one and a quarter inches of rib.
TEST(Finishing, NeckbandRowsFollowTheSizeGroup) {
  const std::map<std::string, int> rowsAtSeven = {
      {"C 2", 5}, {"C 4", 5}, {"C 6", 5}, {"C 8", 5}, {"C10", 5}, {"C12", 7}, {"M34", 7},
      {"M36", 7}, {"M38", 7}, {"M40", 7}, {"M42", 9}, {"M44", 9}, {"M46", 9}, {"M48", 9},
      {"W 8", 7}, {"W10", 7}, {"W12", 7}, {"W14", 9}, {"W16", 9}, {"W18", 9}, {"***", 7},
  };
  ASSERT_EQ(rowsAtSeven.size(), kSizeTables.size() + 1);
  for (const SizeTable& table : kSizeTables)
    ASSERT_TRUE(rowsAtSeven.contains(std::string(table.Code)));

  for (const NeckStyle style : {NeckStyle::CrewNeck, NeckStyle::VNeck}) {
    for (const auto& [code, rows] : rowsAtSeven) {
      Design design = style == NeckStyle::VNeck ? VNeckDesign() : CrewDesign();
      design.Garment.RowGauge = 7.0;
      design.Garment.SizeCode = code;
      const std::string lead =
          style == NeckStyle::VNeck ? "and K " : "Transfer EOS to ribber and K ";
      EXPECT_EQ(RibRowsLine(Finishing(design)),
                lead + std::to_string(rows) + " rows in 1x1 (or desired) rib.")
          << "size " << code << ", neck style " << static_cast<int>(style);
    }
  }
}

TEST(Finishing, NeckbandRowsRoundHalfAwayFromZero) {
  struct Case {
    const char* code;
    double rowGauge;
    int rows;
  } cases[] = {
      {"C 8", 6.0, 5},    // 4.5
      {"C12", 6.5, 7},    // 6.5
      {"M42", 6.0, 8},    // 7.5
      {"W18", 10.0, 13},  // 12.5
      {"W 8", 8.5, 9},    // 8.5
      {"***", 6.5, 7},    // custom: one inch
      {"***", 9.25, 9},
  };
  for (const Case& c : cases) {
    Design design = CrewDesign();
    design.Garment.SizeCode = c.code;
    design.Garment.RowGauge = c.rowGauge;
    EXPECT_EQ(
        RibRowsLine(Finishing(design)),
        "Transfer EOS to ribber and K " + std::to_string(c.rows) + " rows in 1x1 (or desired) rib.")
        << c.code << " at " << c.rowGauge << " rows";
  }
}

TEST(Finishing, LongTensionsAndCountsAreWrittenWhole) {
  Design design = CrewDesign();
  design.Garment.RibTension = "10.";
  design.Garment.StitchGauge = 60.0;
  design.BedNeedles = 2000;  // no notice of a narrow bed before the band
  const Lines lines = Finishing(design);
  ASSERT_GT(lines.size(), kStart.size() + 3);
  EXPECT_EQ(lines[kStart.size() + 3],
            "RC000, T10./10.. Pull out 1290 sts (n[-645..645]) on MB. With the wrong");
}

// Men's 40, set-in, at 7.25 sts and 9.5 rows: a 28-row crew neck, a V from
// RC182 to RC260 and a placket from RC182 to RC232.
TEST(Finishing, ReadsTheCalculatedFiguresOfAStandardSize) {
  const SizeTable& m40 = testing::SizeTableOf("M40");
  struct Case {
    NeckStyle neck;
    Lines wanted;
  } cases[] = {
      {NeckStyle::CrewNeck,
       {"RC000, T/. Pull out 122 sts (n[-61..61]) on MB. With the wrong",
        "Transfer EOS to ribber and K 10 rows in 1x1 (or desired) rib."}},
      {NeckStyle::VNeck,
       {"RC000, T/. Pull out 103 sts (n[-52..51]) on MB. With the wrong",
        "RC000, T/. Pull out 63 sts (n[-32..31]) on MB. With the wrong",
        "and K 10 rows in 1x1 (or desired) rib."}},
      {NeckStyle::PlacketNeck,
       {"(n[-9..9]) on MB. K 51 rows AND AT THE SAME TIME put a marker",
        "on RC5, RC25, and RC46.  Bind off.  Sew to correct front opening.",
        "2.  Bring n[-2..-5] and n[2..5] to HP.  Weigh down one end of the",
        "COLLAR.  RC000, T/.  Bring 116 sts (n[-58..58]) in 1x1",
        "main yarn and K 29 rows.  Bind off in ribbing (see directions,"}},
  };
  for (const Case& c : cases) {
    Design design = testing::StandardDesign(m40, BodyStyle::SetInSleeves, c.neck);
    const Lines lines = Finishing(design);
    for (const std::string& line : c.wanted) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
          << "neck style " << static_cast<int>(c.neck) << " lacks: " << line;
    }
  }
}

// The V's first piece covers the whole back neck (every stitch the back took
// off for it) and the joined side's slanted edge, on as many needles for
// that edge as the second piece has for the other (M40 at 7 sts and 10 rows:
// 39 and 62, where the first piece had needles for half the back neck).
TEST(Finishing, VNeckPiecesHangBothSlantedEdgesAlike) {
  for (const SizeTable& size : kSizeTables) {
    for (const BodyStyle body : kBodyStyles) {
      SCOPED_TRACE(std::string(size.Code) + " body " + std::to_string(static_cast<int>(body)));
      Design design = testing::StandardDesign(size, body, NeckStyle::VNeck, 7, 10);
      std::vector<int> pulled;
      for (const std::string& line : Finishing(design))
        if (line.rfind("RC000, T/. Pull out ", 0) == 0)
          pulled.push_back(std::stoi(line.substr(20)));
      ASSERT_EQ(pulled.size(), 2u);
      const NeedleRange& neck = design.Figures.NeckNeedles;
      EXPECT_EQ(pulled[0], NeedleCount(neck.Left, neck.Right) + pulled[1]);
      if (size.Code == std::string_view("M40") && body == BodyStyle::SetInSleeves) {
        EXPECT_EQ(pulled[0], 101);
      }
    }
  }
}

// Each shoulder seam hangs the back's and the front's blocks of the same
// shoulder of the wearer, named both ways; a shoulder with a stitch more than
// its partner says where it goes (M34 at 7 sts: 32 sts left of "0", 33 right).
TEST(Finishing, ShoulderSeamsJoinTheWearersSameShoulder) {
  Design design = testing::StandardDesign(testing::SizeTableOf("M34"), BodyStyle::SetInSleeves,
                                          NeckStyle::CrewNeck, 7, 10);
  const Lines lines = Finishing(design);
  const Lines join(lines.begin() + 3, lines.begin() + 11);
  EXPECT_EQ(join, (Lines{
                      "JOIN ONE SHOULDER.  With right side facing, hang the sts the back",
                      "took off on n[18..50] (the wearer's left shoulder) on the MB.",
                      "Push the sts behind the latches.  With wrong side facing, hang",
                      "the sts the front took off on n[-50..-19] (the wearer's left",
                      "shoulder) on those same needles in FRONT of the latches.  The",
                      "back's shoulder has 33 sts and the front's 32: hang the back's",
                      "two sts at the armhole edge on one needle.  Pull the front st",
                      "through the back st, then BO.",
                  }));
  const Lines closing(lines.end() - 9, lines.end());
  EXPECT_EQ(closing, (Lines{
                         "",
                         "Join the remaining shoulder, the sts the back took off on",
                         "n[-50..-19] to those the front took off on n[18..50] (the",
                         "wearer's right shoulder), and neck ribbing.  The front's shoulder",
                         "has 33 sts and the back's 32: hang the front's two sts at the",
                         "armhole edge on one needle.",
                         "Join both sleeves to the garment, sew side and sleeve seams,",
                         "and hide tails.",
                         "",
                     }));
}

// A V piece longer than the bed is knitted in pieces that fit it.
TEST(Finishing, AVNeckPieceTooLongForTheBedIsSplitAtTheShoulder) {
  Design design = VNeckDesign();
  design.BedNeedles = 60;  // the first piece has 89 sts, the second 47
  const Lines lines = Finishing(design);
  std::string notice = LineAfter(lines, "NOTE: ");
  std::size_t after = 1;
  for (; !LineAfter(lines, "NOTE: ", after).empty(); ++after)
    notice += " " + LineAfter(lines, "NOTE: ", after);
  EXPECT_EQ(notice,
            "NOTE: this piece needs 89 needles; a 60-needle bed is too narrow: knit it in two "
            "pieces joined at the shoulder, 42 sts along the back neck and 47 along the front "
            "edge.");
  EXPECT_EQ(LineAfter(lines, "NOTE: ", after + 1),
            "RC000, T3/3. Pull out 89 sts (n[-45..44]) on MB. With the wrong");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("NOTE: ", 0) == 0; }),
            1);
}

// Gauges are refused before a document is written, but the section must still
// finish cleanly if it ever meets them.
TEST(Finishing, ZeroGaugesStillEndWithTheClosingParagraph) {
  for (const NeckStyle style : kNeckStyles) {
    Design design = VNeckDesign();
    design.Garment.NeckStyle = style;
    design.Garment.StitchGauge = 0;
    design.Garment.RowGauge = 0;
    const Lines lines = Finishing(design);
    const Lines& closing = ClosingFor(style);
    ASSERT_GE(lines.size(), closing.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(closing.size()), lines.end()), closing)
        << "neck style " << static_cast<int>(style);
  }
}

}  // namespace
}  // namespace purlane
