#pragma once
// The pieces knitted after the body and sleeves, as plans to follow row by
// row: the neckband (two pieces for a V-neck), or the placket's button and
// buttonhole bands and its collar. Their figures come from
// finishing_figures.h, their words from the finishing section.

#include <string>
#include <vector>

#include "pattern/design.h"
#include "plan/plan.h"

namespace purlane {

struct FinishingPiecePlan {
  std::string Name;  // "neckband", "button band"
  // A band knitted in pieces is one finishing piece a piece, all of one Name,
  // each with its part's name here ("piece 1 of 2"); empty for a piece knitted whole.
  std::string Part;
  PiecePlan Plan;
  // The document's words for each step of Plan, in the same order.
  std::vector<std::string> Words;
};

// In the document's order.
std::vector<FinishingPiecePlan> PlanFinishingPieces(const Design& design);

}  // namespace purlane
