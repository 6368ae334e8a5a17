#include "plan/knit_along.h"

#include <algorithm>

#include "pattern/knitting_words.h"
#include "pattern/needles.h"
#include "plan/finishing_pieces.h"

namespace purlane {
namespace {

// The parts of a piece split where the row counter is reset; rows of the same
// reading within a part are one.
std::vector<KnitPart> Parts(const std::vector<PlanRow>& rows) {
  std::vector<KnitPart> parts(1);
  for (const PlanRow& row : rows) {
    if (row.Reset) {
      KnitPart next;
      next.FirstRow = next.LastRow = row.Row;
      next.Start = {row.Row, row.Carriage};
      next.Work = row.After;
      next.Held = row.HeldAfter;
      parts.push_back(std::move(next));
      continue;
    }
    KnitPart& part = parts.back();
    if (!part.Rows.empty() && part.Rows.back().Row == row.Row) {
      PlanRow& same = part.Rows.back();
      same.What += (same.What.empty() || row.What.empty() ? "" : " ") + row.What;
      same.After = row.After;
      same.HeldAfter = row.HeldAfter;
      same.RibRows = std::max(same.RibRows, row.RibRows);
      same.Steps.insert(same.Steps.end(), row.Steps.begin(), row.Steps.end());
    } else {
      part.Rows.push_back(row);
    }
    part.LastRow = std::max(part.LastRow, row.Row);
  }
  // A plan that begins with its reset has nothing before it.
  if (parts.size() > 1 && parts.front().Rows.empty()) parts.erase(parts.begin());
  return parts;
}

// What each part of a body piece or sleeve is called: the rib before the
// first reset, the other side after a reset to a later row.
void NameParts(KnitPiece& piece, const char* firstSide, const char* otherSide) {
  // A body piece has three parts, so i = 1 meets i + 2 == 3 and takes firstSide, and the part
  // after it starts at the neck row and takes otherSide. A sleeve has two, so its second part
  // falls through to "to the top".
  for (std::size_t i = 0; i < piece.Parts.size(); ++i) {
    KnitPart& part = piece.Parts[i];
    if (i == 0 && piece.Parts.size() > 1) {
      part.Name = "cast on and rib";
    } else if (part.FirstRow > 0) {
      part.Name = otherSide;
    } else {
      part.Name = i + 2 == piece.Parts.size() ? firstSide : "to the top";
    }
  }
}

KnitPiece BodyPiece(std::string name, const PiecePlan& plan, const char* firstSide,
                    const char* otherSide) {
  KnitPiece piece{std::move(name), Parts(PlanRows(plan)), {}};
  NameParts(piece, firstSide, otherSide);
  return piece;
}

// What is knitted, not how it is worded.
class Fingerprint {
 public:
  void Add(std::string_view text) {
    hash_.Add(text);
    hash_.Byte(0);
  }
  void Add(int number) { Add(std::to_string(number)); }
  void Add(const std::vector<NeedleRange>& blocks) {
    for (const NeedleRange& b : blocks) {
      Add(b.Left);
      Add(b.Right);
    }
    hash_.Byte(1);
  }
  void Add(const PlanStep& step) {
    for (const int field :
         {step.Row, static_cast<int>(step.Action), static_cast<int>(step.Edge), step.Count,
          step.Left, step.Right, static_cast<int>(step.Part), static_cast<int>(step.Carriage)})
      Add(field);
  }
  std::uint64_t Value() const { return hash_.Value(); }

