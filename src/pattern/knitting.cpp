#include "pattern/knitting.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "pattern/needles.h"

namespace purlane {

const char* SideName(Side side) { return side == Side::Left ? "left" : "right"; }

void Work::Shape(int stitches, Direction direction) {
  const int inward = direction == Direction::Narrowing ? stitches : -stitches;
  if (LeftEdge) Left = MoveNeedle(Left, inward);
  if (RightEdge) Right = MoveNeedle(Right, -inward);
}

std::vector<ArmholeStage> ArmholeStages(const ArmholeFigures& armhole, int until) {
  std::vector<ArmholeStage> stages;
  int left = armhole.BindOff.LeftNeedle;
  int right = armhole.BindOff.RightNeedle;
  for (const ShapingStep* step : armhole.InOrder()) {
    const bool bindOff = step == &armhole.BindOff;
    if (IsEmpty(*step) || (bindOff && step->StepStitches <= 0)) continue;
    // The bind-off takes its stitches once at each edge, each at the start of
    // a row from its own side; the decreases take theirs on every repeat.
    const int stitches = bindOff ? step->StepStitches : Shaped(*step);
    left = MoveNeedle(left, stitches);
    right = MoveNeedle(right, -stitches);
    stages.push_back({step, bindOff, std::min(StepEnd(*step), until), left, right});
  }
  return stages;
}

NeedleRange WorkAboveArmholes(const ArmholeFigures& armhole) {
  const std::vector<ArmholeStage> stages = ArmholeStages(armhole);
  if (stages.empty()) return {armhole.BindOff.LeftNeedle, armhole.BindOff.RightNeedle};
  return {static_cast<Figure>(stages.back().Left), static_cast<Figure>(stages.back().Right)};
}

namespace {

// The repeats of a step on rows before `row`.
int RepeatsBefore(const ShapingStep& step, int row) {
  if (IsEmpty(step) || step.StepRows <= 0 || row <= step.StartRow) return 0;
  const int rows = row - step.StartRow;
  return std::min<int>(step.StepTimes, (rows + step.StepRows - 1) / step.StepRows);
}

ShapingStep StepBefore(ShapingStep step, int row) {
  step.StepTimes = static_cast<Figure>(RepeatsBefore(step, row));
  return step;
}

ShapingStep StepFrom(ShapingStep step, int row) {
  const int done = RepeatsBefore(step, row);
  step.StartRow = static_cast<Figure>(step.StartRow + step.StepRows * done);
  step.StepTimes = static_cast<Figure>(std::max(0, step.StepTimes - done));
  return step;
}

}  // namespace

ArmholeFigures RaglanBelow(const ArmholeFigures& raglan, int row) {
  ArmholeFigures below = raglan;
  below.EveryRow = StepBefore(raglan.EveryRow, row);
  below.EveryOtherRow = StepBefore(raglan.EveryOtherRow, row);
  return below;
}

ShapingRun RaglanFrom(const ArmholeFigures& raglan, int row) {
  ShapingRun run{StepFrom(raglan.EveryRow, row), StepFrom(raglan.EveryOtherRow, row)};
  const int right = RaglanEdgeBefore(raglan, row);
  run.First.RightNeedle = static_cast<Figure>(right);
  run.Second.RightNeedle = static_cast<Figure>(MoveNeedle(right, -Shaped(run.First)));
  return run;
}

int RaglanEdgeBefore(const ArmholeFigures& raglan, int row) {
  const ArmholeFigures below = RaglanBelow(raglan, row);
  int right = raglan.BindOff.RightNeedle;
  if (row > raglan.BindOff.StartRow)
    right = MoveNeedle(right, -std::max(0, int{raglan.BindOff.StepStitches}));
  return MoveNeedle(right, -(Shaped(below.EveryRow) + Shaped(below.EveryOtherRow)));
}

std::vector<int> RowsShapingBoth(const ShapingRun& a, const ShapingRun& b) {
  std::map<int, int> rows;
  for (const ShapingRun* run : {&a, &b})
    for (const ShapingStep* step : {&run->First, &run->Second})
      for (int j = 0; j < step->StepTimes; ++j)
        rows[step->StartRow + step->StepRows * j] |= run == &a ? 1 : 2;
  std::vector<int> both;
  for (const auto& [row, which] : rows)
    if (which == 3) both.push_back(row);
  return both;
}

int RaglanNeckLeft(NeckStyle neck, const FrontNeckFigures& frontNeck) {
  if (neck == NeckStyle::VNeck) return 1;
  return MoveNeedle(CentreNeedles(frontNeck.Centre.StepStitches).Right, 1);
}

NeedleRange RaglanFrontTop(NeckStyle neck, const PatternFigures& f) {
  const int left = MoveNeedle(RaglanNeckLeft(neck, f.FrontNeck), Shaped(f.FrontNeck.Decreases));
  return {static_cast<Figure>(left), f.NeckNeedles.Right};
}

namespace {

void AddMoves(std::map<int, int>& moves, const ShapingRun& run, int offset) {
  for (const ShapingStep* step : {&run.First, &run.Second})
    for (int j = 0; j < step->StepTimes; ++j)
      moves[step->StartRow + step->StepRows * j + offset] += step->StepStitches;
}

int MovedBy(const std::map<int, int>& moves, int row) {
  const auto found = moves.find(row);
  return found == moves.end() ? 0 : found->second;
}

}  // namespace

int BackNeckFirstHold(const PatternFigures& f) {
  const int shortRowed = Shaped(f.BackNeck.Sides);
  return std::max(0, NeedleCount(1, f.NeckNeedles.Right) - shortRowed);
}

int RowsOfSequences(const ShapingRun& run) {
  return (StepEnd(run.First) - run.First.StartRow) + (StepEnd(run.Second) - run.Second.StartRow);
}

int BackShapingEnd(const PatternFigures& f) {
  int end = f.Shoulder.StartRow + 1;
  for (const ShapingRun* run : {&f.Shoulder.Back, &f.BackNeck.Sides})
    for (const ShapingStep* step : {&run->First, &run->Second})
      if (!IsEmpty(*step)) end = std::max(end, StepEnd(*step));
  return end;
}

std::vector<std::pair<int, int>> BackLeftShoulderSteps(const PatternFigures& f) {
  std::map<int, int> own;
  AddMoves(own, f.Shoulder.Back, 0);
  std::map<int, int> moves;
  for (const auto& [row, stitches] : own)
    moves[row < f.BackNeck.StartRow ? row : row + 1] += stitches;
  if (!moves.empty())
    moves.rbegin()->second += LeftSideDifference(Piece::Back, NeckStyle::CrewNeck, f).Shoulder;
  return {moves.begin(), moves.end()};
}

// The carriage stands at the right on even rows (kPieceStart). The shoulders start from the
// needles the armholes left (the left shoulder block can be a needle wider).
// Each shoulder step takes its stitches at the left edge on its first row and
// at the right edge on its second; from the neck row on only the right side is
// knitted, and each neck step takes its stitches at the neck edge on its first
// row, the first of them together with the division of the work, so that the
// neck is done by the row its figures end on.
int BackSideDone(const PatternFigures& f) {
  const std::vector<BackRow> rows = BackFirstSide(f);
  if (!rows.empty() && rows.back().Listed && NeedleCount(rows.back().Left, rows.back().Right) == 0)
    return rows.back().Row;
  return BackShapingEnd(f);
}

std::vector<BackRow> BackFirstSide(const PatternFigures& f) {
  const int shoulderRow = f.Shoulder.StartRow;
  const int neckRow = f.BackNeck.StartRow;
  const NeedleRange body = WorkAboveArmholes(f.Armhole);
  const std::vector<std::pair<int, int>> left = BackLeftShoulderSteps(f);
  const std::map<int, int> leftMoves(left.begin(), left.end());
  std::map<int, int> rightMoves;
  std::map<int, int> neckMoves;
  AddMoves(rightMoves, f.Shoulder.Back, 1);
  AddMoves(neckMoves, f.BackNeck.Sides, 0);

  std::vector<BackRow> rows;
  int leftShoulder = 0;
  int rightShoulder = 0;
  int neck = 0;
  const int end = BackShapingEnd(f);
  for (int row = std::min(shoulderRow, neckRow); row < end; ++row) {
    BackRow r;
    r.Row = row;
    if (row < neckRow) r.LeftShoulder = MovedBy(leftMoves, row);
    r.RightShoulder = MovedBy(rightMoves, row);
    r.Divides = row == neckRow;
    if (row >= neckRow) r.Neck = MovedBy(neckMoves, row);
    leftShoulder += r.LeftShoulder;
    rightShoulder += r.RightShoulder;
    neck += r.Neck;
    r.Listed = row >= shoulderRow;
    r.Right = MoveNeedle(body.Right, -rightShoulder);
    r.Left = row < neckRow ? MoveNeedle(body.Left, leftShoulder)
                           : MoveNeedle(1, BackNeckFirstHold(f) + neck);
    rows.push_back(r);
    if (r.Listed && NeedleCount(r.Left, r.Right) == 0) break;  // the first side is done
  }
  return rows;
}

Work NeckWork(NeckStyle neck, const FrontNeckFigures& frontNeck) {
  const ShapingStep& first = frontNeck.Decreases.First;
  Work work{.Left = first.LeftNeedle, .Right = first.RightNeedle, .RightEdge = false};
  if (neck != NeckStyle::VNeck) work.Left = MoveNeedle(work.Left, 1);
  return work;
}

int FrontShoulderLeft(NeckStyle neck, const PatternFigures& f, int blockLeft) {
  const ShapingRun& decreases = f.FrontNeck.Decreases;
  if (IsEmpty(decreases)) return blockLeft;
  Work work = NeckWork(neck, f.FrontNeck);
  work.Shape(Shaped(decreases.First), Direction::Narrowing);
  work.Shape(Shaped(decreases.Second), Direction::Narrowing);
  return work.Left;
}

SideDifference LeftSideDifference(Piece piece, NeckStyle neck, const PatternFigures& f) {
  SideDifference d;
  const NeedleRange& n = f.NeckNeedles;
  d.Shoulder = NeedleCount(f.LeftShoulderNeedles.Left, f.LeftShoulderNeedles.Right) -
               NeedleCount(f.RightShoulderNeedles.Left, f.RightShoulderNeedles.Right);
  if (piece == Piece::Back || neck == NeckStyle::VNeck) {
    d.Neck = NeedleCount(n.Left, -1) - NeedleCount(1, n.Right);
  } else if (piece == Piece::Front) {
    // The crew centre (of the placket neck, its crew part) comes off first.
    const NeedleRange centre = CentreNeedles(f.FrontNeck.Centre.StepStitches);
    d.Neck = NeedleCount(n.Left, centre.Left - 1) - NeedleCount(centre.Right + 1, n.Right);
  }
  return d;
}

bool PlacketCrewBoundOff(const PatternFigures& f) {
  return kPieceStart.On(f.FrontNeck.Centre.StartRow) == Side::Left;
}

int FrontTopRow(const PatternFigures& f) {
  return IsEmpty(f.Shoulder.Front) ? f.TotalRows : f.TotalRows - 1;
}

std::optional<int> DroppedMarkRows(const PatternFigures& f, Real stitchGauge, Real rowGauge) {
  if (!(stitchGauge > 0) || !(rowGauge > 0)) return std::nullopt;
  const Work top = SleeveTopWork(BodyStyle::DroppedShoulder, f);
  const double rows = rowGauge * (NeedleCount(top.Left, top.Right) / stitchGauge) / 2;
  // Halves away from zero, as every figure; no more rows than a piece has.
  return static_cast<int>(std::lround(std::min(rows, 32767.0)));
}

bool MarksFitTheSleeve(const PatternFigures& f, const GarmentInfo& g) {
  const std::optional<int> below = DroppedMarkRows(f, g.StitchGauge, g.RowGauge);
  return below && std::abs(f.Shoulder.StartRow - f.Body.MarkerRow - *below) <= 1;
}

// The increases or the cap can take one stitch more at each edge than the
// block centred for the top allows for.
Work SleeveTopWork(BodyStyle body, const PatternFigures& f) {
  const SleeveFigures& sleeve = f.Sleeve;
  if (body == BodyStyle::DroppedShoulder) {
    const ShapingRun& increases = sleeve.Increases;
    if (IsEmpty(increases)) return {.Left = sleeve.Underarm.Left, .Right = sleeve.Underarm.Right};
    Work work{.Left = sleeve.Cuff.Left, .Right = sleeve.Cuff.Right};
    work.Shape(Shaped(increases.First), Direction::Widening);
    work.Shape(Shaped(increases.Second), Direction::Widening);
    return work;
  }
  if (body == BodyStyle::Raglan) {
    const NeedleRange top = WorkAboveArmholes(sleeve.Raglan);
    return {.Left = top.Left, .Right = top.Right};
  }
  const CapFigures& cap = sleeve.Cap;
  Work work{.Left = cap.Decreases.First.LeftNeedle, .Right = cap.Decreases.First.RightNeedle};
  work.Shape(Shaped(cap.Decreases) + cap.TopBindOff.StepStitches, Direction::Narrowing);
  return work;
}

int SleeveTopRow(BodyStyle body, const PatternFigures& f) {
  switch (body) {
    case BodyStyle::DroppedShoulder: return f.Sleeve.UnderarmRow;
    case BodyStyle::SetInSleeves: return f.Sleeve.Cap.TopBindOff.StartRow + 2;
    case BodyStyle::Raglan: return f.Sleeve.UnderarmRow + (f.TotalRows - f.Body.UnderarmRow);
  }
  return f.Sleeve.UnderarmRow;
}

}  // namespace purlane
