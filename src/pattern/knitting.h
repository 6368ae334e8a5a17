#pragma once
// The work on the needles as the passages name it: what the armholes leave,
// the back's first shoulder and neck row by row, where the front's neck
// decreases leave its shoulder, what a sleeve's top holds. The shaping
// services write these and the knitting plan follows them, so the two never
// disagree.

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "garment/records.h"
#include "pattern/figures.h"
#include "pattern/piece.h"

namespace purlane {

// The two sides of the bed, as the knitter faces it.
enum class Side : std::uint8_t { Left, Right };
constexpr Side Opposite(Side side) { return side == Side::Left ? Side::Right : Side::Left; }
const char* SideName(Side side);  // "left", "right"

// Where the carriage is. Every piece casts on and starts its main knitting at
// RC000 with the carriage at the right, and every row knitted takes it to the
// other side. The other side of a divided piece, knitted "reversing all
// directions" after the row counter is set back, starts with the carriage at
// the left: each of its steps then falls on the same row as its mirror on the
// first side, on the mirrored side of the carriage.
struct Carriage {
  int Row = 0;
  Side At = Side::Right;

  // Where it is when the row counter shows `row`.
  Side On(int row) const { return (row - Row) % 2 == 0 ? At : Opposite(At); }
};
inline constexpr Carriage kPieceStart{0, Side::Right};
// The other side of the back or front, from the row it is started again.
constexpr Carriage OtherSideStart(int row) { return {row, Side::Left}; }

// The needles in work while a piece is shaped, and which of its edges move
// (both unless told otherwise).
struct Work {
  int Left = 0;
  int Right = 0;
  bool LeftEdge = true;
  bool RightEdge = true;

  void Shape(int stitches, Direction direction);
};

// The armhole as it is knitted: the bind-off, then each decrease sequence,
// with the row and the needles in work after each. Empty steps are left out.
struct ArmholeStage {
  const ShapingStep* Step;
  bool BindOff;
  int EndRow;
  int Left;
  int Right;
};
// A stage that ends past `until` (a raglan's repeats cut short at the front's
// neck row) ends there: nothing is shaped between its last repeat and it.
std::vector<ArmholeStage> ArmholeStages(const ArmholeFigures& armhole,
                                        int until = std::numeric_limits<int>::max());
// The needles in work where the shoulders begin, the body's below them.
NeedleRange WorkAboveArmholes(const ArmholeFigures& armhole);

// A raglan edge split at a row of the front, where its neck begins: what the
// edge has done before the row (the bind-off and the repeats on earlier rows,
// to be written and knitted at both edges), the repeats on the row and after
// (at the raglan edge of each side of the neck alone), and the right edge of
// the work on the row before its own decrease.
ArmholeFigures RaglanBelow(const ArmholeFigures& raglan, int row);
ShapingRun RaglanFrom(const ArmholeFigures& raglan, int row);
int RaglanEdgeBefore(const ArmholeFigures& raglan, int row);
// The rows on which two shapings both shape, in order.
std::vector<int> RowsShapingBoth(const ShapingRun& a, const ShapingRun& b);
// The right front's first needle, on a raglan, once its neck's centre is off
// (the placket's crew part, its own centre): a crew-style neck's is past the
// centre's right end, the V's n[1].
int RaglanNeckLeft(NeckStyle neck, const FrontNeckFigures& frontNeck);
// The right front's top on a raglan: the stitches its neck and raglan leave.
NeedleRange RaglanFrontTop(NeckStyle neck, const PatternFigures& f);

// One row of the back's first shoulder and neck: the stitches each edge
// sends to HP on it, and, from the shoulder row on, the needles left in WP.
struct BackRow {
  int Row = 0;
  int LeftShoulder = 0;   // held at the left edge, before the neck row
  int RightShoulder = 0;  // held at the right edge
  bool Divides = false;   // the neck row: the work is divided in half
  int Neck = 0;           // held at the neck edge, from the neck row on
  bool Listed = false;    // from the shoulder row on
  int Left = 0;
  int Right = 0;
};
// The needles right of "0" that go to HP with the division of the back's
// work: the right half of the neck less the stitches its short rows take.
int BackNeckFirstHold(const PatternFigures& f);
// The rows a pair of sequences takes, as the passage that states them says.
int RowsOfSequences(const ShapingRun& run);
// The back's left shoulder steps, row by row: the stitches each holds at the
// left edge, the last one a needle more or fewer where the left shoulder is.
// Before the neck row they come a row before the right shoulder's, on the
// rows the carriage is at the right; on the other side, whose carriage is
// mirrored, on the same rows as the right's.
std::vector<std::pair<int, int>> BackLeftShoulderSteps(const PatternFigures& f);
// Until the first side is all in HP or its shaping ends.
std::vector<BackRow> BackFirstSide(const PatternFigures& f);
// The row after the last shoulder or neck step.
int BackShapingEnd(const PatternFigures& f);
// The row on which a side of the back is done: all of it in HP, nothing more
// to knit on it. Both sides end on the same row.
int BackSideDone(const PatternFigures& f);

// The right front's work as its neck decreases begin: a crew-style neck step
// names the centre block's own right end, already taken off; the V-neck's
// names its first needle in work.
Work NeckWork(NeckStyle neck, const FrontNeckFigures& frontNeck);
// The first needle of the right front's shoulder: where the neck decreases
// left off, or the block's own when there are none.
int FrontShoulderLeft(NeckStyle neck, const PatternFigures& f, int blockLeft);

// How the left side of the back or front differs from the right, which the
// other side's directions reverse: a needle more (1) or fewer (-1) for the
// neck, from the odd stitch of a centre block, and for the shoulder, from an
// odd body and an even neck or the other way round.
struct SideDifference {
  int Neck = 0;
  int Shoulder = 0;
  bool Any() const { return Neck != 0 || Shoulder != 0; }
};
SideDifference LeftSideDifference(Piece piece, NeckStyle neck, const PatternFigures& f);

// Whether the placket's crew part binds off what is left of the crew centre on
// each side rather than scrapping it off: on that row the carriage is at the
// centre's edge of each front (the right front's left, the left front's
// right), and stitches scrapped off there would leave the yarn hanging from
// the last of them, to float across their empty needles on the next row.
bool PlacketCrewBoundOff(const PatternFigures& f);

// The row of the right front's last paragraph: the work on its shoulder, or,
// when the shoulder is short-rowed, the row that knits the held needles again,
// with the carriage at the neck edge and the yarn beside it.
int FrontTopRow(const PatternFigures& f);

// The rows of half a dropped sleeve's top, how far below the shoulder its
// underarm marks belong; none without gauges.
std::optional<int> DroppedMarkRows(const PatternFigures& f, Real stitchGauge, Real rowGauge);
// Whether a dropped shoulder's marks stand a full half of the sleeve's top
// below the shoulder (the front's neck can hold them higher).
bool MarksFitTheSleeve(const PatternFigures& f, const GarmentInfo& g);

// The needles of a sleeve's top: what its increases, its cap or its raglan
// left.
Work SleeveTopWork(BodyStyle body, const PatternFigures& f);
// The row the sleeve's top is on: a dropped sleeve's underarm row, two rows
// after a cap's last bind-off began, or where a raglan's rows end, as many
// above its underarm as the body's.
int SleeveTopRow(BodyStyle body, const PatternFigures& f);

}  // namespace purlane
