#pragma once
// The pattern calculation: garment and measurements in, every figure of the
// instructions out.

#include "garment/records.h"
#include "pattern/figures.h"

namespace purlane {

// Rounds half away from zero, as every conversion from a length does. Total:
// NaN gives 0, and values beyond 16 bits (infinities included) saturate at
// -32768 or 32767.
Figure RoundFigure(double value);

// An odd figure goes up by one (9 -> 10, -3 -> -2), the largest down.
void MakeEven(Figure& n);
// Spreads the request's stitches over its rows from `start` (its row and
// needles): the second sequence starts where the first ends. Even spreads one
// stitch at a time over the rows; TwoRow shapes on every other row only, as
// short rows do. Inputs that cannot be spread (two-row with fewer than two
// rows, an even spread of -1 stitches or of more stitches than rows) give
// empty steps.
enum class Spread : std::uint8_t { Even, TwoRow };
ShapingRun DistributeShaping(Direction direction, Spread spread, const ShapingStep& start,
                             ShapingRequest request);

// A raglan edge's decreases, one stitch at a time: every other row, after
// some every fourth row where the rows are more than twice the stitches, or
// after some every row where they are fewer. More stitches than rows cannot
// be decreased at one a row: the steps stay empty.
ShapingRun RaglanDecreases(const ShapingStep& start, ShapingRequest request);

// A neck with more stitches to lose than rows to lose them in, but no more
// than two a row, is not left unshaped: it loses them every row, some rows
// one stitch more than others. More than that cannot be decreased at an edge,
// and a request that Even spreads already is left as it is.
void SpreadOverEveryRow(ShapingRun& run, ShapingRequest request);

// A plain function of its inputs, so that it can be checked alone. capRows
// adds rows to the middle of a set-in cap (takes them off when below 0), and
// as many to the row of its last bind-offs: how a cap is fitted to its armhole.
PatternFigures CalculatePattern(const GarmentInfo& garment, const Measurements& sizes,
                                int capRows = 0);

}  // namespace purlane
