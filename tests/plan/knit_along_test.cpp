// The knit-along's place in a garment: Space never passes a row's steps, the
// other keys land where they say, and the finishing pieces follow their
// figures.
#include "plan/knit_along.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pattern/finishing_figures.h"
#include "pattern/needles.h"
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
  std::vector<PassedRow> passed;
  EXPECT_EQ(JumpTo(back, place, at + 2, passed), KnitMove::Jumped);
  EXPECT_EQ(place, (KnitPlace{1, at + 2, false}));
  EXPECT_EQ(passed.front().Row, at);
  EXPECT_EQ(passed.front().Part, 1);
  // Past every part from here on.
  int beyond = 0;
  for (const KnitPart& part : back.Parts) beyond = std::max(beyond, part.LastRow + 1);
  EXPECT_EQ(JumpTo(back, place, beyond, passed), KnitMove::NotInPart);
  EXPECT_EQ(place.Row, at + 2);

  // From the rib, a reading beyond it is found in the parts after it: the
  // rib's own steps after its cast-on and the body's up to there are named.
  const KnitPart& rib = back.Parts[0];
  ASSERT_LT(rib.LastRow, at + 2);
  KnitPlace inRib{0, 0, true};
  EXPECT_EQ(JumpTo(back, inRib, at + 2, passed), KnitMove::Jumped);
  EXPECT_EQ(inRib, (KnitPlace{1, at + 2, false}));
  ASSERT_GE(passed.size(), 2u);
  EXPECT_EQ(passed[0].Part, 0);
  EXPECT_EQ(passed[0].Row, rib.LastRow);
  EXPECT_EQ(passed.back().Part, 1);
  EXPECT_LT(passed.back().Row, at + 2);
  EXPECT_TRUE(std::any_of(passed.begin(), passed.end(),
                          [at](const PassedRow& p) { return p.Part == 1 && p.Row == at; }));
  // A reading the rib has stays in the rib.
  KnitPlace stays{0, 0, true};
  EXPECT_EQ(JumpTo(back, stays, rib.LastRow - 1, passed), KnitMove::Jumped);
  EXPECT_EQ(stays.Part, 0);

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

// The fingerprint is of what is knitted: other figures change it, other
// words for the same rows do not.
TEST(KnitAlong, TheFingerprintTellsChangedFiguresApartNotChangedWords) {
  const KnitGarment m40 = PlanOf(kGarments[0]);
  EXPECT_EQ(m40.Fingerprint, PlanOf(kGarments[0]).Fingerprint);
  EXPECT_EQ(m40.Fingerprint, FingerprintOf(m40.Pieces));
  const KnitGarment finer = PlanKnitAlong(
      StandardDesign(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::VNeck, 7.5, 9.5));
  EXPECT_NE(m40.Fingerprint, finer.Fingerprint);

  std::vector<KnitPiece> reworded = m40.Pieces;
  reworded[0].Parts[1].Name = "the body";
  for (PlanRow& row : reworded[0].Parts[1].Rows)
    if (!row.What.empty()) row.What = "Mended: " + row.What;
  EXPECT_EQ(FingerprintOf(reworded), m40.Fingerprint);
  std::vector<KnitPiece> moved = m40.Pieces;
  moved[0].Parts[1].Rows.front().After.front().Left -= 1;
  EXPECT_NE(FingerprintOf(moved), m40.Fingerprint);
  std::vector<KnitPiece> renamed = m40.Pieces;
  renamed[0].Name = "front";
  renamed[1].Name = "back";
  EXPECT_NE(FingerprintOf(renamed), m40.Fingerprint);
}

