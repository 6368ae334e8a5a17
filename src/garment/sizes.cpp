#include "garment/sizes.h"

namespace purlane {

const std::array<SizeTable, 20> kSizeTables{};  // placeholder

void ApplyStandardSize(GarmentInfo&, Measurements&, Real&, Real&, char, std::string_view) {}

}  // namespace purlane
