#include "garment/sizes.h"

namespace purlane {

void ApplyBodyStyle(GarmentInfo& garment, Measurements& sizes, Real setInBackShoulderWidth,
                    Real setInShoulderWidth, BodyStyle style) {
  garment.BodyStyle = style;
  if (style == BodyStyle::SetInSleeves) {
    sizes.BackShoulderWidth = setInBackShoulderWidth;
    sizes.ShoulderWidth = setInShoulderWidth;
  } else {
    sizes.BackShoulderWidth = sizes.Chest / 2;
    sizes.ShoulderWidth = (sizes.BackShoulderWidth - sizes.BackNeckWidth) / 2;
  }
}

}  // namespace purlane
