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

Lines RibBindOff(const Design& design, Side ribEnd) {
  return LinesOf([&](std::ostream& out) { WriteRibBindOff(out, design, ribEnd); });
}

// The lines as one text, a blank between them.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

// The sentence of a band that names its rows of rib, to the row and side it
// ends on: the crew band's, or the first V-neck piece's.
std::string RibRowsLine(const Lines& lines) {
  const std::string text = Joined(lines);
  const std::size_t from = text.find("Transfer EOS to ribber and K ");
  if (from == std::string::npos) return "";
  return text.substr(from, text.find('.', from) + 1 - from);
}

// "... rib, to RC9, carriage at left.": a band starts at RC000 with the
// carriage at the right, and one row to hang its edge comes before its rows.
std::string RibRows(int rows) {
  return "Transfer EOS to ribber and K " + std::to_string(rows) +
         " rows in 1x1 (or desired) rib, to RC" + std::to_string(rows + 1) + ", carriage at " +
         (rows % 2 == 0 ? "left." : "right.");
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
            "RC000, T3/3, carriage at right. Pull out 129 sts (n[-65..64]) on",
            "MB. With the wrong side facing, hang the garment along the neck",
            "edge evenly on the sts, picking up the back neck sts as you go.",
            "K one row.",
            "Transfer EOS to ribber and K 8 rows in 1x1 (or desired) rib, to",
            "RC9, carriage at left.",
        },
        RibBindOff(design, Side::Left),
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
          "RC000, T3/3, carriage at right. Pull out 89 sts (n[-45..44]) on",
          "MB. With the wrong side facing, hang the garment along the back",
          "neck and connected front edge evenly on the sts.  K one row.",
          "Transfer EOS to ribber and K 8 rows in 1x1 (or desired) rib, to",
          "RC9, carriage at left.",
      },
      RibBindOff(design, Side::Left),
      {
          "RC000, T3/3, carriage at right. Pull out 47 sts (n[-24..23]) on",
          // The first piece took the back neck and the joined side's edge.
          "MB. With the wrong side facing, hang the garment along the front",
          "edge of the unjoined side.  Follow the same knitting instructions",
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
      EXPECT_EQ(RibRowsLine(Finishing(design)), RibRows(rows))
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
    EXPECT_EQ(RibRowsLine(Finishing(design)), RibRows(c.rows))
        << c.code << " at " << c.rowGauge << " rows";
  }
}

