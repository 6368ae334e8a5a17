#pragma once
// The knitting plan of one piece as a table to follow at the machine: one line
// for each row on which something is done, with the needles in work before
// and after it; the rows between are folded into "K straight to RC...".

#include <ostream>

#include "plan/plan.h"

namespace purlane {

void WritePlanTable(std::ostream& out, const PiecePlan& piece);

}  // namespace purlane
