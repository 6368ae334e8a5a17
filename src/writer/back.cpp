#include "writer/sections.h"

namespace purlane {

// Placeholder.
void WriteBack(std::ostream&, Session&) {}

}  // namespace purlane