TEST(Finishing, LongTensionsAndCountsAreWrittenWhole) {
  Design design = CrewDesign();
  design.Garment.RibTension = "10.";
  design.Garment.StitchGauge = 60.0;
  design.BedNeedles = 2000;  // no notice of a narrow bed before the band
  EXPECT_NE(Joined(Finishing(design))
                .find("RC000, T10./10., carriage at right. Pull out 1290 sts (n[-645..645]) on "
                      "MB. With the wrong"),
            std::string::npos);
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
       {"RC000, T/, carriage at right. Pull out 122 sts (n[-61..61]) on MB.",
        "Transfer EOS to ribber and K 10 rows in 1x1 (or desired) rib, to RC11, carriage at "
        "left."}},
      {NeckStyle::VNeck,
       {"RC000, T/, carriage at right. Pull out 103 sts (n[-52..51]) on MB.",
        "RC000, T/, carriage at right. Pull out 63 sts (n[-32..31]) on MB.",
        "and K 10 rows in 1x1 (or desired) rib, to RC11, carriage at left."}},
      {NeckStyle::PlacketNeck,
       {"(n[-9..9]) on MB. K 51 rows AND AT THE SAME TIME put a marker on RC5, RC25, and RC46.  "
        "Bind off at RC51, carriage at left.  Sew to correct front opening.",
        "2.  Bring n[-2..-5] and n[2..5] to HP.  Weigh down one end of the",
        "COLLAR.  RC000, T/, carriage at right.  Bring 116 sts (n[-58..58]) in 1x1",
        "K 29 rows, to RC29, carriage at left.  Bind off in ribbing (see directions,"}},
  };
  for (const Case& c : cases) {
    Design design = testing::StandardDesign(m40, BodyStyle::SetInSleeves, c.neck);
    const std::string text = Joined(Finishing(design));
    for (const std::string& words : c.wanted) {
      EXPECT_NE(text.find(words), std::string::npos)
          << "neck style " << static_cast<int>(c.neck) << " lacks: " << words;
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
      const std::string text = Joined(Finishing(design));
      const std::string pull = "RC000, T/, carriage at right. Pull out ";
      for (std::size_t at = text.find(pull); at != std::string::npos; at = text.find(pull, at + 1))
        pulled.push_back(std::stoi(text.substr(at + pull.size())));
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

// A band longer than the bed is knitted in pieces that each fit it, each
// onto its own edge while both shoulders are open; the shoulders are joined
// after them, then the pieces' ends where they meet.
TEST(Finishing, ABandTooLongForTheBedIsKnittedInPiecesBeforeTheShoulders) {
  struct Case {
    const char* name;
    Design design;
    int bed;
    std::vector<std::string> inOrder;
  };
  Design crew = CrewDesign();
  crew.Figures.NeckNeedles = {-20, 20};  // 40 of the band's 129 along the back neck
  const Case cases[] = {
      {"the V's first piece split at the shoulder",
       VNeckDesign(),
       60,
       {"The V-neck is knitted in three pieces directly to the back neck",
        "NOTE: this piece needs 89 needles; a 60-needle bed is too narrow: knit the band in three "
        "pieces joined at the shoulders, 42 sts along the back neck and 47 along each front edge.",
        "BACK NECK.  RC000, T3/3, carriage at right. Pull out 42 sts (n[-21..21]) on MB.",
        "to RC9, carriage at left.", "BIND OFF IN RIBBING.",
        "FRONT EDGES.  RC000, T3/3, carriage at right. Pull out 47 sts (n[-24..23]) on MB.",
        "Knit the other front edge's piece the same way", "JOIN THE SHOULDERS.",
        "Join the other shoulder the same way",
        "Sew the ends of the band's pieces together at each shoulder.", "FINISHING."}},
      {"the crew band in two pieces",
       crew,
       100,
       {"NOTE: this piece needs 129 needles; a 100-needle bed is too narrow: knit it in two "
        "pieces joined at the shoulders, 40 sts along the back neck and 89 along the front neck.",
        "BACK NECK.  RC000, T3/3, carriage at right. Pull out 40 sts (n[-20..20]) on MB.",
        "FRONT NECK.  RC000, T3/3, carriage at right. Pull out 89 sts (n[-45..44]) on MB.",
        "from shoulder to shoulder", "Bind off in ribbing as for the piece before.",
        "JOIN THE SHOULDERS.", "Sew the ends of the band's pieces together at each shoulder."}},
      {"the crew band with the front neck halved",
       crew,
       60,
       {"40 sts along the back neck and 44 and 45 along the two halves of the front neck.",
        "Pull out 40 sts (n[-20..20])", "FRONT NECK, FIRST HALF.", "Pull out 44 sts (n[-22..22])",
        "FRONT NECK, SECOND HALF.", "Pull out 45 sts (n[-23..22])", "JOIN THE SHOULDERS.",
        "together at each shoulder and at the center front."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Design design = c.design;
    design.BedNeedles = c.bed;
    const std::string text = Joined(Finishing(design));
    std::size_t at = 0;
    for (const std::string& words : c.inOrder) {
      const std::size_t found = text.find(words, at);
      ASSERT_NE(found, std::string::npos) << "after " << at << ": " << words << "\n" << text;
      at = found + words.size();
    }
    // Both shoulders are open while the pieces are knitted, and joined once.
    EXPECT_EQ(text.find("JOIN ONE SHOULDER"), std::string::npos);
    EXPECT_EQ(text.find("Join the remaining shoulder"), std::string::npos);
    EXPECT_EQ(text.find("NOTE: ", text.find("NOTE: ") + 1), std::string::npos);
  }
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
