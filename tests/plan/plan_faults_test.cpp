// The faults a reading of real documents found, each handed to the check as
// the document had it, and rejected.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pattern/calculate.h"
#include "pattern/knittable.h"
#include "pattern/needles.h"
#include "plan/plan_check.h"
#include "support/plan_findings.h"
#include "support/sessions.h"

namespace purlane {
namespace {

struct Fault {
  const char* name;
  const char* size;
  BodyStyle body;
  NeckStyle neck;
  Real stitchGauge;
  Real rowGauge;
  // The figures as the calculation gave them before the mend.
  std::function<void(const Session&, PatternFigures&)> figuresAsTheyWere;
  // What the document said before the mend.
  std::function<void(const PatternFigures&, KnittingPlan&)> planAsItWas;
  const char* finding;
};

using testing::FindingsOf;

const BodyStyle kSetIn = BodyStyle::SetInSleeves;
const BodyStyle kDropped = BodyStyle::DroppedShoulder;

PlanStep* Find(PiecePlan& piece, const std::function<bool(const PlanStep&)>& which) {
  for (PlanStep& s : piece.Steps)
    if (which(s)) return &s;
  return nullptr;
}

// --- the figures as they were

void SameFigures(const Session&, PatternFigures&) {}

// The front neck's decreases took one repeat more than its side holds.
void NeckRepeatMore(const Session&, PatternFigures& f) {
  ShapingRun& decreases = f.FrontNeck.Decreases;
  ShapingStep& last = IsEmpty(decreases.Second) ? decreases.First : decreases.Second;
  ++last.StepTimes;
}

// The front's shoulder, one repeat short of the back's, as the calculation
// makes it.
ShapingRun FrontShoulder(const ShapingRun& back) {
  ShapingRun front = back;
  const int secondTimes = back.Second.StepTimes - 1;
  front.First.StepTimes = static_cast<Figure>(back.First.StepTimes + std::min(0, secondTimes));
  front.Second.StepTimes = static_cast<Figure>(std::max(0, secondTimes));
  return front;
}

// The short rows took the rows they were given, past the top or not.
void RowsAsGiven(const Session& s, PatternFigures& f) {
  const Real rg = s.Garment.RowGauge;
  const Measurements& m = s.Sizes;
  ShoulderFigures& shoulder = f.Shoulder;
  shoulder.ShortRows.Rows = RoundFigure(rg * m.ShoulderSlope);
  MakeEven(shoulder.ShortRows.Rows);
  shoulder.Back = DistributeShaping(Direction::Narrowing, Spread::TwoRow, shoulder.Back.First,
                                    shoulder.ShortRows);
  shoulder.Front = FrontShoulder(shoulder.Back);
  BackNeckFigures& neck = f.BackNeck;
  neck.ShortRows.Rows = RoundFigure((rg * m.ShoulderSlope) * 0.8);
  MakeEven(neck.ShortRows.Rows);
  neck.Sides =
      DistributeShaping(Direction::Narrowing, Spread::TwoRow, neck.Sides.First, neck.ShortRows);
}

// The back neck started on the even row its lift gave, the top row itself.
void NeckOnTheTopRow(const Session&, PatternFigures& f) {
  BackNeckFigures& neck = f.BackNeck;
  neck.StartRow = neck.Sides.First.StartRow = f.TotalRows;
  neck.ShortRows.Rows = 0;
  neck.Sides =
      DistributeShaping(Direction::Narrowing, Spread::TwoRow, neck.Sides.First, neck.ShortRows);
}

// The left shoulder block counted from the neck, not from the armhole.
void LeftShoulderFromTheNeck(const Session&, PatternFigures& f) {
  f.LeftShoulderNeedles.Left =
      static_cast<Figure>(f.NeckNeedles.Left - f.Shoulder.ShortRows.Stitches);
}

// The V-neck's every-row decreases took whole repeats of two off the end, so
// an odd half kept a stitch: 2s-1r-15x for the 31 of n[1..31].
void VNeckPairsTrimmed(const Session&, PatternFigures& f) {
  f.FrontNeck.Decreases.Second.StepTimes = 0;
}

// --- the document as it was

void SamePlan(const PatternFigures&, KnittingPlan&) {}

// The crew's right side returned from the centre block's own right end.
void ReturnedFromTheCentre(const PatternFigures&, KnittingPlan& plan) {
  Find(plan.Front, [](const PlanStep& s) { return s.Action == PlanAction::ToWork; })->Left -= 1;
}

// The placket's crew part said the work was on from the crew centre's end.
void PlacketWorkFromTheCentre(const PatternFigures& f, KnittingPlan& plan) {
  Find(plan.Front, [&](const PlanStep& s) {
    return s.Action == PlanAction::InWork && s.Row == f.FrontNeck.Centre.StartRow;
  })->Left -= 1;
}

// "Scrap off the center 19 sts": the whole crew centre, the placket's too.
void ScrapOffTheWholeCentre(const PatternFigures& f, KnittingPlan& plan) {
  PlanStep* scrap = Find(plan.Front, [&](const PlanStep& s) {
    return (s.Action == PlanAction::ScrapOff || s.Action == PlanAction::BindOff) &&
           s.Row == f.FrontNeck.Centre.StartRow;
  });
  const int stitches = f.FrontNeck.Centre.StepStitches;
  const NeedleRange centre = CentreNeedles(stitches);
  *scrap = {scrap->Row,  PlanAction::ScrapOff, PlanEdge::None, stitches,
            centre.Left, centre.Right,         PlanPart::None};
}

// What was left of the crew centre by the placket scrapped off on each side,
// also where the carriage stood at that edge.
void CrewRemnantScrappedOff(const PatternFigures& f, KnittingPlan& plan) {
  const NeedleRange centre = CentreNeedles(f.FrontNeck.Centre.StepStitches);
  const int from = f.FrontNeck.Placket.RightNeedle + 1;
  PlanStep* bound = Find(plan.Front, [&](const PlanStep& s) {
    return s.Action == PlanAction::BindOff && s.Row == f.FrontNeck.Centre.StartRow;
  });
  *bound = {bound->Row, PlanAction::ScrapOff, PlanEdge::None, NeedleCount(from, centre.Right),
            from,       centre.Right,         PlanPart::None, bound->Carriage};
}

// The back's division held as many needles right of "0" as its short rows take.
void NeckHoldAsShortRows(const PatternFigures& f, KnittingPlan& plan) {
  PlanStep* hold = Find(plan.Back, [](const PlanStep& s) {
    return s.Action == PlanAction::ToHold && s.Edge == PlanEdge::None && s.Left == 1;
  });
  hold->Right = hold->Count = f.BackNeck.ShortRows.Stitches;
}

// "in 8 rows": the two-row steps, not the rows.
int TwoRowSteps(const ShapingRequest& request) { return (request.Rows - request.Rows % 2) / 2; }
void ShoulderRowsHalved(const PatternFigures& f, KnittingPlan& plan) {
  plan.Back.Claims[0].Stated = TwoRowSteps(f.Shoulder.ShortRows);
}
void NeckRowsHalved(const PatternFigures& f, KnittingPlan& plan) {
  plan.Back.Claims[2].Stated = TwoRowSteps(f.BackNeck.ShortRows);
}

// The V-neck's second piece along the back neck and the joined side's edge.
void SecondPieceOnTheJoinedSide(const PatternFigures&, KnittingPlan& plan) {
  std::vector<FinishingStep>& steps = plan.Finishing;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].Seam != PlanSeam::RightFrontNeck) continue;
    steps[i].Seam = PlanSeam::BackNeck;
    steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                 {PlanSeam::LeftFrontNeck, true});
    return;
  }
}

