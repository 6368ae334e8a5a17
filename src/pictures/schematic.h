#pragma once
// The shape of a garment piece in inches, before anything is drawn: its
// outline as it will be knitted, the lines inside it, and the measurements
// marked on it with their figures.

#include <optional>
#include <string>
#include <vector>

#include "garment/records.h"
#include "pattern/piece.h"
#include "platform/outcome.h"

namespace purlane {

// A point of a piece: X inches right of the centre line, Y inches up from the
// cast-on edge.
struct Inches {
  double X = 0;
  double Y = 0;
};

using Polyline = std::vector<Inches>;

// Where a dimension line stands: beside the piece (below, above, left or
// right of it) or across the inside of it.
enum class DimensionPlace { Below, Above, Left, Right, Inside };

// A measurement marked with a dimension line, arrowheads at both ends and its
// figures: the inches and, when the gauges allow, the stitches or rows.
struct Dimension {
  DimensionPlace Place = DimensionPlace::Below;
  // Along X for Below, Above and Inside; along Y for Left and Right.
  double From = 0;
  double To = 0;
  // Inside: the height of the line. Beside the piece: 0 for the first line
  // out from the piece, 1 for the next.
  double At = 0;
  std::string Figure;  // "15.5 in"
  std::string Count;   // "155 rows", or empty
};

struct Schematic {
  purlane::Piece Piece = purlane::Piece::Back;
  // The right half of the outline, from the centre line at the top to the
  // centre line at the cast-on edge; the left half is its mirror image.
  Polyline RightHalf;
  // Lines across the piece (the top of the ribbing), from -X to +X.
  std::vector<Polyline> Details;
  std::vector<Dimension> Dimensions;
  bool Counted = false;  // the gauges gave stitch and row counts
  double HalfWidth = 0;  // the piece spans -HalfWidth..HalfWidth
  double Height = 0;     // and 0..Height
};

// Whether the piece can be drawn, and if not why (a piece without width or
// length).
Outcome CheckDrawable(Piece piece, const Measurements& sizes, const GarmentInfo& garment);

// The piece worked out from the measurements; the stitch and row counts come
// from a pattern calculation of its own, so nothing given is changed.
Schematic DrawingOf(Piece piece, const Measurements& sizes, const GarmentInfo& garment);

// Inches with two decimals at most: 21, 21.5, 21.25.
std::string InchText(double inches);

}  // namespace purlane
