#pragma once
// The twenty standard sizes: Men's 34-48, Women's 8-18, Child's 2-12.

#include <array>
#include <string>
#include <string_view>

#include "garment/records.h"

namespace purlane {

struct SizeTable {
  std::string_view Code;  // "M34" ... "C12"
  Measurements Values;
};

extern const std::array<SizeTable, 20> kSizeTables;

// Loads the size with code letter + itemText (cut to three characters) into the
// measurements and records its set-in shoulder values.
void ApplyStandardSize(GarmentInfo& garment, Measurements& sizes, Real& setInBackShoulderWidth,
                       Real& setInShoulderWidth, char letter, std::string_view itemText);

// A size code in words, as the page shows it: "Men's 40", "*** custom ***".
std::string SizeText(std::string_view sizeCode);

}  // namespace purlane

namespace purlane {

// Choosing a body style: set-in sleeves restore the shoulders of the size last
// loaded; a dropped shoulder makes the back as wide as half the chest.
void ApplyBodyStyle(GarmentInfo& garment, Measurements& sizes, Real setInBackShoulderWidth,
                    Real setInShoulderWidth, BodyStyle style);

// The one shoulder the back's widths imply, as every size table has it. A back
// shoulder or neck width the knitter types or recalls sets it, so that the
// shoulders knitted are those the page shows.
void SetShoulderFromBack(Measurements& sizes);
// Whether a measurement of the page is one the shoulder is worked out from.
bool SetsTheShoulder(Real Measurements::*field);

}  // namespace purlane