// "Join the remaining shoulder and neck ribbing." after the placket's bands.
void ClosingAsForABand(const PatternFigures&, KnittingPlan& plan) {
  plan.Finishing.push_back({PlanSeam::RightShoulder, false});
  plan.Finishing.push_back({PlanSeam::BandEnds, false});
}

// "JOIN ONE SHOULDER ... hang the body's left shoulder sts ... the left front
// shoulder sts": the back's block left of "0" (the wearer's right) on the
// left front's.
void BacksLeftOnTheLeftFront(const PatternFigures&, KnittingPlan& plan) {
  plan.Finishing.front().BackPart = PlanPart::LeftShoulder;
}

// A shoulder seam of 33 sts to 32, without a word of where the odd one goes.
void OddShoulderStitchUntold(const PatternFigures&, KnittingPlan& plan) {
  for (FinishingStep& step : plan.Finishing) step.OddStitchNoted = false;
}

// The left side's odd stitch, without a word of it.
void OddStitchUntold(const PatternFigures&, KnittingPlan& plan) {
  plan.Back.OddStitchNoted = false;
}

// --- the carriage as it was not followed

// The right front's shoulder steps on the back's rows, where the carriage is
// at the right edge they hold.
void FrontShoulderOnTheBacksRows(const Session&, PatternFigures& f) {
  ShapingRun& front = f.Shoulder.Front;
  front.First.StartRow = f.Shoulder.StartRow;
  front.Second.StartRow = static_cast<Figure>(StepEnd(front.First));
}

