#pragma once
// The whole garment as the knitter follows it at the machine: every piece in
// the document's order (the sleeve twice), each in parts between the resets
// of the row counter, and a place in it that moves a row at a time. What a
// row asks for must be confirmed before the place passes it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/design.h"
#include "plan/finishing_pieces.h"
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
  std::string Name;  // "back", "sleeve 1 of 2", "neckband"; no two alike
  std::vector<KnitPart> Parts;
  // The document's note when the piece is wider than the bed, else empty.
  std::string Note;
};

struct KnitGarment {
  std::vector<KnitPiece> Pieces;
  // Of the pieces' names and every row's needles and steps, not of their
  // words: mending a sentence keeps the knitters' places.
  std::uint64_t Fingerprint = 0;
};

// FNV-1a, 64 bits: enough to tell one garment's plan or name from another's.
class Fnv1a {
 public:
  void Add(std::string_view text) {
    for (const char c : text) Byte(static_cast<unsigned char>(c));
  }
  void Byte(unsigned char c) {
    hash_ ^= c;
    hash_ *= 0x100000001b3ULL;
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

KnitGarment PlanKnitAlong(const Design& design);
// The finishing pieces as the knit-along takes them: the pieces of a band
// knitted in pieces are the parts of one, each on its own needles.
std::vector<KnitPiece> FinishingKnitPieces(const Design& design,
                                           const std::vector<FinishingPiecePlan>& finishings);
std::uint64_t FingerprintOf(const std::vector<KnitPiece>& pieces);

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
// Every piece done: the garment is finished.
bool GarmentDone(const KnitGarment& garment, const KnitProgress& progress);
// The first piece after `piece` (going round) that is not done, or -1.
int NextPieceToDo(const KnitGarment& garment, const KnitProgress& progress, int piece);

// What a key did, for the message line.
enum class KnitMove : std::uint8_t {
  Confirmed,     // the row's steps are done; the next Space knits it
  Knitted,       // one row on
  NextPart,      // the part's last row done: the next part begins
  PieceDone,     // nothing more to knit on this piece
  Back,          // one row back
  AtStart,       // nothing to go back to
  Jumped,        // to the row asked for
  NotInPart,     // the row asked for is in neither this part nor one after it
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
// A row whose steps were passed over unconfirmed.
struct PassedRow {
  int Part = 0;
  int Row = 0;
};
// The row counter reads `row`: that row of this part, else of the first part
// after it that has it. The rows before it are taken as knitted; `passed`
// gets those whose steps were not confirmed.
KnitMove JumpTo(const KnitPiece& piece, KnitPlace& place, int row, std::vector<PassedRow>& passed);
// PgDn and PgUp: the next or the previous row where something happens.
KnitMove NextAction(const KnitPiece& piece, KnitPlace& place);
KnitMove PreviousAction(const KnitPiece& piece, KnitPlace& place);

bool PieceDone(const KnitPiece& piece, const KnitPlace& place);
// On the last row of its part: nothing is knitted on it, the next part (or
// piece) starts from there with the carriage where that says.
bool PartEnds(const KnitPiece& piece, const KnitPlace& place);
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
