// The knit-along's place in a garment: Space never passes a row's steps, the
// other keys land where they say, and the finishing pieces follow their
// figures.
#include "plan/knit_along.h"

#include <gtest/gtest.h>

#include "pattern/finishing_figures.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using testing::SizeTableOf;
using testing::StandardDesign;

struct Garment {
  const char* Size;
  BodyStyle Body;
  NeckStyle Neck;
};
constexpr Garment kGarments[] = {
    {"M40", BodyStyle::SetInSleeves, NeckStyle::VNeck},
    {"W12", BodyStyle::DroppedShoulder, NeckStyle::CrewNeck},
    {"C 6", BodyStyle::SetInSleeves, NeckStyle::PlacketNeck},
    {"W16", BodyStyle::SetInSleeves, NeckStyle::UNeck},
};

std::vector<std::pair<int, int>> Pairs(const std::vector<NeedleRange>& blocks) {
  std::vector<std::pair<int, int>> pairs;
  for (const NeedleRange& b : blocks) pairs.emplace_back(b.Left, b.Right);
  return pairs;
}

KnitGarment PlanOf(const Garment& g) {
  return PlanKnitAlong(StandardDesign(SizeTableOf(g.Size), g.Body, g.Neck));
}

// Space alone, from RC000 to the end of every piece: every row of every part
// is visited, each action row's steps are confirmed before its row is left,
// and the rows knitted add up.
TEST(KnitAlong, SpaceVisitsEveryRowAndConfirmsEveryActionRow) {
  for (const Garment& g : kGarments) {
    SCOPED_TRACE(g.Size);
    const KnitGarment garment = PlanOf(g);
    for (const KnitPiece& piece : garment.Pieces) {
      SCOPED_TRACE(piece.Name);
      KnitPlace place{0, piece.Parts.front().FirstRow, false};
      int presses = 0;
      int expectedRows = 0;
      int actionRows = 0;
      for (const KnitPart& part : piece.Parts) {
        expectedRows += part.LastRow - part.FirstRow;
        for (const PlanRow& row : part.Rows) actionRows += row.What.empty() ? 0 : 1;
      }
      KnitMove move = KnitMove::Knitted;
      while ((move = StepOn(piece, place)) != KnitMove::PieceDone) {
        ++presses;
        if (move == KnitMove::Knitted || move == KnitMove::NextPart) {
          ASSERT_FALSE(Acts(piece.Parts[static_cast<std::size_t>(place.Part)], place.Row) &&
                       place.Confirmed);
        }
        ASSERT_LT(presses, 100000);
      }
      EXPECT_TRUE(PieceDone(piece, place));
      // One press a row, one more for each action row, one for each reset.
      EXPECT_EQ(presses, expectedRows + actionRows + static_cast<int>(piece.Parts.size()) - 1);
      EXPECT_EQ(RowsKnitted(piece, place), expectedRows);
    }
  }
}

TEST(KnitAlong, KeysLandWhereTheySay) {
  const KnitGarment garment = PlanOf(kGarments[0]);
  const KnitPiece& back = garment.Pieces[0];
  ASSERT_EQ(back.Name, "back");
  ASSERT_GE(back.Parts.size(), 3u);
  const KnitPart& body = back.Parts[1];
  const PlanRow* firstAction = nullptr;
  for (const PlanRow& row : body.Rows)
    if (!row.What.empty() && row.Row > 10) {
      firstAction = &row;
      break;
    }
  ASSERT_NE(firstAction, nullptr);
  const int at = firstAction->Row;

  // The row counter says so: the rows before it are taken as knitted, and
  // their unconfirmed steps are named.
  KnitPlace place{1, 0, false};
  std::vector<int> passed;
  EXPECT_EQ(JumpTo(back, place, at + 2, passed), KnitMove::Jumped);
  EXPECT_EQ(place, (KnitPlace{1, at + 2, false}));
  EXPECT_EQ(passed.front(), at);
  EXPECT_EQ(JumpTo(back, place, body.LastRow + 1, passed), KnitMove::NotInPart);
  EXPECT_EQ(place.Row, at + 2);

  // Backspace is the row counter one less, with that row's steps done.
  EXPECT_EQ(StepBack(back, place), KnitMove::Back);
  EXPECT_EQ(StepBack(back, place), KnitMove::Back);
  EXPECT_EQ(place, (KnitPlace{1, at, true}));
  // From the first row of a part, to the last of the one before.
  KnitPlace start{1, 0, false};
  EXPECT_EQ(StepBack(back, start), KnitMove::Back);
  EXPECT_EQ(start, (KnitPlace{0, back.Parts[0].LastRow, true}));
  KnitPlace first{0, 0, false};
  EXPECT_EQ(StepBack(back, first), KnitMove::AtStart);

  // PgDn stops on the next action row, and not before this row's steps.
  KnitPlace straight{1, 1, false};
  EXPECT_EQ(NextAction(back, straight), KnitMove::Jumped);
  EXPECT_EQ(straight, (KnitPlace{1, at, false}));
  EXPECT_EQ(NextAction(back, straight), KnitMove::ConfirmFirst);
  EXPECT_EQ(PreviousAction(back, straight), KnitMove::Jumped);
  EXPECT_LT(straight.Row, at);
}

