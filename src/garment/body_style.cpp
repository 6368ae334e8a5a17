#include "garment/sizes.h"

namespace purlane {

void ApplyBodyStyle(GarmentInfo& garment, Measurements& sizes, Real setInBackShoulderWidth,
                    Real setInShoulderWidth, BodyStyle style) {
  garment.BodyStyle = style;
  // A raglan has no shoulder seam: it keeps the set-in widths, which it
  // never knits, so that going back to set-in finds them as they were.
  if (style != BodyStyle::DroppedShoulder) {
    sizes.BackShoulderWidth = setInBackShoulderWidth;
    sizes.ShoulderWidth = setInShoulderWidth;
  } else {
    sizes.BackShoulderWidth = sizes.Chest / 2;
    SetShoulderFromBack(sizes);
  }
}

void SetShoulderFromBack(Measurements& sizes) {
  sizes.ShoulderWidth = (sizes.BackShoulderWidth - sizes.BackNeckWidth) / 2;
}

bool SetsTheShoulder(Real Measurements::*field) {
  return field == &Measurements::BackShoulderWidth || field == &Measurements::BackNeckWidth;
}

}  // namespace purlane
