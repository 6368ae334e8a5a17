// The edges the finished measurements compare, counted again row by row
// from the needles the knitting plan leaves in work: each bind-off runs across
// the edge, each decrease slants in from where the edge last turned, and the
// rows between run straight up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "pattern/needles.h"
#include "pattern/shape.h"
#include "plan/plan.h"
#include "plan/plan_check.h"
#include "support/sessions.h"

namespace purlane {
namespace {

// The outermost needle in work at one side, from a traced step's blocks.
std::optional<int> EdgeNeedle(const std::vector<NeedleRange>& blocks, PlanEdge edge) {
  if (blocks.empty()) return std::nullopt;
  return edge == PlanEdge::Left ? blocks.front().Left : blocks.back().Right;
}

bool Holds(const std::vector<NeedleRange>& blocks, int needle) {
  return std::ranges::any_of(blocks, [&](const NeedleRange& block) {
    return block.Left <= needle && needle <= block.Right;
  });
}

// One edge of a piece from its first bind-off (the underarm) to where it
// ends: for a body the row its outermost needle goes to HP for its shoulder
// (on the other side after the row counter is set back, not at the division
// that held the whole side), or is taken off when the shoulder has no steps;
// for a cap the final bind-off. The stitches each row takes off the edge are read from the
// needles in work before and after it, while the work is still one block
// with nothing held.
double CountEdge(const PiecePlan& piece, PlanEdge edge, Real sg, Real rg) {
  double inches = 0;
  std::optional<int> from;
  int row = 0;
  int outer = 0;
  bool divided = false;
  std::optional<int> corner;
  const std::vector<TracedStep> trace = TracePiece(piece);
  for (std::size_t i = 0; i < trace.size(); ++i) {
    const TracedStep& t = trace[i];
    const PlanStep& s = *t.Step;
    if (from && s.Action == PlanAction::BindOffAll) {
      corner = corner.value_or(s.Row);
      break;
    }
    if (divided && Holds(t.Before, outer) && !Holds(t.After, outer)) {
      if (Holds(t.HeldAfter, outer)) {
        corner = s.Row;
      } else if (!corner) {
        corner = s.Row;  // taken off with no hold: the edge runs to the top
      }
    }
    // Back from HP for a side knitted after the reset, not for the one row
    // over all the needles that ends a piece.
    const bool lastRow = i + 1 < trace.size() && trace[i + 1].Step->Action == PlanAction::KnitRow;
    if (divided && !Holds(t.Before, outer) && Holds(t.After, outer) && !lastRow) corner.reset();
    const bool shapes = s.Action == PlanAction::BindOff || s.Action == PlanAction::Decrease;
    const std::optional<int> before = EdgeNeedle(t.Before, edge);
    const std::optional<int> after = EdgeNeedle(t.After, edge);
    // Both edges start at the underarm, where the first of them is bound off.
    if (shapes && !from) from = row = s.Row;
    if (!divided && shapes && before && after && *before != *after) {
      // Needles, not numbers: the bed has no needle 0.
      const int stitches = NeedleCount(std::min(*before, *after), std::max(*before, *after)) - 1;
      if (s.Action == PlanAction::BindOff) {
        inches += (s.Row - row) / rg + stitches / sg;
      } else {
        inches += std::hypot(stitches / sg, (s.Row - row) / rg);
      }
      row = s.Row;
    }
    if (!divided && (t.After.size() > 1 || !t.HeldAfter.empty())) {
      divided = true;
      outer = EdgeNeedle(t.Before, edge).value_or(0);
      if (!Holds(t.After, outer) && Holds(t.HeldAfter, outer)) corner = s.Row;
    }
  }
  if (!corner) {
    ADD_FAILURE() << "an edge that never ends";
    return -1;
  }
  return inches + (*corner - row) / rg;
}

// The right front's neck edge, from the row its work divides (for a crew or
// U, where the centre comes off; for a placket, where its crew centre does,
// above the opening) to its take-off: its decreases, read from the first
// needle in work before and after each.
double CountNeckSide(const PiecePlan& front, Real sg, Real rg) {
  double inches = 0;
  std::optional<int> row;
  for (const TracedStep& t : TracePiece(front)) {
    const PlanStep& s = *t.Step;
    if (!row) {
      if (t.After.size() > 1 || !t.HeldAfter.empty()) row = s.Row;
      continue;
    }
    if (s.Action == PlanAction::TakeOff) return inches + (s.Row - *row) / rg;
    if (t.Before.empty() || t.After.empty()) continue;
    const int stitches = t.After.front().Left - t.Before.front().Left;
    if (stitches == 0) continue;
    // A placket's crew centre coming off above it: the neck's side starts there.
    if (s.Action != PlanAction::Decrease) {
      row = s.Row;
      continue;
    }
    inches += std::hypot(stitches / sg, (s.Row - *row) / rg);
    row = s.Row;
  }
  ADD_FAILURE() << "a front that is never taken off";
  return -1;
}

// One side of the back neck, right (knitted first) or left (after the row
// counter is set back), from the centre line at the division: the needles in
// work at its neck edge before and after each step, to the step that leaves
// the side all held.
double CountBackNeckSide(const PiecePlan& back, PlanEdge side, Real sg, Real rg) {
  const bool right = side == PlanEdge::Right;
  double inches = 0;
  bool rightStarted = false, reset = false;
  std::optional<int> row;
  int edge = right ? 1 : -1;  // the centre line, beside "0"
  for (const TracedStep& t : TracePiece(back)) {
    const PlanStep& s = *t.Step;
    if (s.Action == PlanAction::ResetRow && rightStarted) reset = true;
    const bool onlyRight = !t.After.empty() && t.After.front().Left >= 1;
    const bool onlyLeft = !t.After.empty() && t.After.back().Right <= -1;
    rightStarted = rightStarted || onlyRight;
    if (right ? (reset || (!row && !onlyRight)) : (!reset || (!row && !onlyLeft))) continue;
    if (!row) row = s.Row;
    if (t.After.empty()) {
      // The side's last needles held: at the neck edge they are its last turn.
      const bool neckEdge = s.Edge == (right ? PlanEdge::Left : PlanEdge::Right);
      if (s.Action == PlanAction::ToHold && neckEdge && s.Count > 0)
        return inches + std::hypot(s.Count / sg, (s.Row - *row) / rg);
      return inches + (s.Row - *row) / rg;
    }
    const int now = right ? t.After.front().Left : t.After.back().Right;
    if (now == edge) continue;
    // The needles held between the last turn and this one; no needle 0.
    const int stitches = NeedleCount(std::min(edge, now), std::max(edge, now)) - 1;
    inches += std::hypot(stitches / sg, (s.Row - *row) / rg);
    row = s.Row;
    edge = now;
  }
  ADD_FAILURE() << "a back neck side that is never done";
  return -1;
}

int TopStitches(const PiecePlan& sleeve) {
  for (const TracedStep& t : TracePiece(sleeve))
    if (t.Step->Action == PlanAction::BindOffAll) {
      int stitches = 0;
      for (const NeedleRange& block : t.Before) stitches += NeedleCount(block.Left, block.Right);
      return stitches;
    }
  return 0;
}

TEST(SeamEdges, ArmholesCapAndNeckAreTheirPlansCountedRowByRow) {
  const Real gauges[][2] = {{7, 10}, {4, 5.5}, {5.5, 7.75}, {8.5, 12.25}, {9, 7.5}, {4.75, 9.5}};
  for (const SizeTable& size : kSizeTables)
    for (const NeckStyle neck : kNeckStyles)
      for (const auto& gauge : gauges)
        for (const bool fitCap : {false, true}) {
          Session s =
              testing::StandardSession(size, BodyStyle::SetInSleeves, neck, gauge[0], gauge[1]);
          s.FitCap = fitCap;
          const OutcomeOf<Design> design = DesignOf(s);
          if (!design) continue;
          const std::string what = std::string(size.Code) + " neck " +
                                   std::to_string(static_cast<int>(neck)) + " at " +
                                   std::to_string(gauge[0]) + " x " + std::to_string(gauge[1]) +
                                   (fitCap ? ", cap fitted" : "");
          const Real sg = gauge[0], rg = gauge[1];
          const KnittingPlan plan = PlanKnitting(design.Value());
          const SeamShape seams = ShapeOf(design.Value()).Seams;

          const auto body = [&](const PiecePlan& piece, PlanEdge edge) {
            return CountEdge(piece, edge, sg, rg);
          };
          // Knitted purl side facing: the back's left edge and the front's
          // right make the wearer's right armhole.
          EXPECT_NEAR(seams.RightArmhole,
                      body(plan.Back, PlanEdge::Left) + body(plan.Front, PlanEdge::Right), 1e-9)
              << what;
          EXPECT_NEAR(seams.LeftArmhole,
                      body(plan.Back, PlanEdge::Right) + body(plan.Front, PlanEdge::Left), 1e-9)
              << what;

          const double cap = CountEdge(plan.Sleeve, PlanEdge::Left, sg, rg) +
                             CountEdge(plan.Sleeve, PlanEdge::Right, sg, rg) +
                             TopStitches(plan.Sleeve) / sg;
          EXPECT_NEAR(seams.SleeveTop, cap, 1e-9) << what;
          const FrontNeckFigures& n = design.Value().Figures.FrontNeck;
          const int centre = neck == NeckStyle::VNeck ? 0 : n.Centre.StepStitches;
          EXPECT_NEAR(seams.NeckEdge,
                      CountBackNeckSide(plan.Back, PlanEdge::Left, sg, rg) +
                          CountBackNeckSide(plan.Back, PlanEdge::Right, sg, rg) + centre / sg +
                          2 * CountNeckSide(plan.Front, sg, rg),
                      1e-9)
              << what;
          // And a fitted cap is knitted as written, within the ease of both.
          if (fitCap) {
            EXPECT_EQ(CheckPlan(plan).size(), 0U) << what;
          }
        }
}

}  // namespace
}  // namespace purlane