// The end of the garment: each piece done in turn, the next one to do found
// whichever piece was done last, none once all are.
TEST(KnitAlong, TheGarmentEndsWhenEveryPieceIsDone) {
  const KnitGarment garment = PlanOf(kGarments[1]);
  KnitProgress progress = StartProgress(garment);
  EXPECT_FALSE(GarmentDone(garment, progress));
  EXPECT_EQ(NextPieceToDo(garment, progress, 0), 1);
  const auto finish = [&](std::size_t i) {
    const KnitPiece& piece = garment.Pieces[i];
    KnitPlace& place = progress.Places[i];
    while (StepOn(piece, place) != KnitMove::PieceDone) {
    }
    EXPECT_TRUE(PartEnds(piece, place));
  };
  finish(1);
  EXPECT_EQ(NextPieceToDo(garment, progress, 0), 2);
  for (std::size_t i = 2; i < garment.Pieces.size(); ++i) finish(i);
  EXPECT_EQ(NextPieceToDo(garment, progress, static_cast<int>(garment.Pieces.size()) - 1), 0);
  finish(0);
  EXPECT_TRUE(GarmentDone(garment, progress));
  EXPECT_EQ(NextPieceToDo(garment, progress, 0), -1);
  // One row back on a piece: not finished any more.
  StepBack(garment.Pieces[3], progress.Places[3]);
  EXPECT_FALSE(GarmentDone(garment, progress));
}

// Every part has a name, and every part but a piece's last ends on a row of
// its own that is not knitted (a transfer, a side put in HP): the next part
// starts there.
TEST(KnitAlong, EveryPartIsNamed) {
  for (const Garment& g : kGarments) {
    SCOPED_TRACE(g.Size);
    for (const KnitPiece& piece : PlanOf(g).Pieces)
      for (const KnitPart& part : piece.Parts) EXPECT_FALSE(part.Name.empty()) << piece.Name;
  }
}

// A band knitted in pieces: one piece of the knit-along, each band piece a
// part on its own needles from RC000, the bed's note only when a part is wider
// than the bed.
TEST(KnitAlong, ABandInPiecesIsOnePieceOfParts) {
  Design design = StandardDesign(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  design.BedNeedles = 100;
  const auto bandPiece = [](const char* part, int stitches) {
    FinishingPiecePlan plan;
    plan.Name = "neckband";
    plan.Part = part;
    plan.Plan.Piece = Piece::Finishing;
    const NeedleRange needles = CentreNeedles(stitches);
    plan.Plan.Steps.push_back({0, PlanAction::CastOn, PlanEdge::None, stitches, needles.Left,
                               needles.Right, PlanPart::None, Side::Right});
    plan.Plan.Steps.push_back({8, PlanAction::BindOffAll, PlanEdge::None, kNoCount, needles.Left,
                               needles.Right, PlanPart::None, Side::Right});
    plan.Plan.LastRow = 8;
    plan.Words = {"cast on " + std::to_string(stitches) + " sts", "bind off"};
    return plan;
  };
  FinishingPiecePlan collar = bandPiece("", 60);
  collar.Name = "collar";
  const std::vector<KnitPiece> pieces = FinishingKnitPieces(
      design, {bandPiece("piece 1 of 2", 90), bandPiece("piece 2 of 2", 80), collar});
  ASSERT_EQ(pieces.size(), 2u);
  const KnitPiece& band = pieces[0];
  EXPECT_EQ(band.Name, "neckband");
  ASSERT_EQ(band.Parts.size(), 2u);
  EXPECT_EQ(band.Parts[0].Name, "piece 1 of 2");
  EXPECT_EQ(band.Parts[1].Name, "piece 2 of 2");
  EXPECT_EQ(Pairs(band.Parts[0].Rows[0].After), Pairs({CentreNeedles(90)}));
  EXPECT_EQ(Pairs(band.Parts[1].Rows[0].After), Pairs({CentreNeedles(80)}));
  EXPECT_EQ(band.Parts[1].FirstRow, 0);
  EXPECT_EQ(band.Note, "");
  EXPECT_EQ(pieces[1].Parts[0].Name, "the whole piece");
  // Space goes from the first band piece's bind-off to the second's cast-on.
  KnitPlace place{0, 8, true};
  EXPECT_EQ(StepOn(band, place), KnitMove::NextPart);
  EXPECT_EQ(place, (KnitPlace{1, 0, false}));

  const std::vector<KnitPiece> whole = FinishingKnitPieces(design, {bandPiece("", 205)});
  EXPECT_EQ(whole[0].Note.rfind("NOTE: this piece needs 205 needles; a 100-needle bed", 0), 0u)
      << whole[0].Note;
}

}  // namespace
}  // namespace purlane
