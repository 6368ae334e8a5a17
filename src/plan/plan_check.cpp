#include "plan/plan_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "pattern/finishing_figures.h"
#include "pattern/knitting_words.h"
#include "plan/stitch_bed.h"

namespace purlane {
namespace {

// The steps that may not fall on or after a piece's last row. Returning needles, casting on and
// taking off are not among them.
bool Shapes(PlanAction action) {
  switch (action) {
    case PlanAction::BindOff:
    case PlanAction::Decrease:
    case PlanAction::Increase:
    case PlanAction::ToHold:
    case PlanAction::HoldAllBut:
    case PlanAction::ScrapOff: return true;
    default: return false;
  }
}

// The stitches each part of a piece came off with.
using Parts = std::map<PlanPart, int>;

PlanEdge EdgeOf(Side side) { return side == Side::Left ? PlanEdge::Left : PlanEdge::Right; }

// The needles a row's yarn runs over on its way from where the last row left
// it to the row's first stitch that hold no stitch: stitches taken off at the
// carriage's edge leave the yarn hanging from the last of them, and the next
// row carries it across their empty needles as a float along the edge.
std::vector<int> EmptyNeedlesToTheRow(const StitchBed& bed, int yarn, int first, Side carriage) {
  std::vector<int> empty;
  const int from = carriage == Side::Left ? yarn : NextNeedle(first);
  const int to = carriage == Side::Left ? first : NextNeedle(yarn);
  for (int n = from; n < to; n = NextNeedle(n))
    if (!bed.HoldsStitch(n)) empty.push_back(n);
  return empty;
}

// A knitted row may start a stitch or two beyond the yarn (an increase, a
// bind-off's last stitch); more is a float on the wrong side.
constexpr int kYarnSlack = 2;

// The carriage and the yarn, row by row: every row knitted takes the carriage
// across and leaves the yarn at the last needle it knitted.
class Machine {
 public:
  explicit Machine(StitchBed& bed) : bed_(bed) {}

  using Report = std::function<void(int, const std::string&)>;

  // Knits from the row the counter shows to `to`.
  void KnitTo(int to, const Report& report) {
    bool first = true;
    for (; row_ < to; ++row_) {
      const int knitted = row_ + 1;
      if (bed_.WorkCount() == 0) {
        if (first) report(knitted, "knits " + RowName(knitted) + " with no needle in work");
        first = false;
        side_ = Opposite(side_);
        continue;
      }
      if (first) CheckStart(knitted, report);
      first = false;
      yarn_ = side_ == Side::Right ? *bed_.FirstInWork() : *bed_.LastInWork();
      threaded_ = false;
      hasYarn_ = true;
      side_ = Opposite(side_);
    }
  }

  // The carriage's rules for a step done before the next row is knitted.
  void Check(const PlanStep& s, const Report& report) {
    // The carriage must already stand where the last row before the step left it, so this is
    // called after KnitTo and before the bed changes.
    const bool atCarriage = s.Edge == EdgeOf(side_);
    const char* edge = s.Edge == PlanEdge::Left ? "left" : "right";
    if (s.Action == PlanAction::ToHold && s.Edge != PlanEdge::None && atCarriage)
      report(s.Row, "holds " + Stitches(std::max(0, s.Count)) + " at the " + edge +
                        " edge, on the carriage's side");
    if (s.Action == PlanAction::BindOff && !atCarriage)
      report(s.Row, "binds off at the " + std::string(edge) +
                        " edge, at the end of the row away from the carriage");
  }

  // What a step does to the carriage and the yarn, after the bed has it.
  void After(const PlanStep& s) {
    switch (s.Action) {
      case PlanAction::ResetRow:
        row_ = s.Row;
        side_ = s.Carriage;
        return;
      case PlanAction::BreakYarn: threaded_ = true; return;
      case PlanAction::TakeOff:
      case PlanAction::BindOffAll:
        hasYarn_ = false;
        threaded_ = false;
        return;
      case PlanAction::BindOff:
      case PlanAction::Decrease: {
        // Shaped at the carriage's edge, the yarn comes from its new end.
        if (s.Edge == EdgeOf(side_) && bed_.WorkCount() > 0 && !threaded_)
          yarn_ = side_ == Side::Right ? *bed_.LastInWork() : *bed_.FirstInWork();
        return;
      }
      default: return;
    }
  }

  int Row() const { return row_; }

 private:
  static std::string RowName(int row) { return "RC" + std::to_string(row); }

