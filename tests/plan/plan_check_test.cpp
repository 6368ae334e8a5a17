// The check over the knitting plan: each way an instruction can fail at the
// machine, shown on a small plan, and the faults found in real documents.
#include "plan/plan_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pattern/calculate.h"
#include "pattern/rules.h"

namespace purlane {
namespace {

// One line for each finding, in the order the check gives them, such as "Back RC20: leaves n[-5]
// in work at the take-off". No findings give an empty string, which is what the tests compare with
// for a plan that can be knitted.
std::string Findings(const std::vector<PlanFinding>& findings) {
  std::string text;
  for (const PlanFinding& f : findings)
    text +=
        std::string(PieceName(f.Piece)) + " RC" + std::to_string(f.Row) + ": " + f.Problem + "\n";
  return text;
}

// A step that names its needles by number, with no edge. Without a count the step states no number
// of stitches; with one, the check can hold it against the needles, as in the case of 5 sts said
// to be on n[-2..2].
PlanStep Named(int row, PlanAction action, int left, int right, int count = kNoCount,
               PlanPart part = PlanPart::None) {
  return {row, action, PlanEdge::None, count, left, right, part};
}
// A step that names an edge and a number of stitches instead of needles. Which needles it means
// depends on what is in work by then: one decrease at the right of n[-5..5] empties n[5].
PlanStep Edge(int row, PlanAction action, PlanEdge edge, int count) {
  return {row, action, edge, count, 0, 0, PlanPart::None};
}
// The row counter set back for the other side of the work.
PlanStep OtherSide(int row) {
  PlanStep reset = Named(row, PlanAction::ResetRow, 0, 0);
  // The carriage's side has to be given, as the row number alone does not tell it after a reset.
  // Set back to RC8 with the carriage at the left, one row brings it to the right at RC9, where
  // stitches at the left edge may be held.
  reset.Carriage = OtherSideStart(row).At;
  return reset;
}

// A back of 10 needles, n[-5..5], knitted to RC20 and taken off in three parts.
KnittingPlan SmallBack(std::vector<PlanStep> middle) {
  KnittingPlan plan;
  // The take-off is on RC20, so RC19 is the last row that may still be shaped.
  plan.Back.LastRow = 20;
  plan.Back.Steps.push_back(Named(0, PlanAction::CastOn, -5, 5, 10));
  // Only the cast-on is supplied here. The take-off has to come in with the middle steps, and a
  // case that tests an earlier fault can do without it.
  plan.Back.Steps.insert(plan.Back.Steps.end(), middle.begin(), middle.end());
  // The back's needles left of "0" are the wearer's right, the front's her left.
  plan.Finishing = {
      {PlanSeam::LeftShoulder, false, PlanPart::RightShoulder, PlanPart::LeftShoulder},
      {PlanSeam::RightShoulder, false, PlanPart::LeftShoulder, PlanPart::RightShoulder},
      {PlanSeam::BackNeck, true},
      {PlanSeam::LeftFrontNeck, true},
      {PlanSeam::RightFrontNeck, true}};
  return plan;
}
// The held needles come back to work first, so that the three blocks together can account for
// every needle of the piece. The blocks carry no counts, and the neck lies between the shoulders.
std::vector<PlanStep> TakeOff(int row, NeedleRange left, NeedleRange neck, NeedleRange right) {
  return {
      Named(row, PlanAction::ReturnHeld, kFarLeft, kFarRight),
      Named(row, PlanAction::TakeOff, left.Left, left.Right, kNoCount, PlanPart::LeftShoulder),
      Named(row, PlanAction::TakeOff, neck.Left, neck.Right, kNoCount, PlanPart::Neck),
      Named(row, PlanAction::TakeOff, right.Left, right.Right, kNoCount, PlanPart::RightShoulder)};
}
std::vector<PlanStep> Then(std::vector<PlanStep> a, const std::vector<PlanStep>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PlanCheck, SmallPlansShowEachFault) {
  const std::vector<PlanStep> off = TakeOff(20, {-5, -3}, {-2, 2}, {3, 5});
  struct Case {
    const char* name;
    KnittingPlan plan;
    const char* finding;  // nullptr: nothing to find
  };
  KnittingPlan oddNoted = SmallBack(Then({}, TakeOff(20, {-5, -3}, {-2, 1}, {2, 5})));
  oddNoted.Back.OddStitchNoted = true;
  KnittingPlan claim = SmallBack(off);
  claim.Back.Claims.push_back({4, "rows of shoulder short rows", 4, 8});
  KnittingPlan finishing = SmallBack(off);
  finishing.Finishing.push_back({PlanSeam::RightShoulder, false});
  // The back's and the front's blocks left of "0", hung together.
  KnittingPlan crossed = SmallBack(off);
  crossed.Finishing[0].BackPart = PlanPart::LeftShoulder;
  const Case cases[] = {
      {"a plan that can be knitted", SmallBack(off), nullptr},
      {"a take-off that leaves a needle in work", SmallBack(TakeOff(20, {-4, -3}, {-2, 2}, {3, 5})),
       "Back RC20: leaves n[-5] in work at the take-off"},
      {"a take-off of an emptied needle",
       SmallBack(Then({Edge(6, PlanAction::Decrease, PlanEdge::Left, 1)}, off)),
       "Back RC20: takes off n[-5], which holds no stitch"},
      {"a needle returned to work that went off with the centre",
       SmallBack({Named(8, PlanAction::HoldAllBut, -1, 1, 2),
                  Named(8, PlanAction::ScrapOff, -1, 1, 2), Named(8, PlanAction::ToWork, 1, 5)}),
       "Back RC8: returns n[1], which holds no stitch"},
      {"a block said to hold more stitches than it has",
       SmallBack({Named(8, PlanAction::ScrapOff, -2, 2, 5)}),
       "Back RC8: takes off 5 sts on n[-2..2], which holds 4 sts"},
      {"more stitches held at an edge than are in work",
       SmallBack({Named(8, PlanAction::HoldAllBut, 1, kFarRight),
                  Edge(9, PlanAction::ToHold, PlanEdge::Right, 6)}),
       "Back RC9: holds 6 sts at the right edge, where only 5 sts are in work"},
      {"a side finished with a needle never held",
       SmallBack({Named(8, PlanAction::HoldAllBut, 1, kFarRight),
                  Edge(9, PlanAction::ToHold, PlanEdge::Right, 4),
                  Named(10, PlanAction::SideDone, 1, kFarRight)}),
       "Back RC10: ends the side with n[1], which is still in WP, never held"},
      {"the work said to be where it is not",
       SmallBack({Edge(6, PlanAction::Decrease, PlanEdge::Right, 1),
                  Named(7, PlanAction::InWork, -5, 5, 10)}),
       "Back RC7: says the work is on n[-5..5], but it is on n[-5..4]"},
      {"shaping on the piece's last row",
       SmallBack({Edge(20, PlanAction::Decrease, PlanEdge::Right, 1)}),
       "Back RC20: shapes on RC20, past the piece's last row (RC19)"},
      {"a step on a row the work has passed",
       SmallBack({Named(8, PlanAction::ScrapOff, -1, 1, 2),
                  Named(10, PlanAction::HoldAllBut, 2, kFarRight),
                  Named(9, PlanAction::ScrapOff, 2, 2, 1)}),
       "Back RC9: asks for RC9 after RC10, without resetting the row counter"},
      {"the other side from its first row, after a reset with the carriage at the left",
       SmallBack(
           {Named(8, PlanAction::HoldAllBut, 1, kFarRight),
            Edge(9, PlanAction::ToHold, PlanEdge::Right, 5),
            Named(9, PlanAction::SideDone, 1, kFarRight), OtherSide(8),
            Named(8, PlanAction::BreakYarn, 0, 0), Named(8, PlanAction::ReturnHeld, kFarLeft, -1),
            Edge(9, PlanAction::ToHold, PlanEdge::Left, 5),
            Named(9, PlanAction::SideDone, kFarLeft, -1), Named(9, PlanAction::BreakYarn, 0, 0),
            Named(9, PlanAction::ReturnHeld, kFarLeft, kFarRight),
            Named(20, PlanAction::TakeOff, -5, -3, kNoCount, PlanPart::LeftShoulder),
            Named(20, PlanAction::TakeOff, -2, 2, kNoCount, PlanPart::Neck),
            Named(20, PlanAction::TakeOff, 3, 5, kNoCount, PlanPart::RightShoulder)}),
       nullptr},
      {"the other side reset with the carriage where it mirrors nothing",
       SmallBack({Named(8, PlanAction::HoldAllBut, 1, kFarRight),
                  Edge(9, PlanAction::ToHold, PlanEdge::Right, 5),
                  Named(9, PlanAction::SideDone, 1, kFarRight),
                  Named(8, PlanAction::ResetRow, 0, 0), Named(8, PlanAction::BreakYarn, 0, 0),
                  Named(8, PlanAction::ReturnHeld, kFarLeft, -1),
                  Edge(9, PlanAction::ToHold, PlanEdge::Left, 5)}),
       "Back RC9: holds 5 sts at the left edge, on the carriage's side"},
      // The carriage's own rules.
      {"a short-row step on the carriage's side",
       SmallBack({Named(8, PlanAction::HoldAllBut, 1, kFarRight),
                  Edge(8, PlanAction::ToHold, PlanEdge::Right, 2)}),
       "Back RC8: holds 2 sts at the right edge, on the carriage's side"},
      {"a return row that starts away from the yarn",
       SmallBack(Then({Edge(9, PlanAction::ToHold, PlanEdge::Right, 3),
                       Named(10, PlanAction::ReturnHeld, kFarLeft, kFarRight)},
                      off)),
       "Back RC10: starts RC11 from the right at n[5], away from the yarn at n[2]: a float over "
       "3 sts"},
      {"rows knitted with no needle in work",
       SmallBack({Named(8, PlanAction::HoldAllBut, 1, kFarRight),
                  Edge(9, PlanAction::ToHold, PlanEdge::Right, 5),
                  Named(12, PlanAction::ReturnHeld, kFarLeft, kFarRight)}),
       "Back RC10: knits RC10 with no needle in work"},
      {"a row carried across needles emptied in the middle",
       SmallBack(Then({Named(8, PlanAction::ScrapOff, -1, 1, 2)}, off)),
       "Back RC8: carries the yarn across n[-1..1], which hold no stitches, on RC9"},
      {"stitches scrapped off at the carriage's edge, the yarn hanging from them",
       SmallBack(Then({Named(9, PlanAction::ScrapOff, -5, -5, 1)},
                      TakeOff(20, {-4, -2}, {-1, 2}, {3, 5}))),
       "Back RC9: starts RC10 from the left at n[-4] with the yarn at n[-5]: it floats across "
       "n[-5], which holds no stitch"},
      {"stitches scrapped off at the edge away from the carriage",
       SmallBack(Then({Named(8, PlanAction::ScrapOff, -5, -5, 1)},
                      TakeOff(20, {-4, -2}, {-1, 2}, {3, 5}))),
       nullptr},
      {"stitches bound off from the carriage at its edge",
       SmallBack(Then({Edge(9, PlanAction::BindOff, PlanEdge::Left, 1)},
                      TakeOff(20, {-4, -2}, {-1, 2}, {3, 5}))),
       nullptr},
      {"a bind-off at the end of a row",
       SmallBack({Edge(9, PlanAction::BindOff, PlanEdge::Right, 1)}),
       "Back RC9: binds off at the right edge, at the end of the row away from the carriage"},
      {"the other side knitted before the carriage is threaded again",
       SmallBack(Then(
           {Named(8, PlanAction::HoldAllBut, 1, kFarRight), Named(8, PlanAction::TakeOff, 1, 5),
            OtherSide(8), Named(8, PlanAction::ReturnHeld, kFarLeft, -1)},
           off)),
       "Back RC9: knits RC9 with no yarn in the carriage"},
      {"a passage that states half its rows", claim,
       "Back RC4: states 4 rows of shoulder short rows where its shaping takes 8"},
      {"shoulders a stitch apart with no word of it",
       SmallBack(TakeOff(20, {-5, -3}, {-2, 1}, {2, 5})),
       "has shoulders of 3 sts (left) and 4 sts (right) and says nothing of the odd stitch"},
      {"shoulders a stitch apart, and the document says where", oddNoted, nullptr},
      {"a shoulder seam of two shoulders of the wearer", crossed,
       "Finishing RC0: joins the back's left shoulder block (the wearer's right) for the wearer's "
       "left shoulder"},
      {"a shoulder joined twice", finishing,
       "Finishing RC0: joins the wearer's right shoulder 2 times instead of 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string found = Findings(CheckPlan(c.plan));
    if (c.finding == nullptr) {
      EXPECT_EQ(found, "");
    } else {
      EXPECT_NE(found.find(c.finding), std::string::npos) << found;
    }
  }
}

// Each front shoulder is joined to the back's block of the same shoulder of
// the wearer: the front's right of "0" to the back's left of it.
TEST(PlanCheck, FrontShouldersMustMatchTheBacks) {
  KnittingPlan plan = SmallBack(TakeOff(20, {-5, -3}, {-2, 2}, {3, 5}));
  // A front whose right edge lost a stitch the back kept.
  plan.Front = SmallBack(Then({Edge(6, PlanAction::Decrease, PlanEdge::Right, 1)},
                              TakeOff(20, {-5, -3}, {-2, 2}, {3, 4})))
                   .Back;
  // The piece was built as a back, so without this its findings would be reported under the wrong
  // name.
  plan.Front.Piece = Piece::Front;
  // The front's own shoulders are 3 and 2 stitches. Noting that here leaves the seam as the one
  // thing to find: the front's right block n[3..4] has 2 stitches for the 3 of the back's left
  // block n[-5..-3].
  plan.Front.OddStitchNoted = true;
  EXPECT_EQ(Findings(CheckPlan(plan)),
            "Front RC20: has a right shoulder of 2 sts to join to the back's 3 sts and says "
            "nothing of the odd stitch\n");
  // Where the finishing says where the odd stitch goes, the seam can be made.
  for (FinishingStep& step : plan.Finishing) step.OddStitchNoted = true;
  // The blocks still differ by a stitch; the note alone settles it.
  EXPECT_EQ(Findings(CheckPlan(plan)), "");
}

// A cap fitted to its armholes keeps within their ease, of both; one the
// measurements give is the finished measurements' to judge.
TEST(PlanCheck, AFittedCapFitsBothArmholes) {
  KnittingPlan plan = SmallBack(TakeOff(20, {-5, -3}, {-2, 2}, {3, 5}));
  const auto cap = [&](bool fitted, double right, double left, double edge) {
    plan.Cap = {fitted,
                {.Body = BodyStyle::SetInSleeves,
                 .RightArmhole = right,
                 .LeftArmhole = left,
                 .SleeveTop = edge}};
    return Findings(CheckPlan(plan));
  };
  EXPECT_EQ(cap(true, 17.0, 17.0, 17.0 + kCapEase), "");
  EXPECT_EQ(cap(true, 17.0, 17.0, 17.0 - kCapEase), "");
  EXPECT_EQ(cap(false, 17.0, 17.0, 21.0), "");
  EXPECT_EQ(cap(true, 17.0, 17.0, 18.5),
            "Sleeve RC0: has a cap fitted to an edge of 18.50 inches for armholes of 17.00 and "
            "17.00\n");
  // Within the one armhole's ease, beyond the other's.
  EXPECT_EQ(cap(true, 17.2, 16.9, 18.1),
            "Sleeve RC0: has a cap fitted to an edge of 18.10 inches for armholes of 17.20 and "
            "16.90\n");
}

}  // namespace
}  // namespace purlane
