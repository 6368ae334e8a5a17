#pragma once
// The lower back or front, from the cast-on up to where the section's own
// shoulder or neck text takes over; the same services for both pieces.

#include <ostream>

#include "pattern/design.h"
#include "pattern/knitting.h"

namespace purlane {

void WriteLowerBody(std::ostream& out, const Design& design, Piece piece);

// The crew, U-neck or placket's crew part: the centre held and taken off, the
// right side's needles back in work; ends with an empty line.
void WriteCrewCentreOff(std::ostream& out, const Design& design);
// The placket neck's opening paragraphs and its scrap-off, then an empty
// line; and its crew part's row, what it scraps or binds off on the right
// side and the needles it leaves.
void WritePlacketOpening(std::ostream& out, const Design& design);
void WritePlacketCrewPart(std::ostream& out, const Design& design);

// A raglan's pieces above the lower body: the back's neck off at the top, the
// front's neck shaped with its raglan, the sleeve's raglan and straight top.
void WriteRaglanBackTop(std::ostream& out, const Design& design);
void WriteRaglanFrontTop(std::ostream& out, const Design& design);
void WriteRaglanSleeveTop(std::ostream& out, const Design& design);
// The finishing's raglan seams: those joined before the neck is knitted, and
// the one after (nothing for a placket neck, whose bands leave it none).
void WriteRaglanSeamsFirst(std::ostream& out, const Design& design);
void WriteRaglanSeamLast(std::ostream& out, const Design& design);

// Where the other side, knitted "reversing all directions", has a needle more
// or fewer than the right at the neck or the shoulder: what its last step
// does about it. Nothing when the sides are alike. A shoulder with no short
// rows has no step to take its odd needle: it comes off with the shoulder.
void WriteLeftSideNote(std::ostream& out, const SideDifference& difference, Piece piece,
                       bool shoulderSteps = true);

}  // namespace purlane