  void CheckStart(int knitted, const Report& report) {
    if (!hasYarn_ && !threaded_) {
      report(knitted, "knits " + RowName(knitted) + " with no yarn in the carriage");
    } else if (!threaded_) {
      int beyond = 0;
      for (const NeedleRange& b : bed_.WorkBlocks())
        beyond += side_ == Side::Right
                      ? NeedleCount(std::max<int>(b.Left, NextNeedle(yarn_)), b.Right)
                      : NeedleCount(b.Left, std::min<int>(b.Right, PreviousNeedle(yarn_)));
      const int start = side_ == Side::Right ? *bed_.LastInWork() : *bed_.FirstInWork();
      if (beyond > kYarnSlack) {
        report(knitted - 1, "starts " + RowName(knitted) + " from the " + SideName(side_) + " at " +
                                Needle(start) + ", away from the yarn at " + Needle(yarn_) +
                                ": a float over " + Stitches(beyond));
      }
      const std::vector<int> spanned = EmptyNeedlesToTheRow(bed_, yarn_, start, side_);
      if (!spanned.empty())
        report(knitted - 1,
               "starts " + RowName(knitted) + " from the " + SideName(side_) + " at " +
                   Needle(start) + " with the yarn at " + Needle(yarn_) + ": it floats across " +
                   NeedleList(spanned) +
                   (spanned.size() == 1 ? ", which holds no stitch" : ", which hold no stitches"));
    }
    const std::vector<int> empty = bed_.EmptyGaps();
    if (!empty.empty())
      report(knitted - 1, "carries the yarn across " + NeedleList(empty) +
                              ", which hold no stitches, on " + RowName(knitted));
  }

