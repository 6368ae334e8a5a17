#pragma once
// The pattern calculation: garment and measurements in, every figure of the
// instructions out.

#include "garment/records.h"
#include "pattern/figures.h"

namespace purlane {

// Rounds half away from zero, as every conversion from a length does.
Figure RoundFigure(double value);

void MakeEven(Figure& n);
Figure StepEnd(const ShapingStep& step);
void DistributeShaping(bool narrowing, bool twoRow, ShapingStep& first, ShapingStep& second);

// A plain function of its inputs, so that it can be checked alone.
PatternFigures CalculatePattern(const GarmentInfo& garment, const Measurements& sizes);

}  // namespace purlane
