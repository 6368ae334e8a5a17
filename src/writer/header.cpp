#include "writer/sections.h"

namespace purlane {

// Placeholder.
void WriteHeader(std::ostream&, const Session&) {}

}  // namespace purlane
