#include "writer/sections.h"

namespace purlane {

// Placeholder.
void WriteSleeves(std::ostream&, Session&) {}

}  // namespace purlane
