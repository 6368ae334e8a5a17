// The pieces knitted after the body and sleeves, as plans: a band or collar
// too long for the bed is knitted in pieces, each its own plan on needles
// that fit the bed, in the order the document knits them.
#include "plan/finishing_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pattern/finishing_figures.h"
#include "pattern/needles.h"
#include "plan/knit_along.h"
#include "plan/plan_check.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using testing::SizeTableOf;
using testing::StandardSession;

struct PieceOnBed {
  std::string Name;
  int Stitches = 0;
};

// Each piece's name and the stitches its cast-on puts on the bed.
std::vector<PieceOnBed> PiecesOf(const Design& design) {
  std::vector<PieceOnBed> pieces;
  for (const FinishingPiecePlan& piece : PlanFinishingPieces(design)) {
    const PlanStep& castOn = piece.Plan.Steps.front();
    EXPECT_EQ(castOn.Action, PlanAction::CastOn) << piece.Name;
    pieces.push_back({piece.Name + (piece.Part.empty() ? "" : ", " + piece.Part),
                      NeedleCount(castOn.Left, castOn.Right)});
  }
  return pieces;
}

Design OnBed(const Session& session, int needles) {
  Session s = session;
  s.BedNeedles = needles;
  return testing::DesignOfAny(s);
}

TEST(FinishingPieces, ABandTooLongForTheBedIsKnittedInPiecesThatFit) {
  const Session m48u =
      StandardSession(SizeTableOf("M48"), BodyStyle::DroppedShoulder, NeckStyle::UNeck, 6, 10);
  const Session m40v =
      StandardSession(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::VNeck, 7, 10);
  Session collar =
      StandardSession(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::PlacketNeck, 7, 10);
  collar.Sizes.BackNeckWidth = 10;
  struct Case {
    const char* what;
    Design design;
    std::vector<std::string> names;  // beyond those the shorter garments share
  };
  const Case cases[] = {
      {"a band that fits", OnBed(m48u, 250), {"neckband"}},
      {"the back neck and the front neck",
       OnBed(m48u, 200),
       {"neckband, back neck", "neckband, front neck"}},
      {"the front neck halved",
       OnBed(m48u, 160),
       {"neckband, back neck", "neckband, front neck, first half",
        "neckband, front neck, second half"}},
      {"the V's two pieces", OnBed(m40v, 200), {"neckband, first piece", "neckband, second piece"}},
      {"the V's back neck and each front edge",
       OnBed(m40v, 100),
       {"neckband, back neck", "neckband, first front edge", "neckband, second front edge"}},
      {"a collar in two halves",
       OnBed(collar, 200),
       {"button band", "buttonhole band", "collar, first half", "collar, second half"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PieceOnBed> pieces = PiecesOf(c.design);
    std::vector<std::string> names;
    int stitches = 0;
    for (const PieceOnBed& piece : pieces) {
      names.push_back(piece.Name);
      EXPECT_LE(piece.Stitches, c.design.BedNeedles) << piece.Name;
      if (piece.Name.rfind("neckband", 0) == 0 || piece.Name.rfind("collar", 0) == 0)
        stitches += piece.Stitches;
    }
    EXPECT_EQ(names, c.names);
    // The pieces share out the stitches of the whole band or collar.
    const NeckStyle neck = c.design.Garment.NeckStyle;
    if (neck == NeckStyle::PlacketNeck) {
      EXPECT_EQ(stitches, Collar(c.design).Stitches);
    } else if (neck != NeckStyle::VNeck) {
      EXPECT_EQ(stitches, CrewBandStitches(c.design));
    }
  }
}

// The knit-along follows a band in pieces as one piece, a part for each.
TEST(FinishingPieces, TheKnitAlongKnitsEachPieceAsAPart) {
  const Session m48u =
      StandardSession(SizeTableOf("M48"), BodyStyle::DroppedShoulder, NeckStyle::UNeck, 6, 10);
  const KnitGarment garment = PlanKnitAlong(OnBed(m48u, 160));
  const KnitPiece& band = garment.Pieces.back();
  EXPECT_EQ(band.Name, "neckband");
  std::vector<std::string> parts;
  for (const KnitPart& part : band.Parts) parts.push_back(part.Name);
  EXPECT_EQ(parts, (std::vector<std::string>{"back neck", "front neck, first half",
                                             "front neck, second half"}));
  EXPECT_EQ(band.Note, "");  // each part fits the bed
}

// Knitted in pieces, the band covers each neck edge once while both shoulders
// are open; the shoulders are joined after it, and its ends where they meet.
TEST(FinishingPieces, APlanOfABandInPiecesJoinsTheShouldersAfterIt) {
  const Session m48u =
      StandardSession(SizeTableOf("M48"), BodyStyle::DroppedShoulder, NeckStyle::UNeck, 6, 10);
  for (const int bed : {200, 160}) {
    SCOPED_TRACE(bed);
    const KnittingPlan plan = PlanKnitting(OnBed(m48u, bed));
    EXPECT_TRUE(CheckPlan(plan).empty());
    ASSERT_EQ(plan.Finishing.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(plan.Finishing[i].Covered) << i;
    EXPECT_EQ(plan.Finishing[3].Seam, PlanSeam::LeftShoulder);
    EXPECT_EQ(plan.Finishing[4].Seam, PlanSeam::RightShoulder);
    EXPECT_EQ(plan.Finishing[5].Seam, PlanSeam::BandEnds);
  }
}

}  // namespace
}  // namespace purlane
