#include "plan/plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "pattern/finishing_figures.h"
#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/shape.h"
#include "plan/plan_finishing.h"

namespace purlane {

namespace {

int RowsTaken(const ShapingStep& step) { return StepEnd(step) - step.StartRow; }

PlanEdge EdgeOf(Side side) { return side == Side::Left ? PlanEdge::Left : PlanEdge::Right; }

// The piece being planned, one step after another.
class Plan {
 public:
  explicit Plan(PiecePlan& piece) : piece_(piece) {}

  void Add(int row, PlanAction action, int left, int right, int count = kNoCount,
           PlanPart part = PlanPart::None) {
    piece_.Steps.push_back(
        {row, action, PlanEdge::None, count, left, right, part, carriage_.On(row)});
  }
  void AtEdge(int row, PlanAction action, PlanEdge edge, int count) {
    piece_.Steps.push_back({row, action, edge, count, 0, 0, PlanPart::None, carriage_.On(row)});
  }
  // The row counter set to `start.Row`, the carriage then on `start.At`.
  void Reset(Carriage start) {
    carriage_ = start;
    Add(start.Row, PlanAction::ResetRow, 0, 0);
  }
  // The row counter as it is at a row (a step planned out of order, on the
  // first side, once the other side has begun).
  // A bind-off is worked at the beginning of a row, from the carriage's side.
  void BindOffAtCarriage(int row, int count) {
    AtEdge(row, PlanAction::BindOff, EdgeOf(carriage_.On(row)), count);
  }
  void AtEdges(int row, PlanAction action, int count) {
    AtEdge(row, action, PlanEdge::Left, count);
    AtEdge(row, action, PlanEdge::Right, count);
  }
  // The document's "n[a..b], k sts": the count always goes with the block.
  void InWork(int row, int left, int right) {
    Add(row, PlanAction::InWork, left, right, NeedleCount(left, right));
  }
  void Claim(int row, std::string what, int stated, int taken) {
    piece_.Claims.push_back({row, std::move(what), stated, taken});
  }
  // One sequence, "sxr-x", at the edges of `at` that move: a decrease or a hold on the
  // first row of every repeat, an increase on its last, so that the sleeve
  // widens from the cuff up rather than on its cast-on row.
  void Sequence(const ShapingStep& step, PlanAction action, const Work& at) {
    if (IsEmpty(step)) return;
    const int late = action == PlanAction::Increase ? step.StepRows - 1 : 0;
    for (int j = 0; j < step.StepTimes; ++j) {
      const int row = step.StartRow + step.StepRows * j + late;
      if (at.LeftEdge) AtEdge(row, action, PlanEdge::Left, step.StepStitches);
      if (at.RightEdge) AtEdge(row, action, PlanEdge::Right, step.StepStitches);
    }
  }

  std::size_t Size() const { return piece_.Steps.size(); }
  // The last step since `from` at `edge` takes `by` stitches more (fewer when
  // negative), and goes when it has none left.
  void AdjustLast(std::size_t from, PlanEdge edge, int by) {
    if (by == 0) return;
    for (std::size_t i = piece_.Steps.size(); i > from; --i) {
      PlanStep& step = piece_.Steps[i - 1];
      if (step.Edge != edge) continue;
      step.Count += by;
      if (step.Count <= 0)
        piece_.Steps.erase(piece_.Steps.begin() + static_cast<std::ptrdiff_t>(i - 1));
      return;
    }
  }
  void NoteOddStitch() { piece_.OddStitchNoted = true; }
  // Sorting moves steps within a side, whose carriage is the same.
  // Steps added since `from`, put in the order of their rows.
  void InRowOrder(std::size_t from) {
    std::stable_sort(piece_.Steps.begin() + static_cast<std::ptrdiff_t>(from), piece_.Steps.end(),
                     [](const PlanStep& a, const PlanStep& b) { return a.Row < b.Row; });
  }

