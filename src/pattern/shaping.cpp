/*
 * Each function here has an empty body, so a call compiles and returns at once, while the stream
 * gets no text and the session is not read.
 */
#include "pattern/shaping.h"

namespace purlane {

// Placeholders.
void WriteCentredLine(std::ostream&, std::string_view, int) {}
void WriteBodyStart(std::ostream&, const Session&) {}
void WriteDroppedBody(std::ostream&, const Session&) {}
void WriteSetInBody(std::ostream&, const Session&, bool) {}
void WriteBackShoulderRows(std::ostream&, const Session&) {}
void WriteShaping(std::ostream&, const Session&, ShapedPart, bool, const ShapingStep&, const ShapingStep&) {}
void WriteWorkState(std::ostream&, const Session&, int, int, int) {}
void WriteRibBindOff(std::ostream&, const Session&) {}

}  // namespace purlane
