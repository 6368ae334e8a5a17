#pragma once
// What the knit-along's keys do, whichever way it is shown: each key moves
// the place and says what happened, and the screen or the plain lines show it.

#include <array>
#include <cstdint>
#include <string>

#include "app/knit_along.h"
#include "garment/text.h"
#include "platform/console.h"

namespace purlane {

enum class KnitKey : std::uint8_t {
  Row,
  Enter,
  Back,
  Digit,
  NextAction,
  PreviousAction,
  NextPiece,
  Help,
  Bell,
  Leave,
  Other
};
KnitKey KeyOf(const Keystroke& key);

// What one key did.
struct KnitStep {
  bool Leaves = false;
  bool Rings = false;     // a row where something is to be done was reached
  bool Beeps = false;     // the key was refused
  bool Moved = false;     // the place or the piece changed
  bool NewPart = false;   // another part or piece begins
  bool NewPiece = false;  // another piece
  bool Finished = false;  // the garment was finished with this key
  std::string Message;
};

class KnitAlong {
 public:
  explicit KnitAlong(KnitAlongSession& session) : s_(session) {}

  const KnitPiece& Piece() const { return s_.Garment.Pieces[Index()]; }
  const KnitPlace& Place() const { return s_.Progress.Places[Index()]; }
  const KnitPart& Part() const { return Piece().Parts[static_cast<std::size_t>(Place().Part)]; }
  const std::string& Typed() const { return typed_; }
  const std::string& SaveTrouble() const { return saveTrouble_; }
  bool Bell() const { return s_.Progress.Bell; }
  int PieceNumber() const { return s_.Progress.Piece + 1; }
  int Pieces() const { return static_cast<int>(s_.Garment.Pieces.size()); }
  int RowsOnPiece() const { return RowsKnitted(Piece(), Place()); }
  int RowsInAll() const { return RowsKnitted(s_.Garment, s_.Progress); }
  bool Finished() const { return GarmentDone(s_.Garment, s_.Progress); }
  // On a row whose steps are still to do.
  bool Asking() const { return Acts(Part(), Place().Row) && !Place().Confirmed; }

  KnitStep Take(KnitKey key, unsigned char character);

  // Replaces the file whole; a failure is kept as SaveTrouble, with the
  // place to note, until a save works.
  Outcome Save(Files& files);

  // "back, RC019."
  std::string Where() const;
  // What the next Space does once this row's steps are done: "Space knits
  // RC046", or where it goes on from a part's last row, which is not knitted.
  std::string AfterThisRow() const;
  // The piece's part as a heading: "Back: left side, reversing all
  // directions, from RC262, carriage at left".
  std::string Heading() const;

 private:
  std::size_t Index() const { return static_cast<std::size_t>(s_.Progress.Piece); }
  KnitPlace& Here() { return s_.Progress.Places[Index()]; }
  void Jump(KnitStep& step);
  void Say(KnitMove move, KnitStep& step);
  void ToPiece(int piece, KnitStep& step);

  KnitAlongSession& s_;
  std::string typed_;
  std::string saveTrouble_;
};

// The keys, for F1 on the screen and in --plain.
extern const std::array<const char*, 13> kKnitHelpLines;

}  // namespace purlane