// The right front's held needles knitted again on the top row, with the
// carriage beyond them and the yarn at the neck edge.
void FrontReturnedOnTheTopRow(const PatternFigures& f, KnittingPlan& plan) {
  for (PlanStep& s : plan.Front.Steps) {
    if (s.Action == PlanAction::ResetRow && s.Row > 0) return;  // the right front only
    if (s.Row == f.TotalRows - 1 &&
        (s.Action == PlanAction::ReturnHeld || s.Action == PlanAction::KnitRow)) {
      s.Row = f.TotalRows;
      s.Carriage = Opposite(s.Carriage);
    } else if (s.Row == f.TotalRows) {
      s.Row = f.TotalRows + 1;
    }
  }
}

// The back's other side started again with the carriage where the row
// counter's evenness puts it, the right, for steps mirrored at the same rows.
void OtherSideFromTheRight(const PatternFigures&, KnittingPlan& plan) {
  Find(plan.Back, [](const PlanStep& s) {
    return s.Action == PlanAction::ResetRow && s.Row > 0;
  })->Carriage = Side::Right;
}

// "K 2 rows." after the placket's scrap-off, both sides together.
void PlacketTwoRowsTogether(const PatternFigures&, KnittingPlan& plan) {
  PlanStep* hold = Find(plan.Front, [](const PlanStep& s) {
    return s.Action == PlanAction::HoldAllBut && s.Right >= kFarRight;
  });
  for (PlanStep& s : plan.Front.Steps)
    if (s.Row == hold->Row && (&s == hold || s.Action == PlanAction::InWork)) s.Row += 2;
}

