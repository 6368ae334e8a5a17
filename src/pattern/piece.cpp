/*
 * Maps a garment piece to a string literal, which callers needn't free.
 */
#include "pattern/piece.h"

namespace purlane {

const char* PieceName(Piece piece) {
  switch (piece) {
    case Piece::Back: return "Back";
    case Piece::Front: return "Front";
    case Piece::Sleeve: return "Sleeve";
    case Piece::Finishing: return "Finishing";
  }
  // Reached only by a value outside the enumerators; still non-null.
  return "";
}

}  // namespace purlane
