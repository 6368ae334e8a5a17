#include <gtest/gtest.h>

#include <string>

#include "pattern/finishing_figures.h"
#include "support/lines.h"
#include "support/sessions.h"
#include "support/writer_fixtures.h"
#include "writer/sections.h"

namespace purlane {
namespace {

using testing::LineAfter;
using testing::Lines;
using testing::LinesOf;

// A placket opening 41 rows long.
Design PlacketDesign() {
  Design design = testing::WithShoulders(
      testing::UnfiguredDesign(testing::FinishingSession(NeckStyle::PlacketNeck)));
  // Both end rows count: 100 - 60 + 1 = 41.
  design.Figures.FrontNeck.StartRow = 60;
  design.Figures.FrontNeck.Centre.StartRow = 100;
  return design;
}

Lines Bands(Design& design) {
  return LinesOf([&](std::ostream& out) { WriteButtonBands(out, design); });
}

// Runs of blanks as one: a paragraph broken at a full stop's two blanks
// keeps neither.
std::string Squeezed(const std::string& text) {
  std::string squeezed;
  for (const char c : text)
    if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
  return squeezed;
}

// The paragraph that starts with `start`, its lines joined, to the empty
// line, its blanks squeezed.
std::string Paragraph(const Lines& lines, const std::string& start) {
  std::string text;
  bool in = false;
  for (const std::string& line : lines) {
    if (!in && line.rfind(start, 0) == 0) in = true;
    if (!in) continue;
    if (line.empty()) break;
    text += (text.empty() ? "" : " ") + line;
  }
  return Squeezed(text);
}

// Where a band of `rows` rows is bound off: the carriage starts at the right.
std::string BoundOffAt(int rows) {
  return "Bind off at RC" + std::to_string(rows) + ", carriage at " +
         (rows % 2 == 0 ? "right" : "left");
}

TEST(ButtonBands, WholeBlockForAOneInchPlacket) {
  Design design = PlacketDesign();
  const Lines expected = {
      "The placket neck is knitted in three pieces: the button and",
      "buttonhole bands and the collar.  On a woman's garment, the right",
      "band is the buttonhole band.",
      "",
      // Both start at the right and end where their 41 rows take the carriage.
      "BUTTON BAND.  RC000, T6 (one T tighter than main), carriage at",
      "right.  Cast on 12 sts (n[-6..6]) on MB. K 41 rows AND AT THE",
      "SAME TIME put a marker on RC4, RC20, and RC37.  Bind off at RC41,",
      "carriage at left.  Sew to correct front opening.",
      "",
      "BUTTONHOLE BAND.  RC000, T6 (one T tighter than main), carriage",
      "at right.  Work the same as the button band, but reserve space",
      "for buttonholes on RC4, RC20, and RC37 (see instructions, below).",
      "Bind off at RC41, carriage at left, finish buttonholes, and sew",
      "to correct front opening.",
      "",
      "               Reserving Space for the Buttonhole",
      "",
      "For each buttonhole, you will need a short length of ravel cord",
      "(about 12\").",
      "",
      "1.  K to the buttonhole row.",
      "2.  Bring n[-3..-4] and n[3..4] to HP.  Weigh down one end of the",
      "ravel cord and manually knit only these stitches with the ravel",
      "cord.  Be sure that none of the main yarn gets snared on the",
      "needles.  Weigh down the other end of the ravel",
      "cord.",
      "3.  Continue knitting with MC normally.",
      "",
      "                      Finishing Buttonholes",
      "",
      "1. Bring 2 needles to WP.  Holding the placket in the direction",
      "you knitted it with the purl side facing, fold the placket so",
      "that the first buttonhole row is showing.  The top row of the",
      "ravel cord will look like lower-case \"m\"s side-by-side, with",
      "lower-case \"u\"s right below them.  From the top row of loops on",
      "the right-hand side of the placket, pick up every stitch with",
      "ravel cord running through it.  Bring the needle beyond each end",
      "to WP as well and hang an extra stitch on it, being sure to get",
      "the stitches in the same row, to make a total of 4 needles in",
      "WP.  Hang a weight.",
      "",
      "2. Fold the band so that the stitches on the other (purl) side of",
      "the band are exposed.  On the same needles as before: hang the",
      "outside stitch on the outside needle; hang all top stitches; then",
      "hang the other outside stitches.  Pull the front stitches through",
      "the back stitches.  Push all stitches behind the latches and move",
      "the weight to the front.",
      "",
      "3. Cut a length of MC yarn about 18\" long.  Attach a weight about",
      "halfway to the end of the yarn; thread the yarn up between the",
      "fold and the outermost needle, and bind off the stitches from the",
      "inside of the band to the outside (left to right).  Draw the yarn",
      "all the way through the last loop.  Do not cut.  Take the placket",
      "off the machine.",
      "",
      "You have just completed the top row of a buttonhole.  Now you'll",
      "bind off the bottom row.",
      "",
      "4. Bring 1 needles to WP.  Turn the band upside down and inside",
      "out to expose the bottom row of stitches.  Hang stitches as",
      "before: one on each outside edge plus all stitches with ravel",
      "cord running through them.  Then on the same needles, hang the",
      "stitches from the opposite side.  Bind these stitches off using",
      "the same 18\" length of yarn.",
      "",
      "5. Cut the ends of the 18\" length of yarn and tuck in. Remove",
      "ravel cord.",
      "",
      "Plackets.  Fold each placket along its own vertical seam, purl",
      "side out, and Kitchener stitch the bottom together.",
      "",
      "Join the remaining shoulder, the sts the back took off on",
      "n[-40..-21] to those the front took off on n[21..40] (the",
      "wearer's right shoulder).",
      "",
  };
  EXPECT_EQ(Bands(design), expected);
}

// One tension tighter than the main knitting, and never below 0.
TEST(ButtonBands, BandTensionIsOneBelowTheLeadingWholeNumber) {
  struct Case {
    const char* mainTension;
    const char* bandTension;
  } cases[] = {
      {"7", "T6"}, {"6", "T5"}, {"10", "T9"}, {"7.5", "T6"}, {"5.5", "T4"}, {"10.", "T9"},
      {"1", "T0"}, {"0", "T0"}, {".5", "T0"}, {"", "T0"},    {"0.5", "T0"}, {"999", "T998"},
  };
  for (const Case& c : cases) {
    Design design = PlacketDesign();
    design.Garment.MainTension = c.mainTension;
    const Lines lines = Bands(design);
    const std::string tension = c.bandTension;
    EXPECT_EQ(Paragraph(lines, "BUTTON BAND.")
                  .rfind(Squeezed("BUTTON BAND.  RC000, " + tension +
                                  " (one T tighter than main), carriage at right.  Cast on 12 sts"),
                         0),
              0u)
        << "main tension \"" << c.mainTension << "\"";
    EXPECT_EQ(Paragraph(lines, "BUTTONHOLE BAND.")
                  .rfind(Squeezed("BUTTONHOLE BAND.  RC000, " + tension +
                                  " (one T tighter than main), carriage at right.  Work the"),
                         0),
              0u)
        << "main tension \"" << c.mainTension << "\"";
  }
}

// The band is twice the placket wide; the buttonhole sits near the middle of
// each half, 2 needles wide on a narrow band and 4 on a wider one, and a
// stitch from the fold at "0" where the half has room for it.
TEST(ButtonBands, ButtonholeNeedlesFollowTheBandWidth) {
  struct Case {
    double stitchGauge, placketWidth;
    const char *castOn, *reserved;
    int top, topTotal, bottom;  // needles of the finishing steps 1 and 4
  } cases[] = {
      {6.0, 1.0, "12 sts (n[-6..6])", "n[-3..-4] and n[3..4]", 2, 4, 1},
      {7.0, 1.0, "14 sts (n[-7..7])", "n[-2..-5] and n[2..5]", 4, 6, 3},
      {8.0, 1.0, "16 sts (n[-8..8])", "n[-2..-5] and n[2..5]", 4, 6, 3},
      // An odd count keeps its extra needle on the left; only the right end counts.
      {6.5, 1.0, "13 sts (n[-7..6])", "n[-3..-4] and n[3..4]", 2, 4, 1},
      {5.0, 1.5, "15 sts (n[-8..7])", "n[-2..-5] and n[2..5]", 4, 6, 3},
      {3.0, 1.0, "6 sts (n[-3..3])", "n[-2..-3] and n[2..3]", 2, 4, 1},
      // No room for a stitch at the fold: the hole takes the half.
      {4.0, 0.25, "2 sts (n[-1..1])", "n[-0..-1] and n[0..1]", 2, 4, 1},
      {10.0, 2.0, "40 sts (n[-20..20])", "n[-8..-11] and n[8..11]", 4, 6, 3},
  };
  for (const Case& c : cases) {
    Design design = PlacketDesign();
    design.Garment.StitchGauge = c.stitchGauge;
    design.Sizes.PlacketWidth = c.placketWidth;
    const Lines lines = Bands(design);
    const std::string castOn = Paragraph(lines, "BUTTON BAND.");
    EXPECT_NE(castOn.find(std::string("Cast on ") + c.castOn + " on MB."), std::string::npos)
        << castOn;
    EXPECT_EQ(LineAfter(lines, "2.  Bring "),
              "2.  Bring " + std::string(c.reserved) + " to HP.  Weigh down one end of the");
    EXPECT_EQ(LineAfter(lines, "1. Bring "),
              "1. Bring " + std::to_string(c.top) +
                  " needles to WP.  Holding the placket in the direction");
    EXPECT_EQ(LineAfter(lines, "the stitches in the same row, "),
              "the stitches in the same row, to make a total of " + std::to_string(c.topTotal) +
                  " needles in");
    EXPECT_EQ(LineAfter(lines, "4. Bring "),
              "4. Bring " + std::to_string(c.bottom) +
                  " needles to WP.  Turn the band upside down and inside");
  }
}

// Half an inch from each end of the band and one in its middle, the same in
// both bands.
TEST(ButtonBands, MarkersStandInBothBands) {
  struct Case {
    double rowGauge;
    int placketStart, crewStart;
    const char *rows, *markers;
  } cases[] = {
      {8.0, 60, 100, "K 41 rows", "RC4, RC20, and RC37"},
      {8.0, 60, 99, "K 40 rows", "RC4, RC20, and RC36"},
      {7.0, 60, 100, "K 41 rows", "RC4, RC20, and RC37"},  // 3.5 rounds up
      {9.0, 58, 100, "K 43 rows", "RC5, RC21, and RC38"},  // 4.5 rounds up
      {6.0, 50, 100, "K 51 rows", "RC3, RC25, and RC48"},
      // No room for a buttonhole; such a garment is refused before it is written.
      {5.0, 40, 40, "K 1 rows", "no row"},
  };
  for (const Case& c : cases) {
    Design design = PlacketDesign();
    design.Garment.RowGauge = c.rowGauge;
    design.Figures.FrontNeck.StartRow = static_cast<Figure>(c.placketStart);
    design.Figures.FrontNeck.Centre.StartRow = static_cast<Figure>(c.crewStart);
    const Lines lines = Bands(design);
    const std::string markers = c.markers;
    const std::string where = std::to_string(c.rowGauge) + " rows, RC" +
                              std::to_string(c.placketStart) + " to RC" +
                              std::to_string(c.crewStart);
    const std::string end = BoundOffAt(std::stoi(std::string(c.rows).substr(2)));
    EXPECT_NE(Paragraph(lines, "BUTTON BAND.")
                  .find(Squeezed("(n[-6..6]) on MB. " + std::string(c.rows) +
                                 " AND AT THE SAME TIME put a marker on " + markers + ".  " + end +
                                 ".  Sew to correct front opening.")),
              std::string::npos)
        << where;
    EXPECT_NE(Paragraph(lines, "BUTTONHOLE BAND.")
                  .find(Squeezed(markers + " (see instructions, below).  " + end + ", finish")),
              std::string::npos)
        << where;
  }
}

// A buttonhole needs a button's width of band (half the placket's width,
// here 4 rows at 8 rows an inch) before the next; a band too short for three
// has two at its ends, or one in its middle, and says so.
TEST(ButtonBands, ShortBandsHaveFewerButtonholesAButtonsWidthApart) {
  const std::string apart = "buttonholes with a button's width (4 rows) of band between them";
  struct Case {
    int crewStart;  // the placket opens on RC60
    const char *markers, *reserve, *says;
  } cases[] = {
      {79, "RC4, RC10, and RC16", "buttonholes on", nullptr},
      {77, "RC4, RC9, and RC14", "buttonholes on", nullptr},  // 4 rows between, just
      {76, "RC4 and RC13", "buttonholes on", "three"},
      {72, "RC4 and RC9", "buttonholes on", "three"},
      {71, "RC6", "a buttonhole on", "two"},
      {62, "RC1", "a buttonhole on", "two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crewStart);
    Design design = PlacketDesign();
    design.Figures.FrontNeck.Centre.StartRow = static_cast<Figure>(c.crewStart);
    const Lines lines = Bands(design);
    const std::string markers = c.markers;
    const std::string button = Paragraph(lines, "BUTTON BAND.");
    const std::string end = BoundOffAt(c.crewStart + 1 - 60);
    const std::string tail =
        Squeezed("put a marker on " + markers + ".  " + end + ".  Sew to correct front opening.");
    ASSERT_NE(button.find(tail), std::string::npos) << button;
    const std::string next = button.substr(button.find(tail) + tail.size());
    if (c.says == nullptr) {
      EXPECT_EQ(next, "");
    } else {
      const std::string has = std::string(c.says) == "three" ? "two" : "one";
      EXPECT_EQ(next, Squeezed(" The band is too short for " + std::string(c.says) + " " + apart +
                               ", so it has " + has + "."));
    }
    EXPECT_NE(Paragraph(lines, "BUTTONHOLE BAND.")
                  .find(Squeezed("same as the button band, but reserve space for " +
                                 std::string(c.reserve) + " " + markers +
                                 " (see instructions, below).  " + end + ", finish")),
              std::string::npos);
  }
}

// A button's width is half the placket's, in rows: the figures a knitter met
// in the documents, for each group's placket width.
TEST(ButtonBands, AButtonsWidthIsHalfThePlacketInRows) {
  struct Case {
    const char* size;  // plackets of 1.25 (men), 1 (women) and 0.75 inches (children)
    Real stitchGauge, rowGauge;
    int rows;
  } cases[] = {
      {"C 4", 7, 10, 4},     {"C 4", 5.5, 7.75, 3}, {"C 4", 5, 7, 3},  {"C 4", 8.5, 12.25, 5},
      {"M40", 4.75, 9.5, 6}, {"M40", 7, 10, 6},     {"W12", 7, 10, 5}, {"W12", 5, 7, 4},
  };
  for (const Case& c : cases) {
    const Session session =
        testing::StandardSession(testing::SizeTableOf(c.size), BodyStyle::SetInSleeves,
                                 NeckStyle::PlacketNeck, c.stitchGauge, c.rowGauge);
    const OutcomeOf<Design> design = DesignOf(session);
    ASSERT_TRUE(design.Ok()) << c.size;
    EXPECT_EQ(PlacketBands(design.Value()).ButtonRows, c.rows)
        << c.size << " at " << c.stitchGauge << " x " << c.rowGauge;
  }
}

// The small plackets a knitter found with buttonholes on neighbouring rows.
TEST(ButtonBands, SmallPlacketsKeepAButtonsWidthBetweenHoles) {
  struct Case {
    const char* size;
    Real stitchGauge, rowGauge;
    const char* markers;
  } cases[] = {
      {"C 4", 5, 7, "on RC5.  Bind off at"},
      {"C 2", 7, 10, "on RC5 and RC11.  Bind off at"},
      {"C 2", 9, 12, "on RC6 and RC12.  Bind off at"},
      {"M40", 7, 10, "on RC5, RC28, and RC51.  Bind off at"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " at " + std::to_string(c.stitchGauge));
    Design design = testing::StandardDesign(testing::SizeTableOf(c.size), BodyStyle::SetInSleeves,
                                            NeckStyle::PlacketNeck, c.stitchGauge, c.rowGauge);
    EXPECT_NE(Paragraph(Bands(design), "BUTTON BAND.").find(Squeezed(c.markers)),
              std::string::npos);
  }
}

TEST(ButtonBands, ZeroGaugesDoNotTrap) {
  Design design = PlacketDesign();
  design.Garment.StitchGauge = 0;
  design.Garment.RowGauge = 0;
  const Lines lines = Bands(design);
  EXPECT_NE(Paragraph(lines, "BUTTON BAND.")
                .find("(n[0..0]) on MB. K 41 rows AND AT THE SAME TIME put a marker"),
            std::string::npos);
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[lines.size() - 2], "wearer's right shoulder).");
}

}  // namespace
}  // namespace purlane
