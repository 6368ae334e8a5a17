#include "pattern/design.h"

#include "pattern/calculate.h"
#include "pattern/knittable.h"

namespace purlane {

OutcomeOf<Design> MakeDesign(const GarmentInfo& garment, const Measurements& sizes, int bedNeedles,
                             LengthUnit units) {
  if (Outcome checked = CheckInputs(garment, sizes); !checked) return checked;
  Design design{garment, sizes, CalculatePattern(garment, sizes), bedNeedles, units};
  if (Outcome checked = CheckFigures(design); !checked) return checked;
  return design;
}

}  // namespace purlane
