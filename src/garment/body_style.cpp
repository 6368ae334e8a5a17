#include "garment/sizes.h"

namespace purlane {

void ApplyBodyStyle(GarmentInfo& garment, Measurements& sizes, Real setInBackShoulderWidth,
                    Real setInShoulderWidth, BodyStyleCode style) {
  garment.BodyStyle = style;
  if (style == SetInSleeves) {
    sizes.BackShoulderWidth = setInBackShoulderWidth;
    sizes.ShoulderWidth = setInShoulderWidth;
  } else {
    sizes.BackShoulderWidth = sizes.Chest / 2;
    sizes.ShoulderWidth = (sizes.BackShoulderWidth - sizes.BackNeckWidth) / 2;
  }
}

}  // namespace purlane