 private:
  PiecePlan& piece_;
  Carriage carriage_ = kPieceStart;
};

// ---------------------------------------------------------------- the body

// The cast-on, the rib and its transfer, and RC000 of the main knitting.
void PlanCastOnAndRib(Plan& plan, NeedleRange needles, int ribRows) {
  plan.Add(0, PlanAction::CastOn, needles.Left, needles.Right,
           NeedleCount(needles.Left, needles.Right));
  plan.Add(0, PlanAction::Rib, needles.Left, needles.Right, ribRows);
  plan.Add(ribRows, PlanAction::Transfer, needles.Left, needles.Right);
  plan.Reset(kPieceStart);
}

void PlanBodyStart(Plan& plan, const PatternFigures& f) {
  PlanCastOnAndRib(plan, f.Body.CastOn, f.Body.RibRows);
}

// The set-in armhole as the document writes it: the bind-off, then each
// decrease sequence, with the needles left after each.
NeedleRange PlanArmholes(Plan& plan, const ArmholeFigures& armhole,
                         int until = std::numeric_limits<int>::max()) {
  for (const ArmholeStage& stage : ArmholeStages(armhole, until)) {
    const ShapingStep& step = *stage.Step;
    if (stage.BindOff) {
      for (int j = 0; j < step.StepTimes; ++j)
        plan.BindOffAtCarriage(step.StartRow + j, step.StepStitches);
    } else {
      plan.Sequence(step, PlanAction::Decrease, Work{});
    }
    plan.InWork(stage.EndRow, stage.Left, stage.Right);
  }
  return WorkAboveArmholes(armhole);
}

NeedleRange PlanLowerBody(Plan& plan, const GarmentInfo& g, const PatternFigures& f) {
  PlanBodyStart(plan, f);
  if (g.BodyStyle == BodyStyle::SetInSleeves) return PlanArmholes(plan, f.Armhole);
  if (g.BodyStyle == BodyStyle::Raglan) {
    // The front's raglan goes on at each side of its neck, once divided.
    return PlanArmholes(plan, RaglanBelow(f.Armhole, f.FrontNeck.StartRow), f.FrontNeck.StartRow);
  }
  // The dropped sleeve is sewn in between the marks and the shoulder.
  plan.Add(f.Body.MarkerRow, PlanAction::Marker, f.Body.CastOn.Left, f.Body.CastOn.Right);
  return f.Body.CastOn;
}

// The back's shoulders and neck. The carriage stands at the right on even
// rows: each shoulder step holds its stitches at the left edge on its first
// row and at the right edge on its second. From the neck row on only the
// right side is knitted; each neck step holds its stitches at the neck edge on
// its first row, the first of them together with the division of the work.
// The left side then repeats the right's steps, reversed.
void PlanBackTop(Plan& plan, const PatternFigures& f, NeedleRange body) {
  const int shoulderRow = f.Shoulder.StartRow;
  const int neckRow = f.BackNeck.StartRow;
  const int neckHold = BackNeckFirstHold(f);

  const auto rowsTaken = [](const ShapingRun& run) {
    return RowsTaken(run.First) + RowsTaken(run.Second);
  };
  plan.Claim(shoulderRow, "rows of shoulder short rows", RowsOfSequences(f.Shoulder.Back),
             rowsTaken(f.Shoulder.Back));
  plan.Claim(shoulderRow, "stitches of shoulder short rows", f.Shoulder.ShortRows.Stitches,
             Shaped(f.Shoulder.Back));
  plan.Claim(neckRow, "rows of back neck short rows", RowsOfSequences(f.BackNeck.Sides),
             rowsTaken(f.BackNeck.Sides));
  plan.Claim(neckRow, "stitches of back neck short rows", f.BackNeck.ShortRows.Stitches,
             Shaped(f.BackNeck.Sides));

  // The first side, with the needles the document lists row by row.
  int heldBeforeNeck = 0;
  for (const BackRow& r : BackFirstSide(f)) {
    if (r.LeftShoulder > 0) plan.AtEdge(r.Row, PlanAction::ToHold, PlanEdge::Left, r.LeftShoulder);
    heldBeforeNeck += r.LeftShoulder;
    if (r.Divides) {
      plan.Add(r.Row, PlanAction::HoldAllBut, 1, kFarRight);
      if (neckHold > 0) plan.Add(r.Row, PlanAction::ToHold, 1, neckHold, neckHold);
    }
    if (r.RightShoulder > 0)
      plan.AtEdge(r.Row, PlanAction::ToHold, PlanEdge::Right, r.RightShoulder);
    if (r.Neck > 0) plan.AtEdge(r.Row, PlanAction::ToHold, PlanEdge::Left, r.Neck);
    if (r.Listed) plan.InWork(r.Row, r.Left, r.Right);
  }
  const int end = BackSideDone(f);
  plan.Add(end, PlanAction::SideDone, 1, kFarRight);

  // The other side, reversing all directions, with the carriage at the left
  // and the yarn threaded again there: its needles back to WP but for the
  // shoulder stitches it held before the neck row, the neck's needles left of
  // "0" to HP, then the first side's steps on the same rows at the opposite
  // edges.
  plan.Reset(OtherSideStart(neckRow));
  plan.Add(neckRow, PlanAction::BreakYarn, 0, 0);
  plan.Add(neckRow, PlanAction::ToWork, MoveNeedle(body.Left, heldBeforeNeck), -1);
  if (neckHold > 0) plan.Add(neckRow, PlanAction::ToHold, -neckHold, -1, neckHold);
  // Where the left side is a needle wider or narrower, its last step at that
  // edge takes the difference, as the document says (the shoulder's in
  // BackLeftShoulderSteps, which the first side's rows follow too).
  const SideDifference odd = LeftSideDifference(Piece::Back, NeckStyle::CrewNeck, f);
  const std::size_t otherSide = plan.Size();
  for (const auto& [row, stitches] : BackLeftShoulderSteps(f))
    if (row >= neckRow && stitches > 0)
      plan.AtEdge(row, PlanAction::ToHold, PlanEdge::Left, stitches);
  const std::size_t neckSteps = plan.Size();
  for (const ShapingStep* step : {&f.BackNeck.Sides.First, &f.BackNeck.Sides.Second})
    plan.Sequence(*step, PlanAction::ToHold, Work{.LeftEdge = false});
  plan.AdjustLast(neckSteps, PlanEdge::Right, odd.Neck);
  plan.InRowOrder(otherSide);
  if (odd.Any()) plan.NoteOddStitch();
  plan.Add(end, PlanAction::SideDone, kFarLeft, -1);

  // Full knit, the yarn broken and threaded again, one row over every needle,
  // then the three parts off.
  plan.Add(end, PlanAction::BreakYarn, 0, 0);
  plan.Add(end, PlanAction::ReturnHeld, kFarLeft, kFarRight);
  plan.Add(end, PlanAction::KnitRow, kFarLeft, kFarRight);
  const int top = end + 1;
  const std::array<std::pair<NeedleRange, PlanPart>, 3> parts{{
      {f.LeftShoulderNeedles, PlanPart::LeftShoulder},
      {f.NeckNeedles, PlanPart::Neck},
      {f.RightShoulderNeedles, PlanPart::RightShoulder},
  }};
  for (const auto& [block, part] : parts)
    plan.Add(top, PlanAction::TakeOff, block.Left, block.Right,
             NeedleCount(block.Left, block.Right), part);
}

// ---------------------------------------------------------------- the front

// A pair of sequences written by the shaping service: the work it starts
// from, each sequence at the moving edges, and what each leaves. Whether the needles in work after
// each sequence are listed, as the document lists them for the side it writes out.
enum class WorkListed : std::uint8_t { Yes, No };

void PlanShaping(Plan& plan, Work work, Direction direction, PlanAction action,
                 const ShapingRun& run, WorkListed listed = WorkListed::Yes) {
  const bool writeWork = listed == WorkListed::Yes;
  if (IsEmpty(run)) return;
  if (writeWork) plan.InWork(run.First.StartRow, work.Left, work.Right);
  for (const ShapingStep* step : {&run.First, &run.Second}) {
    if (IsEmpty(*step)) continue;
    plan.Sequence(*step, action, work);
    work.Shape(Shaped(*step), direction);
    if (writeWork) plan.InWork(StepEnd(*step), work.Left, work.Right);
  }
}

// The same sequences at the opposite edge, for the side knitted "reversing
// all directions", of which the document lists no needles.
void PlanReversed(Plan& plan, Work work, PlanAction action, const ShapingRun& run, int odd) {
  std::swap(work.LeftEdge, work.RightEdge);
  const std::size_t from = plan.Size();
  PlanShaping(plan, work, Direction::Narrowing, action, run, WorkListed::No);
  plan.AdjustLast(from, work.LeftEdge ? PlanEdge::Left : PlanEdge::Right, odd);
}

// The right side of the front is knitted first; the left "reversing all
// directions" after it.
enum class FrontSide : std::uint8_t { Right, Left };

// What is left of the placket's crew centre on one side, n[left..right]:
// scrapped off, or bound off from the carriage where it stands at that edge.
void TakeOffCrewRemnant(Plan& plan, const PatternFigures& f, int left, int right) {
  const int row = f.FrontNeck.Centre.StartRow;
  const int count = NeedleCount(left, right);
  if (!PlacketCrewBoundOff(f)) {
    plan.Add(row, PlanAction::ScrapOff, left, right, count);
  } else if (count > 0) {
    plan.BindOffAtCarriage(row, count);
  }
}

void PlanFrontNeck(Plan& plan, const GarmentInfo& g, const PatternFigures& f, FrontSide side) {
  const bool rightSide = side == FrontSide::Right;
  const FrontNeckFigures& neck = f.FrontNeck;
  const int row = neck.StartRow;
  const Work work = NeckWork(g.NeckStyle, neck);
  const int odd = LeftSideDifference(Piece::Front, g.NeckStyle, f).Neck;
  const auto shape = [&] {
    if (rightSide) {
      PlanShaping(plan, work, Direction::Narrowing, PlanAction::Decrease, neck.Decreases);
    } else {
      PlanReversed(plan, work, PlanAction::Decrease, neck.Decreases, odd);
    }
  };
  switch (g.NeckStyle) {
    case NeckStyle::VNeck:
      if (rightSide) {
        plan.Add(row, PlanAction::CrossStitches, -1, 1);
        plan.Add(row, PlanAction::HoldAllBut, 1, kFarRight);
      } else {
        plan.Add(row, PlanAction::ReturnHeld, kFarLeft, -1);
      }
      shape();
      return;
    case NeckStyle::PlacketNeck: {
      const ShapingStep& crew = neck.Centre;
      const ShapingStep& placket = neck.Placket;
      const NeedleRange centre = CentreNeedles(crew.StepStitches);
      if (rightSide) {
        plan.Add(row, PlanAction::ScrapOff, placket.LeftNeedle, placket.RightNeedle,
                 placket.StepStitches);
        plan.Add(row, PlanAction::HoldAllBut, placket.RightNeedle + 1, kFarRight);
        plan.Add(row, PlanAction::InWork, placket.RightNeedle + 1, crew.RightNeedle);
        // What is left of the crew centre on this side of the placket.
        TakeOffCrewRemnant(plan, f, placket.RightNeedle + 1, centre.Right);
        plan.Add(crew.StartRow, PlanAction::InWork, work.Left, crew.RightNeedle);
      } else {
        plan.Add(row, PlanAction::ReturnHeld, kFarLeft, -1);
        TakeOffCrewRemnant(plan, f, centre.Left, placket.LeftNeedle - 1);
      }
      shape();
      return;
    }
    case NeckStyle::CrewNeck:
    case NeckStyle::UNeck: {
      const int stitches = neck.Centre.StepStitches;
      const NeedleRange centre = CentreNeedles(stitches);
      if (rightSide) {
        plan.Add(row, PlanAction::HoldAllBut, centre.Left, centre.Right, stitches);
        plan.Add(row, PlanAction::ScrapOff, centre.Left, centre.Right, stitches);
        plan.Add(row, PlanAction::ToWork, work.Left, neck.Decreases.First.RightNeedle);
      } else {
        plan.Add(row, PlanAction::ReturnHeld, kFarLeft, -1);
      }
      shape();
      return;
    }
  }
}

void PlanFrontShoulder(Plan& plan, const GarmentInfo& g, const PatternFigures& f, FrontSide side) {
  const bool rightSide = side == FrontSide::Right;
  const ShapingRun& run = f.Shoulder.Front;
  const ShapingStep& first = run.First;
  const NeedleRange& block = rightSide ? f.RightShoulderNeedles : f.LeftShoulderNeedles;
  const Work work{.Left = FrontShoulderLeft(g.NeckStyle, f, first.LeftNeedle),
                  .Right = first.RightNeedle,
                  .LeftEdge = false};
  const SideDifference odd = LeftSideDifference(Piece::Front, g.NeckStyle, f);
  if (rightSide) {
    PlanShaping(plan, work, Direction::Narrowing, PlanAction::ToHold, run);
  } else {
    PlanReversed(plan, work, PlanAction::ToHold, run, odd.Shoulder);
    if (odd.Any()) plan.NoteOddStitch();
  }
  // A short-rowed shoulder is knitted once more from the neck edge, where
  // the carriage and the yarn are, so that no float crosses its held needles.
  const int top = f.TotalRows;
  const int again = FrontTopRow(f);
  const bool shaped = !IsEmpty(run);
  if (rightSide) {
    const int left = shaped ? FrontShoulderLeft(g.NeckStyle, f, block.Left) : block.Left;
    if (shaped) {
      plan.Add(again, PlanAction::ReturnHeld, left, block.Right);
      plan.Add(again, PlanAction::KnitRow, left, block.Right);
    }
    plan.InWork(top, left, block.Right);
  } else if (shaped) {
    plan.Add(again, PlanAction::ReturnHeld, kFarLeft, -1);
    plan.Add(again, PlanAction::KnitRow, kFarLeft, -1);
  }
  plan.Add(top, PlanAction::TakeOff, block.Left, block.Right, NeedleCount(block.Left, block.Right),
           rightSide ? PlanPart::RightShoulder : PlanPart::LeftShoulder);
}

// ---------------------------------------------------------------- raglan

// The back's raglan to the top, where its neck comes off.
void PlanRaglanBack(Plan& plan, const PatternFigures& f) {
  PlanBodyStart(plan, f);
  const NeedleRange neck = PlanArmholes(plan, f.Armhole);
  plan.InWork(f.TotalRows, neck.Left, neck.Right);
  plan.Add(f.TotalRows, PlanAction::TakeOff, neck.Left, neck.Right,
           NeedleCount(neck.Left, neck.Right), PlanPart::Neck);
}

// One side of a raglan front from its neck row: the neck divided (the crew
// part's centre off on its own row), then the neck's decreases at the neck
// edge and the raglan's at the other, in the order of their rows, to the top
// stitches, which come off with the neck.
void PlanRaglanFrontSide(Plan& plan, const GarmentInfo& g, const PatternFigures& f,
                         FrontSide side) {
  const bool rightSide = side == FrontSide::Right;
  const FrontNeckFigures& neck = f.FrontNeck;
  const int row = neck.StartRow;
  const NeedleRange centre = CentreNeedles(neck.Centre.StepStitches);
  const int neckLeft = RaglanNeckLeft(g.NeckStyle, neck);
  const std::size_t from = plan.Size();
  if (!rightSide) {
    plan.Add(row, PlanAction::ReturnHeld, kFarLeft, -1);
  } else if (g.NeckStyle == NeckStyle::VNeck) {
    plan.Add(row, PlanAction::CrossStitches, -1, 1);
    plan.Add(row, PlanAction::HoldAllBut, 1, kFarRight);
    plan.InWork(row, 1, neck.Decreases.First.RightNeedle);
  } else if (g.NeckStyle == NeckStyle::PlacketNeck) {
    const ShapingStep& placket = neck.Placket;
    plan.Add(row, PlanAction::ScrapOff, placket.LeftNeedle, placket.RightNeedle,
             placket.StepStitches);
    plan.Add(row, PlanAction::HoldAllBut, placket.RightNeedle + 1, kFarRight);
    plan.InWork(row, placket.RightNeedle + 1, neck.Centre.RightNeedle);
  } else {
    plan.Add(row, PlanAction::HoldAllBut, centre.Left, centre.Right, neck.Centre.StepStitches);
    plan.Add(row, PlanAction::ScrapOff, centre.Left, centre.Right, neck.Centre.StepStitches);
    plan.Add(row, PlanAction::ToWork, neckLeft, neck.Decreases.First.RightNeedle);
  }
  if (g.NeckStyle == NeckStyle::PlacketNeck) {
    // What is left of the crew centre on this side of the placket.
    const int inner = rightSide ? neck.Placket.RightNeedle + 1 : centre.Left;
    const int outer = rightSide ? centre.Right : neck.Placket.LeftNeedle - 1;
    TakeOffCrewRemnant(plan, f, inner, outer);
    if (rightSide) plan.InWork(neck.Centre.StartRow, neckLeft, neck.Decreases.First.RightNeedle);
  }
  const std::size_t neckSteps = plan.Size();
  for (const ShapingStep* step : {&neck.Decreases.First, &neck.Decreases.Second})
    plan.Sequence(*step, PlanAction::Decrease,
                  rightSide ? Work{.RightEdge = false} : Work{.LeftEdge = false});
  if (!rightSide) {
    const SideDifference odd = LeftSideDifference(Piece::Front, g.NeckStyle, f);
    plan.AdjustLast(neckSteps, PlanEdge::Right, odd.Neck);
    if (odd.Any()) plan.NoteOddStitch();
  }
  const ShapingRun raglan = RaglanFrom(f.Armhole, row);
  for (const ShapingStep* step : {&raglan.First, &raglan.Second})
    plan.Sequence(*step, PlanAction::Decrease,
                  rightSide ? Work{.LeftEdge = false} : Work{.RightEdge = false});
  plan.InRowOrder(from);
  const NeedleRange top = RaglanFrontTop(g.NeckStyle, f);
  const int count = NeedleCount(top.Left, top.Right);
  if (rightSide) {
    plan.InWork(f.TotalRows, top.Left, top.Right);
    plan.Add(f.TotalRows, PlanAction::TakeOff, top.Left, top.Right, count, PlanPart::Neck);
  } else {
    const int left = f.NeckNeedles.Left;
    plan.Add(f.TotalRows, PlanAction::TakeOff, left, MoveNeedle(left, count - 1), count,
             PlanPart::Neck);
  }
}

void PlanRaglanFront(Plan& plan, const GarmentInfo& g, const PatternFigures& f) {
  PlanLowerBody(plan, g, f);
  PlanRaglanFrontSide(plan, g, f, FrontSide::Right);
  plan.Reset(OtherSideStart(f.FrontNeck.StartRow));
  plan.Add(f.FrontNeck.StartRow, PlanAction::BreakYarn, 0, 0);
  PlanRaglanFrontSide(plan, g, f, FrontSide::Left);
}

void PlanFront(Plan& plan, const GarmentInfo& g, const PatternFigures& f) {
  PlanLowerBody(plan, g, f);
  PlanFrontNeck(plan, g, f, FrontSide::Right);
  PlanFrontShoulder(plan, g, f, FrontSide::Right);
  // The right front came off on waste yarn: the left starts with the yarn
  // threaded again, the carriage at the left.
  plan.Reset(OtherSideStart(f.FrontNeck.StartRow));
  plan.Add(f.FrontNeck.StartRow, PlanAction::BreakYarn, 0, 0);
  PlanFrontNeck(plan, g, f, FrontSide::Left);
  PlanFrontShoulder(plan, g, f, FrontSide::Left);
}

// ---------------------------------------------------------------- the sleeve

int PlanSleeve(Plan& plan, const GarmentInfo& g, const PatternFigures& f) {
  const NeedleRange& cuff = f.Sleeve.Cuff;
  PlanCastOnAndRib(plan, cuff, f.Body.RibRows);
  PlanShaping(plan, {cuff.Left, cuff.Right}, Direction::Widening, PlanAction::Increase,
              f.Sleeve.Increases);
  const CapFigures& cap = f.Sleeve.Cap;
  int last = f.Sleeve.UnderarmRow;
  const auto bindOff = [&plan](const ShapingStep& step) {
    for (int j = 0; j < 2; ++j) plan.BindOffAtCarriage(step.StartRow + j, step.StepStitches);
  };
  if (g.BodyStyle == BodyStyle::SetInSleeves) {
    bindOff(cap.BindOff);
    PlanShaping(plan, {cap.EveryRow.LeftNeedle, cap.EveryRow.RightNeedle}, Direction::Narrowing,
                PlanAction::Decrease, {cap.EveryRow, cap.EveryOtherRow});
    const ShapingStep& middle = cap.Decreases.First;
    PlanShaping(plan, {middle.LeftNeedle, middle.RightNeedle}, Direction::Narrowing,
                PlanAction::Decrease, cap.Decreases);
    bindOff(cap.TopBindOff);
    last = cap.TopBindOff.StartRow + 2;
  }
  if (g.BodyStyle == BodyStyle::Raglan) {
    PlanArmholes(plan, f.Sleeve.Raglan);
    last = SleeveTopRow(BodyStyle::Raglan, f);
  }
  const Work top = SleeveTopWork(g.BodyStyle, f);
  plan.InWork(last, top.Left, top.Right);
  // A raglan's straight top comes off for the neck, the others are bound off.
  plan.Add(last, g.BodyStyle == BodyStyle::Raglan ? PlanAction::TakeOff : PlanAction::BindOffAll,
           top.Left, top.Right);
  return last;
}

}  // namespace

KnittingPlan PlanKnitting(const Design& design) {
  const GarmentInfo& garment = design.Garment;
  const PatternFigures& figures = design.Figures;
  KnittingPlan plan;
  plan.Back.Piece = Piece::Back;
  plan.Back.LastRow = figures.TotalRows;
  Plan back(plan.Back);
  plan.Front.Piece = Piece::Front;
  plan.Front.LastRow = figures.TotalRows;
  Plan front(plan.Front);
  if (garment.BodyStyle == BodyStyle::Raglan) {
    PlanRaglanBack(back, figures);
    PlanRaglanFront(front, garment, figures);
  } else {
    const NeedleRange body = PlanLowerBody(back, garment, figures);
    PlanBackTop(back, figures, body);
    PlanFront(front, garment, figures);
  }

  plan.Sleeve.Piece = Piece::Sleeve;
  Plan sleeve(plan.Sleeve);
  plan.Sleeve.LastRow = PlanSleeve(sleeve, garment, figures);

  // The edges the garment's shape gives them, as the finished measurements
  // state them.
  const SeamShape seams = ShapeOf(design).Seams;
  plan.Cap = {design.FitCap && design.CapRows != 0, seams};
  plan.Body = garment.BodyStyle;
  plan.Finishing = PlanFinishing(design);
  return plan;
}

}  // namespace purlane