 private:
  Fnv1a hash_;
};

}  // namespace

std::uint64_t FingerprintOf(const std::vector<KnitPiece>& pieces) {
  Fingerprint f;
  for (const KnitPiece& piece : pieces) {
    f.Add(piece.Name);
    for (const KnitPart& part : piece.Parts) {
      f.Add(part.FirstRow);
      f.Add(part.LastRow);
      f.Add(static_cast<int>(part.Start.On(part.FirstRow)));
      f.Add(part.Work);
      f.Add(part.Held);
      for (const PlanRow& row : part.Rows) {
        f.Add(row.Row);
        f.Add(row.Before);
        f.Add(row.After);
        f.Add(row.HeldBefore);
        f.Add(row.HeldAfter);
        for (const PlanStep& step : row.Steps) f.Add(step);
      }
    }
  }
  return f.Value();
}

namespace {

// The widest the piece is on the bed, in WP and HP together.
int WidestRow(const KnitPiece& piece) {
  int widest = 0;
  for (const KnitPart& part : piece.Parts)
    for (const PlanRow& row : part.Rows)
      for (const auto* blocks : {&row.Before, &row.After}) {
        int needles = 0;
        for (const NeedleRange& b : *blocks) needles += NeedleCount(b.Left, b.Right);
        widest = std::max(widest, needles);
      }
  return widest;
}

}  // namespace

std::vector<KnitPiece> FinishingKnitPieces(const Design& design,
                                           const std::vector<FinishingPiecePlan>& finishings) {
  std::vector<KnitPiece> pieces;
  bool inPieces = false;  // the last piece is a band in pieces
  for (const FinishingPiecePlan& finishing : finishings) {
    std::vector<KnitPart> parts = Parts(PlanRows(finishing.Plan, &finishing.Words));
    const bool goesOn = inPieces && !finishing.Part.empty() && pieces.back().Name == finishing.Name;
    inPieces = !finishing.Part.empty();
    if (!goesOn) pieces.push_back({finishing.Name, {}, {}});
    for (KnitPart& part : parts) {
      part.Name = finishing.Part.empty() ? "the whole piece" : finishing.Part;
      pieces.back().Parts.push_back(std::move(part));
    }
  }
  for (KnitPiece& piece : pieces) piece.Note = BedNotice(design, WidestRow(piece));
  return pieces;
}

namespace {

// There is no bounds check here; place.Part must already be in the range that Fits tests.
const KnitPart& PartOf(const KnitPiece& piece, const KnitPlace& place) {
  return piece.Parts[static_cast<std::size_t>(place.Part)];
}

// The first row of a part where something happens, or its first row.
int FirstActionRow(const KnitPart& part) {
  for (const PlanRow& row : part.Rows)
    if (!row.What.empty()) return row.Row;
  return part.FirstRow;
}

}  // namespace

KnitGarment PlanKnitAlong(const Design& design) {
  const KnittingPlan plan = PlanKnitting(design);
  KnitGarment garment;
  garment.Pieces.push_back(BodyPiece("back", plan.Back, "to the neck, then the right side",
                                     "left side, reversing all directions"));
  garment.Pieces.push_back(BodyPiece("front", plan.Front, "to the neck, then the right front",
                                     "left front, reversing all directions"));
  for (const char* name : {"sleeve 1 of 2", "sleeve 2 of 2"})
    garment.Pieces.push_back(BodyPiece(name, plan.Sleeve, "to the top", "to the top"));
  // The body's and the sleeves' widest rows, as the document counts them.
  const std::string body = BedNotice(design, BodyNeedles(design.Figures));
  const std::string sleeve = BedNotice(design, SleeveNeedles(design.Figures));
  for (std::size_t i = 0; i < garment.Pieces.size(); ++i)
    garment.Pieces[i].Note = i < 2 ? body : sleeve;
  for (KnitPiece& piece : FinishingKnitPieces(design, PlanFinishingPieces(design)))
    garment.Pieces.push_back(std::move(piece));
  garment.Fingerprint = FingerprintOf(garment.Pieces);
  return garment;
}

KnitProgress StartProgress(const KnitGarment& garment) {
  KnitProgress progress;
  for (const KnitPiece& piece : garment.Pieces)
    progress.Places.push_back({0, piece.Parts.front().FirstRow, false});
  return progress;
}

bool Fits(const KnitGarment& garment, const KnitProgress& progress) {
  // The size is compared first because the loop indexes Places by piece, and the part is checked
  // before PartOf uses it. A confirmed row without steps is refused too, as StepOn never leaves
  // one.
  if (progress.Places.size() != garment.Pieces.size()) return false;
  if (progress.Piece < 0 || progress.Piece >= static_cast<int>(garment.Pieces.size())) return false;
  for (std::size_t i = 0; i < garment.Pieces.size(); ++i) {
    const KnitPiece& piece = garment.Pieces[i];
    const KnitPlace& place = progress.Places[i];
    if (place.Part < 0 || place.Part >= static_cast<int>(piece.Parts.size())) return false;
    const KnitPart& part = PartOf(piece, place);
    if (place.Row < part.FirstRow || place.Row > part.LastRow) return false;
    if (place.Confirmed && !Acts(part, place.Row)) return false;
  }
  return true;
}

// Parts has merged rows of one reading, so the first match settles the answer. The pointer is into
// part.Rows and lasts only as long as that vector is unchanged.
const PlanRow* ActionRow(const KnitPart& part, int row) {
  for (const PlanRow& r : part.Rows)
    if (r.Row == row) return r.What.empty() ? nullptr : &r;
  return nullptr;
}

bool Acts(const KnitPart& part, int row) { return ActionRow(part, row) != nullptr; }

// A row with steps takes two calls. With steps only on row 2, a place at row 1 goes to row 2, then
// is confirmed there, then goes to row 3.
KnitMove StepOn(const KnitPiece& piece, KnitPlace& place) {
  const KnitPart& part = PartOf(piece, place);
  if (Acts(part, place.Row) && !place.Confirmed) {
    place.Confirmed = true;
    return KnitMove::Confirmed;
  }
  if (place.Row < part.LastRow) {
    place = {place.Part, place.Row + 1, false};
    return KnitMove::Knitted;
  }
  if (place.Part + 1 < static_cast<int>(piece.Parts.size())) {
    // The counter was reset between parts, so the row comes from the next part rather than from
    // adding one.
    place = {place.Part + 1, piece.Parts[static_cast<std::size_t>(place.Part + 1)].FirstRow, false};
    return KnitMove::NextPart;
  }
  return KnitMove::PieceDone;
}

// Going back from a confirmed row 5 lands on row 4, not on row 5 unconfirmed. Only on the piece's
// very first row, with nowhere lower to go, is the confirmation itself what gets undone.
KnitMove StepBack(const KnitPiece& piece, KnitPlace& place) {
  const KnitPart& part = PartOf(piece, place);
  if (place.Row > part.FirstRow) {
    place = {place.Part, place.Row - 1, Acts(part, place.Row - 1)};
    return KnitMove::Back;
  }
  if (place.Part > 0) {
    const KnitPart& before = piece.Parts[static_cast<std::size_t>(place.Part - 1)];
    place = {place.Part - 1, before.LastRow, Acts(before, before.LastRow)};
    return KnitMove::Back;
  }
  if (place.Confirmed) {
    place.Confirmed = false;
    return KnitMove::Back;
  }
  return KnitMove::AtStart;
}

KnitMove JumpTo(const KnitPiece& piece, KnitPlace& place, int row, std::vector<PassedRow>& passed) {
  passed.clear();
  std::size_t to = static_cast<std::size_t>(place.Part);
  while (to < piece.Parts.size() &&
         (row < piece.Parts[to].FirstRow || row > piece.Parts[to].LastRow))
    ++to;
  if (to == piece.Parts.size()) return KnitMove::NotInPart;
  for (std::size_t p = static_cast<std::size_t>(place.Part); p <= to; ++p) {
    for (const PlanRow& r : piece.Parts[p].Rows) {
      if (r.What.empty() || (p == to && r.Row >= row)) continue;
      if (p == static_cast<std::size_t>(place.Part) &&
          (r.Row < place.Row || (r.Row == place.Row && place.Confirmed)))
        continue;
      passed.push_back({static_cast<int>(p), r.Row});
    }
  }
  place = {static_cast<int>(to), row, false};
  return KnitMove::Jumped;
}

KnitMove NextAction(const KnitPiece& piece, KnitPlace& place) {
  const KnitPart& part = PartOf(piece, place);
  if (Acts(part, place.Row) && !place.Confirmed) return KnitMove::ConfirmFirst;
  if (const PlanRow* next = NextActionRow(part, place)) {
    place = {place.Part, next->Row, false};
    return KnitMove::Jumped;
  }
  if (place.Part + 1 < static_cast<int>(piece.Parts.size())) {
    place = {place.Part + 1, FirstActionRow(piece.Parts[static_cast<std::size_t>(place.Part + 1)]),
             false};
    return KnitMove::NextPart;
  }
  return KnitMove::NoFurther;
}

KnitMove PreviousAction(const KnitPiece& piece, KnitPlace& place) {
  const KnitPart& part = PartOf(piece, place);
  for (auto r = part.Rows.rbegin(); r != part.Rows.rend(); ++r) {
    if (r->What.empty() || r->Row >= place.Row) continue;
    place = {place.Part, r->Row, false};
    return KnitMove::Jumped;
  }
  // With no earlier action in the part, its first row is a stop of its own before the move crosses
  // into the part before.
  if (place.Row > part.FirstRow || place.Confirmed) {
    place = {place.Part, part.FirstRow, false};
    return KnitMove::Jumped;
  }
  if (place.Part == 0) return KnitMove::AtStart;
  const KnitPart& before = piece.Parts[static_cast<std::size_t>(place.Part - 1)];
  int last = before.FirstRow;
  for (const PlanRow& r : before.Rows)
    if (!r.What.empty()) last = r.Row;
  place = {place.Part - 1, last, false};
  return KnitMove::Jumped;
}

bool PieceDone(const KnitPiece& piece, const KnitPlace& place) {
  const KnitPart& part = PartOf(piece, place);
  return place.Part + 1 == static_cast<int>(piece.Parts.size()) && place.Row == part.LastRow &&
         (place.Confirmed || !Acts(part, place.Row));
}

bool PartEnds(const KnitPiece& piece, const KnitPlace& place) {
  return place.Row == PartOf(piece, place).LastRow;
}

bool GarmentDone(const KnitGarment& garment, const KnitProgress& progress) {
  for (std::size_t i = 0; i < garment.Pieces.size(); ++i)
    if (!PieceDone(garment.Pieces[i], progress.Places[i])) return false;
  return true;
}

int NextPieceToDo(const KnitGarment& garment, const KnitProgress& progress, int piece) {
  const int pieces = static_cast<int>(garment.Pieces.size());
  for (int step = 1; step <= pieces; ++step) {
    const auto i = static_cast<std::size_t>((piece + step) % pieces);
    if (!PieceDone(garment.Pieces[i], progress.Places[i])) return static_cast<int>(i);
  }
  return -1;
}

// Counts differences of readings, so a side that starts at row 120 and stands at 130 adds 10, not
// 130. Confirming a row adds nothing.
int RowsKnitted(const KnitPiece& piece, const KnitPlace& place) {
  int rows = 0;
  for (int i = 0; i < place.Part; ++i) {
    const KnitPart& part = piece.Parts[static_cast<std::size_t>(i)];
    rows += part.LastRow - part.FirstRow;
  }
  return rows + place.Row - PartOf(piece, place).FirstRow;
}

int RowsKnitted(const KnitGarment& garment, const KnitProgress& progress) {
  int rows = 0;
  for (std::size_t i = 0; i < garment.Pieces.size(); ++i)
    rows += RowsKnitted(garment.Pieces[i], progress.Places[i]);
  return rows;
}

// The last row at or below the place decides, and the break needs the rows in ascending order. A
// row without words has nothing to confirm, so its needles count as changed on arrival.
BedAt NeedlesAt(const KnitPart& part, const KnitPlace& place) {
  BedAt bed{part.Work, part.Held};
  for (const PlanRow& r : part.Rows) {
    if (r.Row > place.Row) break;
    const bool after = r.Row < place.Row || place.Confirmed || r.What.empty();
    bed = after ? BedAt{r.After, r.HeldAfter} : BedAt{r.Before, r.HeldBefore};
  }
  return bed;
}

const PlanRow* NextActionRow(const KnitPart& part, const KnitPlace& place) {
  for (const PlanRow& r : part.Rows)
    if (r.Row > place.Row && !r.What.empty()) return &r;
  return nullptr;
}

std::string PlaceLine(const KnitPiece& piece, const KnitPlace& place) {
  const KnitPart& part = PartOf(piece, place);
  const PlanRow* row = ActionRow(part, place.Row);
  // Marked confirmed whenever the row has steps, so the line gives the needles those steps leave,
  // whatever the knitter has confirmed so far.
  const KnitPlace after{place.Part, place.Row, row != nullptr};
  return KnitRowCount(place.Row) + " carriage " + SideName(part.Start.On(place.Row)) + ": " +
         (row != nullptr ? row->What : std::string("K one row.")) +
         " In work: " + InWorkText(NeedlesAt(part, after).Work) + ".";
}

}  // namespace purlane
