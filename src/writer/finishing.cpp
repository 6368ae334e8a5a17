#include "writer/sections.h"

namespace purlane {

// Placeholder.
void WriteFinishing(std::ostream&, Session&) {}

}  // namespace purlane
