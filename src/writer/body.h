#pragma once
// The lower back or front, from the cast-on up to where the section's own
// shoulder or neck text takes over; the same services for both pieces.

#include <ostream>

#include "pattern/design.h"
#include "pattern/knitting.h"

namespace purlane {

void WriteLowerBody(std::ostream& out, const Design& design, Piece piece);

// Where the other side, knitted "reversing all directions", has a needle more
// or fewer than the right at the neck or the shoulder: what its last step
// does about it. Nothing when the sides are alike. A shoulder with no short
// rows has no step to take its odd needle: it comes off with the shoulder.
void WriteLeftSideNote(std::ostream& out, const SideDifference& difference, Piece piece,
                       bool shoulderSteps = true);

}  // namespace purlane
