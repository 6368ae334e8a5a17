#pragma once
// Follows the stitches of a knitting plan on the needle bed and reports every
// step that cannot be knitted as the document words it.

#include <string>
#include <vector>

#include "plan/plan.h"
#include "plan/stitch_bed.h"

namespace purlane {

struct PlanFinding {
  purlane::Piece Piece = purlane::Piece::Back;
  int Row = 0;
  std::string Problem;
};

// Nothing when every piece can be knitted as planned:
// - a step names needles that hold the stitches it takes, holds, binds off or
//   returns, and as many stitches as it says;
// - no edge is decreased by more than two stitches on one row;
// - a passage's row and stitch counts are those its shaping takes;
// - no shaping runs on or past the piece's last row, and no step asks for a
//   row the work has passed, but for the other side after the row counter is
//   reset;
// - every take-off names exactly the needles in work, and a short-rowed side
//   ends with all its needles held;
// - a piece's left and right differ by at most the one stitch the document
//   says it places;
// - no row carries the yarn across needles that hold no stitch, within the
//   work or on its way from where the last row left it (stitches taken off at
//   the carriage's edge);
// - a set-in cap fitted to its armholes is within their ease;
// - the finishing joins each shoulder once and covers each neck edge once;
//   a shoulder join hangs the back's and the front's blocks of the same
//   shoulder of the wearer together, and they hold the same stitches but for
//   one the document says where to put; a raglan joins its four raglan seams
//   once each and covers its sleeve tops too;
// - a raglan's back, front and sleeve have as many rows above their underarm
//   bind-off, so that its seams are sewn row to row.
std::vector<PlanFinding> CheckPlan(const KnittingPlan& plan);

}  // namespace purlane
