#pragma once
// The order in which the finishing joins the pieces and covers their edges.

#include <vector>

#include "pattern/design.h"
#include "plan/plan.h"

namespace purlane {

// What the finishing joins and covers, in the document's order.
std::vector<FinishingStep> PlanFinishing(const Design& design);

}  // namespace purlane
