#pragma once
// Whether the instructions for a garment can be knitted as written. A garment
// whose figures cannot make a piece (a gauge of 0.1, a chest of 2 inches) gets
// a message saying what is wrong instead of a document of nonsense.

#include "garment/records.h"
#include "pattern/design.h"
#include "platform/outcome.h"

namespace purlane {

// Whether a knittable document can be written for this garment, and if not
// why, as a message for the knitter ("Cannot write instructions: ...").
//
// The rule: both gauges more than 0 and at most 100; every measurement a number, none but the
// ease below 0, none giving 5000 or more stitches or rows at either gauge (so
// that every figure fits its 16 bits); and from the calculated figures, every
// piece has stitches to work (a back neck of 2 or more, shoulders, a body as
// wide as the back shoulders, a cuff, a cap top, bands and a collar), every
// length has rows (ribbing, body, armhole, sleeve, cap, neckband, collar),
// every short-rowed step takes at least one stitch, every spread of decreases
// or increases fits the rows it is given, the armhole and neck shaping end
// below the shoulders, and a placket fits inside the neck with room for its
// three buttonholes.
Outcome CheckKnittable(const GarmentInfo& garment, const Measurements& sizes);

// The rule in two halves, as MakeDesign applies them: the gauges and the
// measurements before anything is worked out, the pieces from the figures.
Outcome CheckInputs(const GarmentInfo& garment, const Measurements& sizes);
Outcome CheckFigures(const Design& design);

// The fewest rows more or fewer in the cap's middle that bring its edge
// within the ease of its armholes, the rows taken off first; none when the cap
// fits already, or when no number of rows it can be knitted on would do.
int FittedCapRows(const Design& design);

}  // namespace purlane
