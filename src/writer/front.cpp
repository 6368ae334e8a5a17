#include "writer/sections.h"

namespace purlane {

// Placeholder.
void WriteFront(std::ostream&, Session&) {}

}  // namespace purlane
