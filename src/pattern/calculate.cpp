#include "pattern/calculate.h"

namespace purlane {

// Placeholders.
Figure RoundFigure(double) { return 0; }
void MakeEven(Figure&) {}
Figure StepEnd(const ShapingStep&) { return 0; }
void DistributeShaping(bool, bool, ShapingStep&, ShapingStep&) {}
PatternFigures CalculatePattern(const GarmentInfo&, const Measurements&) { return {}; }

}  // namespace purlane