  StitchBed& bed_;
  int row_ = 0;
  // The side before the first row; from there it flips with each row until a reset states it anew.
  Side side_ = kPieceStart.At;
  bool hasYarn_ = false;
  bool threaded_ = true;  // the cast-on threads the carriage
  int yarn_ = 0;
};

Parts FollowPiece(const PiecePlan& piece, std::vector<PlanFinding>& findings) {
  StitchBed bed;
  Machine machine(bed);
  Parts parts;
  const auto report = [&](int row, const std::string& problem) {
    findings.push_back({piece.Piece, row, problem});
  };
  const std::vector<PlanStep>& steps = piece.Steps;
  // The row counter, which only a reset turns back: the steps of a side come
  // in the order of their rows.
  int reached = 0;
  // A knitter decreases at most two stitches at an edge on one row.
  std::map<std::pair<int, PlanEdge>, int> decreased;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const PlanStep& s = steps[i];
    if (s.Action != PlanAction::ResetRow && s.Row < reached)
      report(s.Row, "asks for RC" + std::to_string(s.Row) + " after RC" + std::to_string(reached) +
                        ", without resetting the row counter");
    reached = s.Row;
    if (s.Action == PlanAction::ResetRow) decreased.clear();
    if (s.Action == PlanAction::Decrease) {
      int& onRow = decreased[{s.Row, s.Edge}];
      if (onRow <= 2 && onRow + s.Count > 2)
        report(s.Row, "decreases " + Stitches(onRow + s.Count) + " at the " +
                          (s.Edge == PlanEdge::Left ? "left" : "right") +
                          " edge on one row, more than two");
      onRow += s.Count;
    }
    if (Shapes(s.Action) && s.Row >= piece.LastRow)
      report(s.Row, "shapes on RC" + std::to_string(s.Row) + ", past the piece's last row (RC" +
                        std::to_string(piece.LastRow - 1) + ")");
    // The parts a piece comes off in together name every needle in work.
    const bool firstTakeOff =
        (s.Action == PlanAction::TakeOff) && (i == 0 || steps[i - 1].Action != PlanAction::TakeOff);
    if (firstTakeOff || s.Action == PlanAction::BindOffAll) {
      std::map<int, bool> named;
      for (std::size_t j = i; j < steps.size() && steps[j].Action == s.Action; ++j) {
        for (int n = steps[j].Left; n <= steps[j].Right; ++n) named[n] = true;
        if (s.Action == PlanAction::BindOffAll) break;
      }
      std::vector<int> left;
      for (const int n : bed.InWork())
        if (!named[n]) left.push_back(n);
      if (!left.empty()) report(s.Row, "leaves " + NeedleList(left) + " in work at the take-off");
    }
    if (s.Action == PlanAction::TakeOff && s.Part != PlanPart::None)
      parts[s.Part] = NeedleCount(s.Left, s.Right);
    if (s.Action != PlanAction::ResetRow) machine.KnitTo(s.Row, report);
    machine.Check(s, report);
    StitchBed::Report problems;
    bed.Apply(s, problems);
    for (const std::string& p : problems) report(s.Row, p);
    machine.After(s);
  }
  for (const PlanClaim& c : piece.Claims)
    if (c.Stated != c.Taken)
      report(c.Row, "states " + std::to_string(c.Stated) + " " + c.What +
                        " where its shaping takes " + std::to_string(c.Taken));
  return parts;
}

void CompareSides(const PiecePlan& piece, const Parts& parts, std::vector<PlanFinding>& findings) {
  const auto left = parts.find(PlanPart::LeftShoulder);
  const auto right = parts.find(PlanPart::RightShoulder);
  // A piece that does not come off with both shoulders as named parts has no sides to compare.
  if (left == parts.end() || right == parts.end()) return;
  const int difference = std::abs(left->second - right->second);
  // Shoulders of 24 and 25 pass only when the document mentions the odd stitch; 24 and 26 are
  // reported either way.
  if (difference == 0 || (difference == 1 && piece.OddStitchNoted)) return;
  findings.push_back({piece.Piece, 0,
                      "has shoulders of " + Stitches(left->second) + " (left) and " +
                          Stitches(right->second) + " (right)" +
                          (difference == 1 ? " and says nothing of the odd stitch" : "")});
}

const char* SeamName(PlanSeam seam) {
  switch (seam) {
    case PlanSeam::LeftShoulder: return "the wearer's left shoulder";
    case PlanSeam::RightShoulder: return "the wearer's right shoulder";
    case PlanSeam::BackNeck: return "the back neck";
    case PlanSeam::LeftFrontNeck: return "the left front's neck edge";
    case PlanSeam::RightFrontNeck: return "the right front's neck edge";
    case PlanSeam::BandEnds: return "the ends of the neckband";
    case PlanSeam::LeftBackRaglan: return "the wearer's left back raglan";
    case PlanSeam::RightBackRaglan: return "the wearer's right back raglan";
    case PlanSeam::LeftFrontRaglan: return "the wearer's left front raglan";
    case PlanSeam::RightFrontRaglan: return "the wearer's right front raglan";
    case PlanSeam::LeftSleeveTop: return "the wearer's left sleeve top";
    case PlanSeam::RightSleeveTop: return "the wearer's right sleeve top";
  }
  return "";
}

// "the back's left shoulder block (the wearer's right)"
std::string PartName(Piece piece, PlanPart part) {
  // Expects a shoulder of the back or the front: a part other than LeftShoulder would read as the
  // right one, and a piece other than the back as the front. The caller filters with IsShoulder
  // first.
  const bool leftOfZero = part == PlanPart::LeftShoulder;
  return std::string("the ") + (piece == Piece::Back ? "back's " : "front's ") +
         (leftOfZero ? "left" : "right") + " shoulder block (the wearer's " +
         (WearerSideOf(piece, leftOfZero) == WearerSide::Left ? "left" : "right") + ")";
}

bool IsShoulder(PlanPart part) {
  return part == PlanPart::LeftShoulder || part == PlanPart::RightShoulder;
}

// A shoulder join hangs together the back's and the front's blocks of the one
// shoulder of the wearer it names, and they hold the same stitches but for a
// stitch the document says where to put.
void CheckShoulderJoin(const FinishingStep& s, const Parts& back, const Parts& front, int frontTop,
                       std::vector<PlanFinding>& findings) {
  const WearerSide side = s.Seam == PlanSeam::LeftShoulder ? WearerSide::Left : WearerSide::Right;
  const std::string seam = SeamName(s.Seam);
  for (const auto& [piece, part] :
       {std::pair{Piece::Back, s.BackPart}, {Piece::Front, s.FrontPart}}) {
    // Left and right of needle 0 are not the wearer's left and right, and the mapping takes the
    // piece into account, so block names cannot be compared directly with the seam. Parts that are
    // no shoulder are skipped.
    if (IsShoulder(part) && WearerSideOf(piece, part == PlanPart::LeftShoulder) != side)
      findings.push_back({Piece::Finishing, 0, "joins " + PartName(piece, part) + " for " + seam});
  }
  const auto b = back.find(s.BackPart);
  const auto f = front.find(s.FrontPart);
  // A part that was never taken off has no width to compare; PlanPart::None also ends here, as
  // FollowPiece never stores it.
  if (b == back.end() || f == front.end() || b->second == f->second) return;
  if (std::abs(b->second - f->second) == 1 && s.OddStitchNoted) return;
  // Filed under the front at its top row, since the back's width is taken as the one to match.
  findings.push_back(
      {Piece::Front, frontTop,
       std::string("has a ") + (side == WearerSide::Left ? "left" : "right") + " shoulder of " +
           Stitches(f->second) + " to join to the back's " + Stitches(b->second) +
           (std::abs(b->second - f->second) == 1 ? " and says nothing of the odd stitch" : "")});
}

// Each shoulder (or raglan seam) is joined once and each neck edge covered
// once; a band knitted while a seam is still open has its ends joined when
// that seam is.
void CheckFinishing(const KnittingPlan& plan, const Parts& back, const Parts& front,
                    std::vector<PlanFinding>& findings) {
  const bool raglan = plan.Body == BodyStyle::Raglan;
  const std::vector<PlanSeam> seams =
      raglan ? std::vector<PlanSeam>{PlanSeam::LeftBackRaglan, PlanSeam::RightBackRaglan,
                                     PlanSeam::LeftFrontRaglan, PlanSeam::RightFrontRaglan}
             : std::vector<PlanSeam>{PlanSeam::LeftShoulder, PlanSeam::RightShoulder};
  std::vector<PlanSeam> edges{PlanSeam::BackNeck, PlanSeam::LeftFrontNeck,
                              PlanSeam::RightFrontNeck};
  if (raglan) edges.insert(edges.end(), {PlanSeam::LeftSleeveTop, PlanSeam::RightSleeveTop});
  std::map<PlanSeam, int> joined;
  std::map<PlanSeam, int> covered;
  bool bandWithOpenShoulder = false;
  for (const FinishingStep& s : plan.Finishing) {
    if (!s.Covered && (s.Seam == PlanSeam::LeftShoulder || s.Seam == PlanSeam::RightShoulder))
      CheckShoulderJoin(s, back, front, plan.Front.LastRow, findings);
    if (s.Covered) {
      ++covered[s.Seam];
      for (const PlanSeam seam : seams) bandWithOpenShoulder |= joined[seam] == 0;
    } else {
      ++joined[s.Seam];
    }
  }
  const auto expect = [&](const std::map<PlanSeam, int>& done, PlanSeam seam, int times,
                          const char* verb) {
    const auto found = done.find(seam);
    const int count = found == done.end() ? 0 : found->second;
    if (count == times) return;
    findings.push_back({Piece::Finishing, 0,
                        std::string(verb) + " " + SeamName(seam) + " " + std::to_string(count) +
                            (count == 1 ? " time" : " times") + " instead of " +
                            std::to_string(times)});
  };
  for (const PlanSeam seam : {PlanSeam::LeftShoulder, PlanSeam::RightShoulder})
    expect(joined, seam, raglan ? 0 : 1, "joins");
  for (const PlanSeam seam : seams) expect(joined, seam, 1, "joins");
  expect(joined, PlanSeam::BandEnds, bandWithOpenShoulder ? 1 : 0, "joins");
  for (const PlanSeam seam : edges) expect(covered, seam, 1, "covers");
}

// The rows a raglan edge has above its underarm bind-off, the first of the
// piece (at the start of two rows), up to its last row.
int RowsAboveBindOff(const PiecePlan& piece) {
  for (const PlanStep& s : piece.Steps)
    if (s.Action == PlanAction::BindOff) return piece.LastRow - (s.Row + 2);
  return piece.LastRow;
}

// A raglan sleeve's edges are sewn row to row to the back's and the front's.
void CheckRaglanRows(const KnittingPlan& plan, std::vector<PlanFinding>& findings) {
  if (plan.Body != BodyStyle::Raglan) return;
  const int body = RowsAboveBindOff(plan.Back);
  const int front = RowsAboveBindOff(plan.Front);
  const int sleeve = RowsAboveBindOff(plan.Sleeve);
  if (front != body)
    findings.push_back({Piece::Front, plan.Front.LastRow,
                        "has raglan edges of " + std::to_string(front) + " rows for the back's " +
                            std::to_string(body)});
  if (sleeve != body)
    findings.push_back({Piece::Sleeve, plan.Sleeve.LastRow,
                        "has raglan edges of " + std::to_string(sleeve) + " rows for the body's " +
                            std::to_string(body)});
}

}  // namespace

std::vector<PlanFinding> CheckPlan(const KnittingPlan& plan) {
  std::vector<PlanFinding> findings;
  const Parts back = FollowPiece(plan.Back, findings);
  const Parts front = FollowPiece(plan.Front, findings);
  FollowPiece(plan.Sleeve, findings);
  CompareSides(plan.Back, back, findings);
  CompareSides(plan.Front, front, findings);
  if (const SeamShape& seams = plan.Cap.Seams; plan.Cap.Fitted && !CapFits(seams)) {
    findings.push_back({Piece::Sleeve, 0,
                        "has a cap fitted to an edge of " + Hundredths(seams.SleeveTop) +
                            " inches for armholes of " + Hundredths(seams.RightArmhole) + " and " +
                            Hundredths(seams.LeftArmhole)});
  }
  CheckFinishing(plan, back, front, findings);
  CheckRaglanRows(plan, findings);
  return findings;
}

}  // namespace purlane