// The bed at a place: before a row's steps until they are confirmed, after
// them from then on and on the rows up to the next.
TEST(KnitAlong, TheNeedlesFollowTheConfirmation) {
  const KnitGarment garment = PlanOf(kGarments[0]);
  const KnitPart& body = garment.Pieces[0].Parts[1];
  for (const PlanRow& row : body.Rows) {
    if (row.What.empty()) continue;
    EXPECT_EQ(Pairs(NeedlesAt(body, {1, row.Row, false}).Work), Pairs(row.Before)) << row.Row;
    EXPECT_EQ(Pairs(NeedlesAt(body, {1, row.Row, true}).Work), Pairs(row.After)) << row.Row;
    EXPECT_EQ(Pairs(NeedlesAt(body, {1, row.Row, true}).Held), Pairs(row.HeldAfter)) << row.Row;
  }
}

TEST(KnitAlong, FinishingPiecesFollowTheirFigures) {
  {
    const Design v = StandardDesign(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::VNeck);
    const KnitGarment garment = PlanKnitAlong(v);
    ASSERT_EQ(garment.Pieces.size(), 6u);
    const VNeckBandFigures bands = VNeckBandStitches(v);
    EXPECT_NE(garment.Pieces[4].Parts[0].Rows[0].What.find("pull out " +
                                                           std::to_string(bands.First) + " sts"),
              std::string::npos);
    EXPECT_NE(garment.Pieces[5].Parts[0].Rows[0].What.find("pull out " +
                                                           std::to_string(bands.Second) + " sts"),
              std::string::npos);
    EXPECT_EQ(garment.Pieces[4].Parts[0].LastRow, 1 + NeckbandRows(v.Garment));
  }
  const Design placket =
      StandardDesign(SizeTableOf("W12"), BodyStyle::SetInSleeves, NeckStyle::PlacketNeck);
  const KnitGarment garment = PlanKnitAlong(placket);
  ASSERT_EQ(garment.Pieces.size(), 7u);
  EXPECT_EQ(garment.Pieces[4].Name, "button band");
  EXPECT_EQ(garment.Pieces[5].Name, "buttonhole band");
  EXPECT_EQ(garment.Pieces[6].Name, "collar");
  const PlacketBandFigures bands = PlacketBands(placket);
  const KnitPart& holes = garment.Pieces[5].Parts[0];
  for (const int row : bands.Buttonholes) {
    const PlanRow* marker = ActionRow(holes, row);
    ASSERT_NE(marker, nullptr) << row;
    EXPECT_NE(marker->What.find("buttonhole"), std::string::npos) << marker->What;
  }
  EXPECT_EQ(holes.LastRow, bands.Rows);
  EXPECT_EQ(garment.Pieces[6].Parts[0].LastRow, Collar(placket).Rows);
}

TEST(KnitAlong, TheFingerprintTellsChangedFiguresApart) {
  const KnitGarment m40 = PlanOf(kGarments[0]);
  EXPECT_EQ(m40.Fingerprint, PlanOf(kGarments[0]).Fingerprint);
  const KnitGarment finer = PlanKnitAlong(
      StandardDesign(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::VNeck, 7.5, 9.5));
  EXPECT_NE(m40.Fingerprint, finer.Fingerprint);
}

}  // namespace
}  // namespace purlane
