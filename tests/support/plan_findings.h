#pragma once
// What the check finds in a plan, one line a finding: "Front RC246: ...".

#include <string>

#include "plan/plan_check.h"

namespace purlane::testing {

inline std::string FindingsOf(const KnittingPlan& plan) {
  std::string text;
  for (const PlanFinding& f : CheckPlan(plan))
    text +=
        std::string(PieceName(f.Piece)) + " RC" + std::to_string(f.Row) + ": " + f.Problem + "\n";
  return text;
}

}  // namespace purlane::testing
