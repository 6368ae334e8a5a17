#pragma once
// The knitting plan of one piece as a table to follow at the machine: one line
// for each row on which something is done, with the needles in work before
// and after it; the rows between are folded into "K straight to RC...".

#include <ostream>
#include <string>
#include <vector>

#include "pattern/knitting_words.h"
#include "plan/plan.h"

namespace purlane {

void WritePlanTable(std::ostream& out, const PiecePlan& piece);

// The table's rows before they are laid out: each row on which the plan has
// steps, with the needles in WP and in HP before its first step and after its
// last, and what to do as one sentence (empty when its steps only state the
// work). A reset of the row counter is a row of its own. `words`, when given,
// holds the document's own words for each step, in place of the table's.
struct PlanRow {
  int Row = 0;
  Side Carriage = Side::Right;
  bool Reset = false;
  std::vector<NeedleRange> Before;
  std::vector<NeedleRange> After;
  std::vector<NeedleRange> HeldBefore;
  std::vector<NeedleRange> HeldAfter;
  std::string What;
  int RibRows = 0;              // a rib knitted from this row, whose rows follow it
  std::vector<PlanStep> Steps;  // the plan's own, on this row
};
std::vector<PlanRow> PlanRows(const PiecePlan& piece,
                              const std::vector<std::string>* words = nullptr);

// "n[-20..19], 39 sts", or a dash when there are none.
std::string InWorkText(const std::vector<NeedleRange>& blocks);

}  // namespace purlane
