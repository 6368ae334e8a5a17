#pragma once
// Everything the program knows for one run: the garment, its measurements and
// the figures of the last calculation. main creates the one Session and passes
// it by reference; there are no globals, so every test builds its own.

#include "garment/records.h"
#include "pattern/figures.h"

namespace purlane {

inline constexpr std::string_view kTitle = "****** Purlane ******";

struct Session {
  GarmentInfo Garment;
  Measurements Sizes;
  PatternFigures Figures;
  Text<80> Title{kTitle};
  Real SetInBackShoulderWidth = 0;
  Real SetInShoulderWidth = 0;
  Text<12> MeasurementFileName;
};

}  // namespace purlane
