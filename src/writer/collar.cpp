#include "writer/sections.h"

namespace purlane {

// Placeholder.
void WriteCollar(std::ostream&, Session&) {}

}  // namespace purlane
