#include "pattern/knitting.h"

#include <algorithm>
#include <map>

#include "pattern/needles.h"

namespace purlane {

void Work::Shape(int stitches, Direction direction) {
  const int inward = direction == Direction::Narrowing ? stitches : -stitches;
  if (LeftEdge) Left = MoveNeedle(Left, inward);
  if (RightEdge) Right = MoveNeedle(Right, -inward);
}

std::vector<ArmholeStage> ArmholeStages(const Steps<3>& armhole) {
  std::vector<ArmholeStage> stages;
  int left = armhole[1].LeftNeedle;
  int right = armhole[1].RightNeedle;
  for (int i = 1; i <= 3; ++i) {
    const ShapingStep& step = armhole[i];
    if (IsEmpty(step) || (i == 1 && step.StepStitches <= 0)) continue;
    // The bind-off takes its stitches once at each edge, each at the start of
    // a row from its own side; the decreases take theirs on every repeat.
    const int stitches = i == 1 ? step.StepStitches : Shaped(step);
    left = MoveNeedle(left, stitches);
    right = MoveNeedle(right, -stitches);
    stages.push_back({&step, StepEnd(step), left, right});
  }
  return stages;
}

NeedleRange WorkAboveArmholes(const Steps<3>& armhole) {
  const std::vector<ArmholeStage> stages = ArmholeStages(armhole);
  if (stages.empty()) return {armhole[1].LeftNeedle, armhole[1].RightNeedle};
  return {static_cast<Figure>(stages.back().Left), static_cast<Figure>(stages.back().Right)};
}

namespace {

void AddMoves(std::map<int, int>& moves, const ShapingStep& step, int offset) {
  for (int j = 0; j < step.StepTimes; ++j)
    moves[step.StartRow + step.StepRows * j + offset] += step.StepStitches;
}

int MovedBy(const std::map<int, int>& moves, int row) {
  const auto found = moves.find(row);
  return found == moves.end() ? 0 : found->second;
}

}  // namespace

int BackNeckFirstHold(const PatternFigures& f) {
  const int shortRowed = Shaped(f.BackNeck[2]) + Shaped(f.BackNeck[3]);
  return std::max(0, NeedleCount(1, f.NeckNeedles.Right) - shortRowed);
}

int RowsOfSequences(const ShapingStep& first, const ShapingStep& second) {
  return (StepEnd(first) - first.StartRow) + (StepEnd(second) - second.StartRow);
}

int BackShapingEnd(const PatternFigures& f) {
  int end = f.Shoulder[1].StartRow + 1;
  for (int i = 1; i <= 2; ++i)
    if (!IsEmpty(f.Shoulder[i])) end = std::max(end, StepEnd(f.Shoulder[i]));
  for (int i = 2; i <= 3; ++i)
    if (!IsEmpty(f.BackNeck[i])) end = std::max(end, StepEnd(f.BackNeck[i]));
  return end;
}

std::vector<std::pair<int, int>> BackLeftShoulderSteps(const PatternFigures& f) {
  std::map<int, int> moves;
  for (int i = 1; i <= 2; ++i) AddMoves(moves, f.Shoulder[i], 0);
  if (!moves.empty())
    moves.rbegin()->second += LeftSideDifference(Piece::Back, NeckStyle::CrewNeck, f).Shoulder;
  return {moves.begin(), moves.end()};
}

// The carriage stands at the right on even rows. The shoulders start from the
// needles the armholes left (the left shoulder block can be a needle wider).
// Each shoulder step takes its stitches at the left edge on its first row and
// at the right edge on its second; from the neck row on only the right side is
// knitted, and each neck step takes its stitches at the neck edge on its first
// row, the first of them together with the division of the work, so that the
// neck is done by the row its figures end on.
std::vector<BackRow> BackFirstSide(const PatternFigures& f) {
  const int shoulderRow = f.Shoulder[1].StartRow;
  const int neckRow = f.BackNeck[1].StartRow;
  const NeedleRange body = WorkAboveArmholes(f.Armhole);
  const std::vector<std::pair<int, int>> left = BackLeftShoulderSteps(f);
  const std::map<int, int> leftMoves(left.begin(), left.end());
  std::map<int, int> rightMoves;
  std::map<int, int> neckMoves;
  for (int i = 1; i <= 2; ++i) AddMoves(rightMoves, f.Shoulder[i], 1);
  for (int i = 2; i <= 3; ++i) AddMoves(neckMoves, f.BackNeck[i], 0);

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

std::array<const ShapingStep*, 2> FrontNeckSteps(NeckStyle neck, const Steps<4>& frontNeck) {
  switch (neck) {
    case NeckStyle::VNeck: return {&frontNeck[1], &frontNeck[2]};
    case NeckStyle::PlacketNeck: return {&frontNeck[3], &frontNeck[4]};
    default: return {&frontNeck[2], &frontNeck[3]};
  }
}

Work NeckWork(NeckStyle neck, const ShapingStep& first) {
  Work work{.Left = first.LeftNeedle, .Right = first.RightNeedle, .RightEdge = false};
  if (neck != NeckStyle::VNeck) work.Left = MoveNeedle(work.Left, 1);
  return work;
}

int FrontShoulderLeft(NeckStyle neck, const PatternFigures& f, int blockLeft) {
  const auto [first, second] = FrontNeckSteps(neck, f.FrontNeck);
  if (IsEmpty(*first) && IsEmpty(*second)) return blockLeft;
  Work work = NeckWork(neck, *first);
  work.Shape(Shaped(*first), Direction::Narrowing);
  work.Shape(Shaped(*second), Direction::Narrowing);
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
    const ShapingStep& crew = neck == NeckStyle::PlacketNeck ? f.FrontNeck[2] : f.FrontNeck[1];
    const NeedleRange centre = CentreNeedles(crew.ShapeStitches);
    d.Neck = NeedleCount(n.Left, centre.Left - 1) - NeedleCount(centre.Right + 1, n.Right);
  }
  return d;
}

bool FrontShoulderShaped(const ShapingStep& first, const ShapingStep& second) {
  return first.StepTimes + std::min<int>(0, second.StepTimes) > 0 || second.StepTimes > 0;
}

// The increases or the cap can take one stitch more at each edge than the
// block centred for the top allows for.
Work SleeveTopWork(BodyStyle body, const PatternFigures& f) {
  if (body == BodyStyle::DroppedShoulder) {
    const Steps<3>& increase = f.SleeveIncrease;
    const ShapingStep& top = f.SleeveTop[1];
    if (IsEmpty(increase[1]) && IsEmpty(increase[2]))
      return {.Left = top.LeftNeedle, .Right = top.RightNeedle};
    Work work{.Left = increase[1].LeftNeedle, .Right = increase[1].RightNeedle};
    work.Shape(Shaped(increase[1]), Direction::Widening);
    work.Shape(Shaped(increase[2]), Direction::Widening);
    return work;
  }
  const Steps<6>& cap = f.SleeveTop;
  Work work{.Left = cap[4].LeftNeedle, .Right = cap[4].RightNeedle};
  work.Shape(Shaped(cap[4]) + Shaped(cap[5]) + cap[6].StepStitches, Direction::Narrowing);
  return work;
}

}  // namespace purlane
