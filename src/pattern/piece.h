#pragma once
// The pieces of the garment, each knitted from its own cast-on, and the
// finishing that puts them together.

#include <cstdint>

namespace purlane {

enum class Piece : std::uint8_t { Back, Front, Sleeve, Finishing };

// "Back", "Front", "Sleeve", "Finishing": a picture's title, a check's finding.
const char* PieceName(Piece piece);

}  // namespace purlane
