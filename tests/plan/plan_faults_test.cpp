// The faults a reading of real documents found, each handed to the check as
// the document had it, and rejected.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pattern/calculate.h"
#include "pattern/needles.h"
#include "plan/plan_check.h"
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

std::string FindingsOf(const KnittingPlan& plan) {
  std::string text;
  for (const PlanFinding& f : CheckPlan(plan))
    text +=
        std::string(PieceName(f.Piece)) + " RC" + std::to_string(f.Row) + ": " + f.Problem + "\n";
  return text;
}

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
    return s.Action == PlanAction::ScrapOff && s.Row == f.FrontNeck.Centre.StartRow;
  });
  const int stitches = f.FrontNeck.Centre.StepStitches;
  const NeedleRange centre = CentreNeedles(stitches);
  *scrap = {scrap->Row,  PlanAction::ScrapOff, PlanEdge::None, stitches,
            centre.Left, centre.Right,         PlanPart::None};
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
      {"back neck holds a needle more than its half", "M40", kSetIn, NeckStyle::CrewNeck, 7, 10,
       SameFigures, NeckHoldAsShortRows,
       "Back RC273: holds 5 sts at the right edge, where only 4 sts are in work"},
      {"back neck holds a needle more than its half", "W 8", kDropped, NeckStyle::VNeck, 5.5, 7.75,
       SameFigures, NeckHoldAsShortRows,
       "Back RC169: holds 8 sts at the right edge, where only 7 sts are in work"},
      {"back neck holds a needle fewer than its half", "C 2", kSetIn, NeckStyle::PlacketNeck, 8.5,
       12.25, RowsAsGiven, NeckHoldAsShortRows,
       "Back RC154: ends the side with n[15], which is still in WP, never held"},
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
      {"shoulders a stitch apart with no word of it", "M34", kDropped, NeckStyle::CrewNeck, 7, 10,
       SameFigures, OddStitchUntold,
       "Back RC0: has shoulders of 44 sts (left) and 45 sts (right) and says nothing of the odd "
       "stitch"},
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

}  // namespace
}  // namespace purlane
