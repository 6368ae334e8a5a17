#pragma once
// The shaping passages of the instructions. Each service writes whole lines
// (its last line ends with a line break) and changes nothing.

#include <ostream>
#include <string_view>

#include "pattern/session.h"

namespace purlane {

enum class ShapedPart : std::uint8_t { Neck = 0, Shoulder = 1, Sleeve = 2 };

// (width - length) div 2 blanks, the text, no trailing blanks.
void WriteCentredLine(std::ostream& out, std::string_view text, int width);
void WriteBodyStart(std::ostream& out, const Session& session);
void WriteDroppedBody(std::ostream& out, const Session& session);
void WriteSetInBody(std::ostream& out, const Session& session, bool isBack);
void WriteBackShoulderRows(std::ostream& out, const Session& session);
// narrowing: stitches are lost (true) or gained (false).
void WriteShaping(std::ostream& out, const Session& session, ShapedPart kind, bool narrowing,
                  const ShapingStep& first, const ShapingStep& second);
void WriteWorkState(std::ostream& out, const Session& session, int row, int left, int right);
void WriteRibBindOff(std::ostream& out, const Session& session);

}  // namespace purlane
