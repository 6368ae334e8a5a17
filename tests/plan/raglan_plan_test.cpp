// A raglan's plan: its pieces knitted as written, its seams row to row, and
// the faults the check must find in one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plan/plan_check.h"
#include "support/plan_findings.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using testing::FindingsOf;

int CountOf(const PiecePlan& piece, PlanAction action) {
  int count = 0;
  for (const PlanStep& s : piece.Steps) count += s.Action == action ? 1 : 0;
  return count;
}

// The back and sleeve bind off at the underarm and come off at the top for
// the neck; the front comes off on both sides' top stitches.
TEST(RaglanPlan, EachPieceEndsOnItsNeckStitches) {
  for (const NeckStyle neck : kNeckStyles) {
    SCOPED_TRACE(static_cast<int>(neck));
    const Design design =
        testing::StandardDesign(testing::SizeTableOf("M40"), BodyStyle::Raglan, neck, 7, 10);
    const KnittingPlan plan = PlanKnitting(design);
    EXPECT_EQ(FindingsOf(plan), "");
    for (const PiecePlan* piece : {&plan.Back, &plan.Sleeve}) {
      EXPECT_EQ(CountOf(*piece, PlanAction::BindOff), 2);
      EXPECT_EQ(CountOf(*piece, PlanAction::TakeOff), 1);
      EXPECT_EQ(CountOf(*piece, PlanAction::BindOffAll), 0);
    }
    EXPECT_EQ(CountOf(plan.Front, PlanAction::TakeOff), 2);
    EXPECT_EQ(plan.Sleeve.LastRow - plan.Sleeve.Steps.back().Row, 0);
  }
}

struct Fault {
  const char* name;
  NeckStyle neck;
  std::function<void(KnittingPlan&)> planAsItWas;
  const char* finding;
};

// Every step of a piece on `row` or later moves `by` rows.
void MoveTop(PiecePlan& piece, int row, int by) {
  for (PlanStep& s : piece.Steps)
    if (s.Row >= row) s.Row += by;
  piece.LastRow += by;
}

TEST(RaglanPlan, EachFaultIsFound) {
  const Fault faults[] = {
      {"the sleeve's raglan two rows longer than the body's", NeckStyle::CrewNeck,
       [](KnittingPlan& p) { MoveTop(p.Sleeve, p.Sleeve.LastRow, 2); },
       "Sleeve RC294: has raglan edges of 104 rows for the body's 102"},
      {"the underarm bound off a row late, away from the carriage", NeckStyle::VNeck,
       [](KnittingPlan& p) {
         for (PlanStep& s : p.Back.Steps)
           if (s.Action == PlanAction::BindOff) s.Row += 1;
       },
       "binds off at the right edge, at the end of the row away from the carriage"},
      {"the last raglan seam left open", NeckStyle::UNeck,
       [](KnittingPlan& p) {
         std::erase_if(p.Finishing,
                       [](const FinishingStep& s) { return s.Seam == PlanSeam::LeftBackRaglan; });
       },
       "joins the wearer's left back raglan 0 times instead of 1"},
      {"a sleeve top the band misses", NeckStyle::PlacketNeck,
       [](KnittingPlan& p) {
         std::erase_if(p.Finishing,
                       [](const FinishingStep& s) { return s.Seam == PlanSeam::RightSleeveTop; });
       },
       "covers the wearer's right sleeve top 0 times instead of 1"},
      {"the left front's raglan decreased at its neck edge", NeckStyle::CrewNeck,
       [](KnittingPlan& p) {
         bool left = false;
         for (PlanStep& s : p.Front.Steps) {
           if (s.Action == PlanAction::ResetRow && s.Row > 0) left = true;
           if (left && s.Action == PlanAction::Decrease && s.Edge == PlanEdge::Left)
             s.Edge = PlanEdge::Right;
         }
       },
       "Front RC274: takes off n[-20..-19], which hold no stitch"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    const Design design =
        testing::StandardDesign(testing::SizeTableOf("M40"), BodyStyle::Raglan, f.neck, 7, 10);
    KnittingPlan plan = PlanKnitting(design);
    EXPECT_EQ(FindingsOf(plan), "");
    f.planAsItWas(plan);
    const std::string found = FindingsOf(plan);
    EXPECT_NE(found.find(f.finding), std::string::npos) << found;
  }
}

}  // namespace
}  // namespace purlane
