#pragma once
// The whole garment as the knitter follows it at the machine: every piece in
// the document's order (the sleeve twice), each in parts between the resets
// of the row counter, and a place in it that moves a row at a time. What a
// row asks for must be confirmed before the place passes it.

#include <cstdint>
#include <string>
#include <vector>

#include "pattern/design.h"
#include "plan/plan_table.h"

namespace purlane {

// The rows of one part on which the plan has steps, in order.
struct KnitPart {
  std::string Name;  // "rib", "left side, reversing all directions"
  int FirstRow = 0;
  int LastRow = 0;
  Carriage Start = kPieceStart;
  std::vector<NeedleRange> Work;  // before its first step
  std::vector<NeedleRange> Held;
  std::vector<PlanRow> Rows;
};

struct KnitPiece {
  std::string Name;  // "back", "sleeve 1 of 2", "neckband"
  std::vector<KnitPart> Parts;
};

struct KnitGarment {
  std::vector<KnitPiece> Pieces;
  // Of every row's needles and words: a garment whose plan changed has another.
  std::uint64_t Fingerprint = 0;
};

KnitGarment PlanKnitAlong(const Design& design);

// Where the knitter is in one piece: the row counter's reading in a part, and
// whether the steps of that row are done.
struct KnitPlace {
  int Part = 0;
  int Row = 0;
  bool Confirmed = false;
  friend bool operator==(const KnitPlace&, const KnitPlace&) = default;
};

struct KnitProgress {
  int Piece = 0;
  std::vector<KnitPlace> Places;  // one for each piece
  bool Bell = true;
};

// The start of every piece.
KnitProgress StartProgress(const KnitGarment& garment);
// True when the progress fits the garment: pieces, parts and rows in range.
bool Fits(const KnitGarment& garment, const KnitProgress& progress);

// What a key did, for the message line.
enum class KnitMove : std::uint8_t {
  Confirmed,     // the row's steps are done; the next Space knits it
  Knitted,       // one row on
  NextPart,      // the part's last row done: the next part begins
  PieceDone,     // nothing more to knit on this piece
  Back,          // one row back
  AtStart,       // nothing to go back to
  Jumped,        // to the row asked for
  NotInPart,     // the row asked for is not in this part
  ConfirmFirst,  // the steps of this row come first
  NoFurther,     // no row where something happens beyond this one
};

// The plan's steps on the place's row, or nothing.
const PlanRow* ActionRow(const KnitPart& part, int row);
bool Acts(const KnitPart& part, int row);

// Space: confirms the row's steps, else knits the row.
KnitMove StepOn(const KnitPiece& piece, KnitPlace& place);
// Backspace: the row counter one less, that row's steps done.
KnitMove StepBack(const KnitPiece& piece, KnitPlace& place);
// The row counter reads `row`: the rows below it in this part are taken as
// knitted. `passed` gets the rows whose steps were not confirmed.
KnitMove JumpTo(const KnitPiece& piece, KnitPlace& place, int row, std::vector<int>& passed);
// PgDn and PgUp: the next or the previous row where something happens.
KnitMove NextAction(const KnitPiece& piece, KnitPlace& place);
KnitMove PreviousAction(const KnitPiece& piece, KnitPlace& place);

bool PieceDone(const KnitPiece& piece, const KnitPlace& place);
// Rows knitted on a piece up to its place, and on the whole garment.
int RowsKnitted(const KnitPiece& piece, const KnitPlace& place);
int RowsKnitted(const KnitGarment& garment, const KnitProgress& progress);

// The needles in WP and in HP at the place: before the row's steps, or after
// them once they are confirmed.
struct BedAt {
  std::vector<NeedleRange> Work;
  std::vector<NeedleRange> Held;
};
BedAt NeedlesAt(const KnitPart& part, const KnitPlace& place);

// The next row after the place where something happens, in its part; null
// when none is left.
const PlanRow* NextActionRow(const KnitPart& part, const KnitPlace& place);

// The place as one line: "RC046 carriage left: Dec 1 st at both edges. In
// work: n[-40..40], 81 sts."
std::string PlaceLine(const KnitPiece& piece, const KnitPlace& place);

}  // namespace purlane
