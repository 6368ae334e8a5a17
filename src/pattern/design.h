#pragma once
// One garment as it will be knitted: what the knitter chose, the measurements,
// and every figure of its instructions, worked out once. Everything that
// writes, plans, draws or checks a garment reads a Design and never changes
// it; only MakeDesign builds one from the pages.

#include "garment/records.h"
#include "garment/units.h"
#include "pattern/figures.h"
#include "platform/outcome.h"

namespace purlane {

// The common standard-gauge machines: 200 needles, -100..100.
inline constexpr int kStandardBedNeedles = 200;

struct Design {
  GarmentInfo Garment;
  Measurements Sizes;
  PatternFigures Figures;
  // The needles of the knitter's machine; a piece wider than this is flagged
  // in its document.
  int BedNeedles = kStandardBedNeedles;
  // What the lengths it writes are in; its figures stay in inches.
  LengthUnit Units = LengthUnit::Inch;
  // Whether a set-in cap is to be fitted to its armhole, and the rows that
  // took from its middle (added, when above 0): 0 for a cap that fits as
  // the measurements give it, or when no cap of any rows would.
  bool FitCap = false;
  int CapRows = 0;
};

// The garment's figures, or why it cannot be knitted (a message for the
// knitter, "Cannot write instructions: ..."), by the rules of CheckKnittable.
// With fitCap, a set-in cap whose edge is not within kCapEase of its
// armholes has its middle worked over as few rows more or fewer as make it so.
OutcomeOf<Design> MakeDesign(const GarmentInfo& garment, const Measurements& sizes,
                             int bedNeedles = kStandardBedNeedles,
                             LengthUnit units = LengthUnit::Inch, bool fitCap = false);

}  // namespace purlane
