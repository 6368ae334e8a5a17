#include "writer/sections.h"

namespace purlane {

// Placeholder.
void WriteButtonBands(std::ostream&, Session&) {}

}  // namespace purlane
