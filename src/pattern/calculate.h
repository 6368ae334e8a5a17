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

// An odd figure goes up by one (9 -> 10, -3 -> -2).
void MakeEven(Figure& n);
// The row at which the step's sequence is finished.
Figure StepEnd(const ShapingStep& step);
// Spreads first.ShapeStitches over first.ShapeRows: the first sequence goes
// into `first`, the second into `second`, which starts where the first ends.
// narrowing: the work loses stitches (true) or gains them (false); twoRow:
// shape on every other row only. Inputs that cannot be spread (two-row with
// fewer than two rows, or an even spread of -1 stitches) give empty steps.
void DistributeShaping(bool narrowing, bool twoRow, ShapingStep& first, ShapingStep& second);
// A crew-style front neck in figures.FrontNeck[first], [first + 1] and
// [first + 2]; the first step must already have its StartRow, and the back
// neck, shoulders and shoulder start row must be calculated.
void CrewNeckShaping(PatternFigures& figures, Real stitchGauge, Real backNeckWidth, int first);

// A plain function of its inputs, so that it can be checked alone.
PatternFigures CalculatePattern(const GarmentInfo& garment, const Measurements& sizes);

}  // namespace purlane
