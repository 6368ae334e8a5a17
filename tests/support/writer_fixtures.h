#pragma once
// Designs for the writer tests.

#include "pattern/session.h"

namespace purlane::testing {

// The session's garment with every figure still 0, for a test that sets only
// the figures its passage reads.
inline Design UnfiguredDesign(const Session& session) {
  return {session.Garment, session.Sizes, PatternFigures{}, session.BedNeedles, session.Units};
}

// The shoulder blocks the finishing names, 20 needles each side of a neck.
inline Design WithShoulders(Design design) {
  design.Figures.LeftShoulderNeedles = {-40, -21};
  design.Figures.RightShoulderNeedles = {21, 40};
  return design;
}

}  // namespace purlane::testing
