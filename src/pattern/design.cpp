#include "pattern/design.h"

#include "pattern/calculate.h"
#include "pattern/knittable.h"

namespace purlane {

OutcomeOf<Design> MakeDesign(const GarmentInfo& garment, const Measurements& sizes, int bedNeedles,
                             LengthUnit units, bool fitCap) {
  if (Outcome checked = CheckInputs(garment, sizes); !checked) return checked;
  Design d{garment, sizes, CalculatePattern(garment, sizes), bedNeedles, units, fitCap};
  if (Outcome checked = CheckFigures(d); !checked) return checked;
  if (fitCap) {
    d.CapRows = FittedCapRows(d);
    if (d.CapRows != 0) d.Figures = CalculatePattern(garment, sizes, d.CapRows);
  }
  return d;
}

}  // namespace purlane
