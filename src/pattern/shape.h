#pragma once
// The garment's pieces as they will be knitted: the outline of the back, the
// front with its neck and the sleeve with its cap or straight top, and the
// lengths the instructions knit, each in stitches or rows and in inches as
// knitted (stitches over the stitch gauge, rows over the row gauge). The
// pictures draw it, the finished measurements read it and the plan fits the
// cap by it, so all three say what the document knits.
//
// A garment without a Design (gauges not set, or figures that cannot be
// knitted) still has a shape: from its measurements by the same rules, in
// inches only.

#include <vector>

#include "garment/records.h"
#include "pattern/design.h"
#include "pattern/piece.h"

namespace purlane {

// A point of a piece: X inches right of the centre line, Y inches up from the
// cast-on edge.
struct Inches {
  double X = 0;
  double Y = 0;
};

using Polyline = std::vector<Inches>;

// A stretch of a piece, across it (along X) or up it (along Y), and the
// stitches or rows the instructions knit it on (0 for a shape drawn from the
// measurements).
struct Span {
  double From = 0;
  double To = 0;
  int Count = 0;
  double Length() const { return To - From; }
};

struct PieceShape {
  purlane::Piece Piece = purlane::Piece::Back;
  // The right half of the outline, from the centre line at the top round to
  // the centre line at the cast-on edge; the left half is its mirror image.
  Polyline RightHalf;
  double HalfWidth = 0;  // the piece spans -HalfWidth..HalfWidth
  double Height = 0;     // and 0..Height

  Span Width;       // across the cast-on: the body's, or the sleeve's cuff
  Span Rib;         // up: the ribbing, from the cast-on edge
  Span ToUnderarm;  // up: from the ribbing to the underarm
  // The back and front.
  Span Armhole;   // up: from the underarm to where the shoulder begins
  Span Slope;     // up: the shoulder's rows to the top
  Span BackNeck;  // across: the back neck's stitches, about the centre
  Span Shoulder;  // across: one shoulder, out from the back neck
  Span Across;    // across: the work where the shoulders begin
  // The front.
  Span NeckDepth;  // up: from where its neck is shaped to the top
  Span Placket;    // up: the placket opening under a crew top
  // The sleeve.
  Span UpperArm;  // across, at the height UpperArmAt: the increases' last row
  double UpperArmAt = 0;
  Span Cap;  // up: the cap from the underarm (none for a dropped top)
  Span Top;  // across: what is bound off last
};

// The edges that are sewn together, in inches as knitted.
struct SeamShape {
  BodyStyle Body = BodyStyle::DroppedShoulder;
  // Set-in: the armhole edges of back and front together, against the cap's
  // edge. Dropped: the opening down the sides of back and front, from the
  // shoulder to the underarm, against the sleeve's straight top. Raglan: one
  // raglan edge of the back or front, from its underarm bind-off to the neck,
  // against one of the sleeve's, each sewn to the other.
  // The wearer's right and left armholes can differ by a row, where the
  // shoulders step a row apart; Armhole is the one the sleeve fits worse.
  double Armhole = 0;
  double RightArmhole = 0;
  double LeftArmhole = 0;
  double SleeveTop = 0;
  // The neck's edge all round, where a band or collar is hung: the back
  // neck's two sides with the rows its short rows rise, and the front's
  // centre and its sides (the placket's crew part; its opening has bands of
  // its own); a raglan's back neck straight across, its sleeve tops and the
  // front's top stitches too.
  double NeckEdge = 0;
};

struct GarmentShape {
  bool Counted = false;  // from the Design's figures, else from the measurements
  PieceShape Back;
  PieceShape Front;
  PieceShape Sleeve;
  SeamShape Seams;

  const PieceShape& Of(purlane::Piece piece) const;
};

// The pieces as the design's instructions knit them.
GarmentShape ShapeOf(const Design& design);

// Whether a set-in cap's edge is within kCapEase of both armholes; a dropped
// sleeve has no cap to fit.
bool CapFits(const SeamShape& seams);

// The pieces from the measurements alone, by the same rules: what has no rows
// without a row gauge (the few rows a neck begins above the armhole, a crew's
// extra rows) is left out, and the armhole's decreases rise as high as the
// armhole is deep set. Negative or unreadable lengths count as none.
GarmentShape ShapeFromMeasurements(const GarmentInfo& garment, const Measurements& sizes);

}  // namespace purlane
