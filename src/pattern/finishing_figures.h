#pragma once
// The figures of the pieces knitted after the body and sleeves (neckbands,
// placket bands, collar), from the garment, its measurements and the figures
// of the calculation. One place for the sections that write them and for the
// checks that read them.

#include <vector>

#include "pattern/design.h"
#include "pattern/piece.h"

namespace purlane {

// The wearer's left or right.
enum class WearerSide : std::uint8_t { Left, Right };

// Which of the wearer's shoulders a piece's shoulder block is, by the side of
// "0" it was knitted on.
WearerSide WearerSideOf(Piece piece, bool leftOfZero);

// One shoulder seam: the blocks the back and the front took that shoulder off
// on, and their stitches.
struct ShoulderJoin {
  WearerSide Side = WearerSide::Left;
  bool BackLeftOfZero = false;
  bool FrontLeftOfZero = false;
  NeedleRange Back;
  NeedleRange Front;
  int BackStitches = 0;
  int FrontStitches = 0;
};
ShoulderJoin JoinOfShoulder(const Design& design, WearerSide side);
// The finishing joins the wearer's left shoulder first, then the right.
inline constexpr WearerSide kFirstJoinedShoulder = WearerSide::Left;
inline constexpr WearerSide kRemainingShoulder = WearerSide::Right;

// Rows of 1x1 rib in a crew, U-neck or V-neck band: three quarters of an inch,
// one inch or one and a quarter inches of rows, by the size group; a custom
// garment gets one inch.
int NeckbandRows(const GarmentInfo& garment);

// A raglan sleeve's top, which every neck of a raglan picks up; none on the
// other bodies.
int RaglanSleeveTopStitches(const Design& design);

// The crew and U-neck band: twice the back neck width plus twice the front
// neck depth, in stitches, and a raglan's two sleeve tops.
int CrewBandStitches(const Design& design);

// The V-neck's two pieces: the whole back neck and the joined side's slanted
// front edge, and the other slanted edge alone, both edges hung at the same
// stitches to the inch; on a raglan each piece has a sleeve top too.
struct VNeckBandFigures {
  int First = 0;
  int Second = 0;
};
VNeckBandFigures VNeckBandStitches(const Design& design);

// A band's tension: one tighter than the main knitting, 0 when there is
// nothing tighter or the main tension has no leading digit.
int BandTension(const GarmentInfo& garment);

// A neckband longer than the bed, in pieces that each fit it, each knitted
// onto its own edge while both shoulders are still open and joined to the
// next where the edges meet. The crew or U band: the back neck, then the
// front neck, or its two halves when the front neck alone is too long. The
// V's: the back neck, then each front edge on the needles of the second
// piece. Their stitches in the order they are knitted; none when the band
// fits the bed as it is, or when even its pieces would not.
std::vector<int> CrewBandPieces(const Design& design);
std::vector<int> VNeckBandPieces(const Design& design);
// Whether the garment's neckband is knitted in such pieces, before either
// shoulder is joined.
bool NeckbandInPieces(const Design& design);

// The placket's button and buttonhole bands, folded double, with buttonholes
// half an inch from each end and one in the middle, as many of those three as
// the band has room for with a button's width of band between them.
struct PlacketBandFigures {
  int Tension = 0;  // one tighter than the main knitting
  int Stitches = 0;
  NeedleRange Needles;
  int Rows = 0;
  int ButtonRows = 0;            // a button's width, in rows of the band
  std::vector<int> Buttonholes;  // their rows, lowest first; none when too short
};
PlacketBandFigures PlacketBands(const Design& design);

// The placket garment's collar: 3.14 back neck widths less the placket (and a
// raglan's sleeve tops), three inches of rows.
struct CollarFigures {
  int Stitches = 0;
  int Rows = 0;
};
CollarFigures Collar(const Design& design);
// A collar longer than the bed in two halves, seamed at the centre back: the
// stitches of each; none when it fits, or when a half would not.
std::vector<int> CollarHalves(const Design& design);

}  // namespace purlane
