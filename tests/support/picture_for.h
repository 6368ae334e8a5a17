#pragma once
// A garment's pictures as the page draws them: from its design at the
// standard bed, or from its measurements when it cannot be knitted.

#include "pattern/design.h"
#include "pictures/schematic.h"

namespace purlane::testing {

inline PictureSource PictureFor(const Measurements& sizes, const GarmentInfo& garment) {
  return PictureOf(MakeDesign(garment, sizes), garment, sizes);
}

}  // namespace purlane::testing