TEST(PlanFaults, EachFaultOfTheReadingIsRejected) {
  const Fault faults[] = {
      {"front take-off names an emptied needle", "W 8", kDropped, NeckStyle::VNeck, 5.5, 7.75,
       NeckRepeatMore, SamePlan, "Front RC170: takes off n[12], which holds no stitch"},
      {"front take-off names an emptied needle", "M40", kSetIn, NeckStyle::PlacketNeck, 7, 10,
       NeckRepeatMore, SamePlan, "Front RC274: takes off n[20], which holds no stitch"},
      {"a needle gone with the centre returned to work", "M40", kSetIn, NeckStyle::CrewNeck, 7, 10,
       SameFigures, ReturnedFromTheCentre, "Front RC246: returns n[9], which holds no stitch"},
      {"a needle gone with the centre returned to work", "M48", kDropped, NeckStyle::UNeck, 7, 10,
       SameFigures, ReturnedFromTheCentre, "Front RC196: returns n[11], which holds no stitch"},
      {"a needle gone with the centre said to be in work", "C 2", kSetIn, NeckStyle::PlacketNeck,
       8.5, 12.25, SameFigures, PlacketWorkFromTheCentre,
       "Front RC129: says the work is on n[7..33], but it is on n[8..33]"},
      {"the placket's crew part scraps off stitches the placket took", "M40", kSetIn,
       NeckStyle::PlacketNeck, 7, 10, SameFigures, ScrapOffTheWholeCentre,
       "Front RC245: takes off 19 sts on n[-10..9], which holds 10 sts"},
      {"the placket's crew part scrapped off at the carriage's edge", "M34", kSetIn,
       NeckStyle::PlacketNeck, 7, 10, SameFigures, CrewRemnantScrappedOff,
       "Front RC221: starts RC222 from the left at n[10] with the yarn at n[5]: it floats "
       "across n[5..9], which hold no stitches"},
      {"the placket's crew part scrapped off at the carriage's edge", "W18", kDropped,
       NeckStyle::PlacketNeck, 8, 12, SameFigures, CrewRemnantScrappedOff,
       "which hold no stitches"},
      {"back neck holds a needle more than its half", "M40", kSetIn, NeckStyle::CrewNeck, 7, 10,
       SameFigures, NeckHoldAsShortRows,
       "Back RC273: holds 5 sts at the right edge, where only 4 sts are in work"},
      {"back neck holds a needle more than its half", "W 8", kDropped, NeckStyle::VNeck, 5.5, 7.75,
       SameFigures, NeckHoldAsShortRows,
       "Back RC169: holds 8 sts at the right edge, where only 7 sts are in work"},
      {"back neck holds a needle fewer than its half", "C 2", kSetIn, NeckStyle::PlacketNeck, 8.5,
       12.25, RowsAsGiven, NeckHoldAsShortRows,
       "Back RC153: ends the side with n[15], which is still in WP, never held"},
      {"back neck on the top row, with no rows for its short rows", "C 2", kDropped,
       NeckStyle::CrewNeck, 3, 4, NeckOnTheTopRow, SamePlan,
       "Back RC50: shapes on RC50, past the piece's last row (RC49)"},
      {"back shoulder past the top", "C 2", kSetIn, NeckStyle::PlacketNeck, 8.5, 12.25, RowsAsGiven,
       SamePlan, "Back RC153: shapes on RC153, past the piece's last row (RC151)"},
      {"shoulder short rows state half their rows", "M40", kSetIn, NeckStyle::CrewNeck, 7, 10,
       SameFigures, ShoulderRowsHalved,
       "Back RC258: states 8 rows of shoulder short rows where its shaping takes 16"},
      {"back neck short rows state half their rows", "M40", kSetIn, NeckStyle::CrewNeck, 7, 10,
       SameFigures, NeckRowsHalved,
       "Back RC262: states 6 rows of back neck short rows where its shaping takes 12"},
      {"V-neck band's second piece on the joined side", "M40", kSetIn, NeckStyle::VNeck, 7, 10,
       SameFigures, SecondPieceOnTheJoinedSide,
       "Finishing RC0: covers the right front's neck edge 0 times instead of 1"},
      {"placket garment joins the remaining shoulder twice", "M40", kSetIn, NeckStyle::PlacketNeck,
       7, 10, SameFigures, ClosingAsForABand,
       "Finishing RC0: joins the wearer's right shoulder 2 times instead of 1"},
      {"placket garment joins a neck ribbing it has not", "M40", kSetIn, NeckStyle::PlacketNeck, 7,
       10, SameFigures, ClosingAsForABand,
       "Finishing RC0: joins the ends of the neckband 1 time instead of 0"},
      {"the back's right shoulder joined to the wearer's left front", "M40", kSetIn,
       NeckStyle::CrewNeck, 7, 10, SameFigures, BacksLeftOnTheLeftFront,
       "Finishing RC0: joins the back's left shoulder block (the wearer's right) for the wearer's "
       "left shoulder"},
      {"shoulder seams a stitch apart with no word of it", "M34", kSetIn, NeckStyle::CrewNeck, 7,
       10, SameFigures, OddShoulderStitchUntold,
       "has a left shoulder of 32 sts to join to the back's 33 sts and says nothing of the odd "
       "stitch"},
      {"back's left edge needle never taken off", "M40", kSetIn, NeckStyle::VNeck, 6.5, 10,
       LeftShoulderFromTheNeck, SamePlan, "Back RC274: leaves n[-53] in work at the take-off"},
      {"V-neck's odd half a stitch short at the shoulder", "M40", kSetIn, NeckStyle::VNeck, 11.5,
       5.5, VNeckPairsTrimmed, SamePlan, "Front RC150: leaves n[31] in work at the take-off"},
      {"shoulders a stitch apart with no word of it", "M34", kDropped, NeckStyle::CrewNeck, 7, 10,
       SameFigures, OddStitchUntold,
       "Back RC0: has shoulders of 44 sts (left) and 45 sts (right) and says nothing of the odd "
       "stitch"},
      {"front shoulder steps on the carriage's side", "M40", kSetIn, NeckStyle::VNeck, 7, 10,
       FrontShoulderOnTheBacksRows, SamePlan,
       "Front RC258: holds 4 sts at the right edge, on the carriage's side"},
      {"front shoulder knitted again away from the yarn", "M40", kSetIn, NeckStyle::VNeck, 7, 10,
       SameFigures, FrontReturnedOnTheTopRow,
       "Front RC274: starts RC275 from the right at n[56], away from the yarn at n[24]: a float "
       "over 32 sts"},
      {"back's other side on the carriage's side", "M40", kSetIn, NeckStyle::VNeck, 7, 10,
       SameFigures, OtherSideFromTheRight,
       "Back RC262: holds 1 st at the right edge, on the carriage's side"},
      {"placket's two rows carried across the empty centre", "C 4", kSetIn, NeckStyle::PlacketNeck,
       5, 7, SameFigures, PlacketTwoRowsTogether, "which hold no stitches"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(std::string(f.name) + ", " + f.size);
    const Session s = testing::StandardSession(testing::SizeTableOf(f.size), f.body, f.neck,
                                               f.stitchGauge, f.rowGauge);
    Design design = testing::DesignOfAny(s);
    // Mended, the garment can be knitted as written.
    EXPECT_EQ(FindingsOf(PlanKnitting(design)), "");
    f.figuresAsTheyWere(s, design.Figures);
    KnittingPlan plan = PlanKnitting(design);
    f.planAsItWas(design.Figures, plan);
    const std::string found = FindingsOf(plan);
    EXPECT_NE(found.find(f.finding), std::string::npos) << found;
  }
}

// Garments the rules cannot knit, found by an independent recalculation at
// gauges the common ones do not reach: the plan of today's figures shows the
// fault, and the garment is refused with its reason.
TEST(PlanFaults, EachGarmentTheRulesCannotKnitIsRefused) {
  struct Refused {
    const char* name;
    Session session;
    const char* finding;
    const char* reason;
  };
  const auto custom = [](const char* size, BodyStyle body, NeckStyle neck, Real sg, Real rg,
                         const std::function<void(Measurements&)>& change) {
    Session s = testing::StandardSession(testing::SizeTableOf(size), body, neck, sg, rg);
    s.Garment.SizeCode = kCustomSizeCode;
    change(s.Sizes);
    SetShoulderFromBack(s.Sizes);
    return s;
  };
  const char* const neckRows =
      "Cannot write instructions: the front neck has more stitches to decrease than rows to "
      "decrease them in.";
  const Refused cases[] = {
      {"the left side's extra neck stitch makes three on a row",
       testing::StandardSession(testing::SizeTableOf("W 8"), kDropped, NeckStyle::CrewNeck, 8.25,
                                4),
       "Front RC83: decreases 3 sts at the right edge on one row, more than two", neckRows},
      {"the left side's extra neck stitch makes three on a row",
       testing::StandardSession(testing::SizeTableOf("M38"), kSetIn, NeckStyle::CrewNeck, 11.75,
                                7.75),
       "decreases 3 sts at the right edge on one row, more than two", neckRows},
      {"the left side's extra neck stitch makes three on a row",
       testing::StandardSession(testing::SizeTableOf("C10"), kSetIn, NeckStyle::CrewNeck, 12, 6.25),
       "decreases 3 sts at the right edge on one row, more than two", neckRows},
      {"a neck on the shoulder row: the left side's stitch has no decrease to go with",
       custom("M40", kDropped, NeckStyle::CrewNeck, 6, 5,
              [](Measurements& m) {
                m.BackNeckWidth = 0.5;
                m.ShoulderSlope = 0.5;
              }),
       "Front RC132: leaves n[-2] in work at the take-off", neckRows},
      {"a placket wider than the crew centre on the left",
       custom("C 8", kDropped, NeckStyle::PlacketNeck, 3, 12,
              [](Measurements& m) {
                m.Chest = 41.625;
                m.ChestEase = 2;
                m.ArmholeDepth = 4.375;
                m.PlacketWidth = 2.25;
              }),
       "Front RC186: takes off n[-8], which holds no stitch",
       "Cannot write instructions: the placket is wider than the front neck."},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string found = FindingsOf(PlanKnitting(testing::DesignOfAny(c.session)));
    EXPECT_NE(found.find(c.finding), std::string::npos) << found;
    EXPECT_EQ(CheckKnittable(c.session.Garment, c.session.Sizes).Message(), c.reason);
  }
}

}  // namespace
}  // namespace purlane
