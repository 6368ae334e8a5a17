#pragma once
// A garment piece as it is drawn, before any pixel: its shape (from
// pattern/shape.h), the lines inside it, and where each measurement marked
// on it stands with its figures.

#include <optional>
#include <string>
#include <vector>

#include "garment/records.h"
#include "garment/units.h"
#include "pattern/numbers.h"
#include "pattern/piece.h"
#include "pattern/session.h"
#include "pattern/shape.h"
#include "platform/outcome.h"

namespace purlane {

// Where a dimension line stands: beside the piece (below, above, left or
// right of it) or across the inside of it.
enum class DimensionPlace { Below, Above, Left, Right, Inside };

// A measurement marked with a dimension line, arrowheads at both ends and its
// figures: the length and, when the gauges allow, the stitches or rows.
struct Dimension {
  DimensionPlace Place = DimensionPlace::Below;
  // Along X for Below, Above and Inside; along Y for Left and Right.
  double From = 0;
  double To = 0;
  // Inside: the height of the line. Beside the piece: 0 for the first line
  // out from the piece, 1 for the next.
  double At = 0;
  double Length = 0;   // in inches, whatever the figure's unit
  std::string Figure;  // "15.5 in", or "39.4 cm"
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
  bool Counted = false;  // the figures have stitch and row counts
  std::string Note;      // why they have none
  double HalfWidth = 0;  // the piece spans -HalfWidth..HalfWidth
  double Height = 0;     // and 0..Height
  // What the figures are in. The shape is in inches whatever it is, so a
  // drawing at another scale (a full-size one) takes its lengths from the
  // dimensions and writes them in this unit.
  LengthUnit Unit = LengthUnit::Inch;
};

// What the pictures of a garment are drawn from, made once for all its
// pieces: the piece as its instructions knit it, with their stitch and row
// counts; or, for a garment without instructions (gauges not set, or one that
// cannot be knitted), its measurements alone, with lengths only.
struct PictureSource {
  GarmentInfo Garment;
  Measurements Sizes;
  GarmentShape Shape;
};
PictureSource PictureOf(const Design& design);
PictureSource UnknittablePicture(const GarmentInfo& garment, const Measurements& sizes);
// The design's when there is one, else the measurements'.
PictureSource PictureOf(const OutcomeOf<Design>& design, const GarmentInfo& garment,
                        const Measurements& sizes);
PictureSource PictureOf(const Session& session);

// Whether the piece can be drawn, and if not why (a piece without width or
// length).
Outcome CheckDrawable(Piece piece, const PictureSource& source);

// The piece's drawing, the figures' lengths in `unit`.
Schematic DrawingOf(Piece piece, const PictureSource& source, LengthUnit unit = LengthUnit::Inch);

}  // namespace purlane
