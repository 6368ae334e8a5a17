#pragma once
// The shaping passages of the instructions. Each service writes whole lines
// (its last line ends with a line break) and changes nothing.

#include <ostream>
#include <string_view>

#include "pattern/design.h"
#include "pattern/piece.h"
#include "writer/document_text.h"

namespace purlane {

enum class ShapedPart : std::uint8_t { Neck = 0, Shoulder = 1, Sleeve = 2 };

// "RC190, carriage at right": a row where the work is divided.
std::string SplitRow(int row);
// Cast-on, rib, transfer and main tension; ends after the RC000 line.
void WriteBodyStart(std::ostream& out, const Design& design);
// On to the underarm mark, then to the back's shoulder row or the front's neck
// row (both named, the passage serving both pieces); ends with an empty line.
void WriteDroppedBody(std::ostream& out, const Design& design);
// On to the underarm, the armhole, then to the back's shoulder row or the
// front's neck row; ends with an empty line.
void WriteSetInBody(std::ostream& out, const Design& design, Piece piece);
// On to the underarm, the raglan's bind-off and decreases, then to the top of
// the back or to the front's neck row; ends with an empty line.
void WriteRaglanBody(std::ostream& out, const Design& design, Piece piece);
inline constexpr std::string_view kRaglanHeading = "RAGLAN SHAPING";
// An armhole or raglan edge from its bind-off row: its stages under the
// heading and the needles each leaves, then straight to `to`; ends with an
// empty line.
void WriteEdgeShaping(std::ostream& out, const ArmholeFigures& armhole, std::string_view heading,
                      int to);
// The needles in WP row by row, two rows to a line, from the shoulder row until
// the first shoulder and the neck are all held; an empty line before and after.
void WriteBackShoulderRows(std::ostream& out, const Design& design);
// Nothing at all when neither sequence has a repeat; a sequence repeated no
// times is left out.
void WriteShaping(std::ostream& out, const Design& design, ShapedPart kind, Direction direction,
                  const ShapingRun& run);
// The work on the last row of a piece, before it comes off: the front's right
// shoulder at TotalRows, or the top of a sleeve (its underarm row when dropped,
// two rows after the cap's last bind-off when set in). Each names the stitches
// its shaping left, which may be a needle off the block centred for it.
void WriteWorkState(std::ostream& out, const Design& design, Piece piece);
// "K straight to RCn." and the empty line after it; only the empty line when
// the work is already at `to`, since a line of no rows says nothing.
void WriteKnitTo(std::ostream& out, int from, int to);
// Ends with an empty line. `ribEnd` is where the carriage stands after the
// band's last row of rib.
void WriteRibBindOff(std::ostream& out, const Design& design, Side ribEnd);

}  // namespace purlane
