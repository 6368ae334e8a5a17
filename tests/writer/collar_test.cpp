#include <gtest/gtest.h>

#include <string>

#include "support/lines.h"
#include "support/sessions.h"
#include "support/writer_fixtures.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {
namespace {

using testing::Join;
using testing::Lines;
using testing::LinesOf;

Design CollarDesign() {
  return testing::UnfiguredDesign(testing::FinishingSession(NeckStyle::PlacketNeck));
}

Lines Collar(Design& design) {
  return LinesOf([&](std::ostream& out) { WriteCollar(out, design); });
}

// Fixed text that closes the collar section, with no empty line after it.
const Lines kJoinCollar = {
    "JOIN COLLAR TO BODY.  Rehang half the collar sts on MB. On these",
    "same needles, pick up and hang half of the shirt and neck sts.",
    "Bind these sts off together.  Pick up the collar sts on the other",
    "side of the neck, hang the other half of the neck and shirt on",
    "these same sts, and bind them off together.",
};

TEST(Collar, WholeBlockWithTheRibBindOffBetween) {
  Design design = CollarDesign();
  // (7 x 3.14 - 1) x 6 = 125.88 sts, 3" of rows.
  const Lines expected = Join({
      {
          "COLLAR.  RC000, T3/3, carriage at right.  Bring 126 sts",
          "(n[-63..63]) in 1x1 rib to WP.  Cast on with ravel and waste,",
          "ending with the carriage at right.  Change to main yarn and K 24",
          "rows, to RC24, carriage at right.  Bind off in ribbing (see",
          "directions, below).",
      },
      // 24 rows from the right end at the right.
      LinesOf([&](std::ostream& out) { WriteRibBindOff(out, design, Side::Right); }),
      kJoinCollar,
  });
  EXPECT_EQ(Collar(design), expected);
}

TEST(Collar, StitchesAndRowsRoundHalfAwayFromZero) {
  struct Case {
    double stitchGauge, rowGauge, backNeck, placket;
    const char *first, *third;
  } cases[] = {
      {6.0, 6.5, 7.0, 1.0, "Bring 126 sts (n[-63..63]) in 1x1",
       "K 20 rows, to RC20, carriage at right."},  // 19.5 rows
      {5.0, 7.0, 5.0, 1.5, "Bring 71 sts (n[-36..35]) in 1x1",
       "K 21 rows, to RC21, carriage at left."},  // odd counts
      {4.0, 5.5, 6.25, 1.0, "Bring 75 sts (n[-38..37]) in 1x1",
       "K 17 rows, to RC17, carriage at left."},  // 74.5 sts, 16.5 rows
  };
  for (const Case& c : cases) {
    Design design = CollarDesign();
    design.Garment.StitchGauge = c.stitchGauge;
    design.Garment.RowGauge = c.rowGauge;
    design.Sizes.BackNeckWidth = c.backNeck;
    design.Sizes.PlacketWidth = c.placket;
    std::string text;
    for (const std::string& line : Collar(design)) text += line + " ";
    EXPECT_NE(text.find(c.first), std::string::npos) << c.stitchGauge << " sts: " << text;
    EXPECT_NE(text.find(c.third), std::string::npos) << c.rowGauge << " rows: " << text;
  }
}

TEST(Collar, RibTensionIsWrittenAsEntered) {
  Design design = CollarDesign();
  design.Garment.RibTension = "4.5";
  EXPECT_EQ(Collar(design).front(), "COLLAR.  RC000, T4.5/4.5, carriage at right.  Bring 126 sts");
}

}  // namespace
}  // namespace purlane
