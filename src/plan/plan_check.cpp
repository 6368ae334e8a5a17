#include "plan/plan_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "pattern/finishing_figures.h"
#include "writer/document_text.h"

namespace purlane {

namespace {

enum class Position : std::uint8_t { Work, Hold };

std::string Needle(int n) { return "n[" + std::to_string(n) + "]"; }
std::string Block(int left, int right) {
  if (left <= kFarLeft && right >= kFarRight) return "every needle";
  if (left <= kFarLeft) return "every needle left of " + std::to_string(right + 1);
  if (right >= kFarRight) return "every needle from " + std::to_string(left);
  return NeedleBlock(left, right);
}
std::string Stitches(int count) { return std::to_string(count) + (count == 1 ? " st" : " sts"); }

int NextNeedle(int n) { return n == -1 ? 1 : n + 1; }

// Needles in order as blocks: "n[3], n[7..9]".
std::string NeedleList(const std::vector<int>& needles) {
  std::string text;
  for (std::size_t i = 0; i < needles.size();) {
    std::size_t j = i;
    while (j + 1 < needles.size() && NextNeedle(needles[j]) == needles[j + 1]) ++j;
    text += (text.empty() ? "" : ", ") +
            (i == j ? Needle(needles[i]) : NeedleBlock(needles[i], needles[j]));
    i = j + 1;
  }
  return text;
}

// The stitches on the bed, needle by needle; a needle not listed is empty.
class Bed {
 public:
  using Report = std::vector<std::string>;

  std::vector<int> InWork() const { return At(Position::Work); }

  std::vector<NeedleRange> WorkBlocks() const { return Blocks(Position::Work); }
  std::vector<NeedleRange> HeldBlocks() const { return Blocks(Position::Hold); }

  std::vector<int> At(Position position) const {
    std::vector<int> needles;
    for (const auto& [n, p] : needles_)
      if (p == position) needles.push_back(n);
    return needles;
  }

  std::vector<NeedleRange> Blocks(Position position) const {
    std::vector<NeedleRange> blocks;
    for (const int n : At(position)) {
      if (!blocks.empty() && Next(blocks.back().Right) == n) {
        blocks.back().Right = static_cast<Figure>(n);
      } else {
        blocks.push_back({static_cast<Figure>(n), static_cast<Figure>(n)});
      }
    }
    return blocks;
  }

  // Problems with single needles are gathered per step and told as blocks.
  void Apply(const PlanStep& s, Report& report) {
    ApplyStep(s, report);
    for (const auto& [problem, list] : wrong_) {
      const std::string named = NeedleList(list);
      const bool one = list.size() == 1;
      report.push_back(problem.first + " " + named + ", which " +
                       (one ? problem.second.first : problem.second.second));
    }
    wrong_.clear();
  }

  void ApplyStep(const PlanStep& s, Report& report) {
    switch (s.Action) {
      case PlanAction::CastOn:
        for (const int n : Span(s.Left, s.Right)) {
          if (needles_.count(n) != 0)
            Wrong("casts on", "holds a stitch already", "hold stitches already", n);
          needles_[n] = Position::Work;
        }
        CheckCount(s, NeedleCount(s.Left, s.Right), "casts on", report);
        return;
      case PlanAction::BindOff:
      case PlanAction::Decrease: AtEdge(s, report, std::nullopt); return;
      case PlanAction::Increase: Increase(s, report); return;
      case PlanAction::ToHold:
        if (s.Edge != PlanEdge::None) {
          AtEdge(s, report, Position::Hold);
          return;
        }
        Move(s, Position::Work, Position::Hold, "holds", report);
        return;
      case PlanAction::HoldAllBut: {
        int inBlock = 0;
        for (auto& [n, p] : needles_) {
          if (p != Position::Work) continue;
          if (n >= s.Left && n <= s.Right) {
            ++inBlock;
          } else {
            p = Position::Hold;
          }
        }
        if (s.Count != kNoCount) {
          for (const int n : Span(s.Left, s.Right))
            if (Holds(n) != Position::Work)
              Wrong("keeps in work", "holds no stitch in WP", "hold no stitch in WP", n);
          CheckCount(s, inBlock, "keeps in work", report);
        }
        return;
      }
      case PlanAction::ToWork: Move(s, Position::Hold, Position::Work, "returns", report); return;
      case PlanAction::ReturnHeld:
        for (auto& [n, p] : needles_)
          if (n >= s.Left && n <= s.Right) p = Position::Work;
        return;
      case PlanAction::ScrapOff: {
        int held = 0;
        for (const int n : Span(s.Left, s.Right)) {
          if (Holds(n)) {
            ++held;
            needles_.erase(n);
          } else {
            Wrong("takes off", "holds no stitch", "hold no stitch", n);
          }
        }
        CheckCount(s, held, "takes off", report);
        return;
      }
      case PlanAction::TakeOff:
      case PlanAction::BindOffAll:
        for (const int n : Span(s.Left, s.Right)) {
          const std::optional<Position> p = Holds(n);
          if (!p) {
            Wrong("takes off", "holds no stitch", "hold no stitch", n);
          } else if (*p == Position::Hold) {
            Wrong("takes off", "is in HP", "are in HP", n);
          }
          needles_.erase(n);
        }
        return;
      case PlanAction::ResetRow:
      case PlanAction::Rib:
      case PlanAction::Transfer:
      case PlanAction::Marker:
      case PlanAction::CrossStitches:
      case PlanAction::BreakYarn:
      case PlanAction::KnitRow: return;
      case PlanAction::InWork: {
        const std::vector<NeedleRange> blocks = WorkBlocks();
        const bool none = s.Count == 0 && NeedleCount(s.Left, s.Right) == 0;
        const bool same =
            none ? blocks.empty()
                 : blocks.size() == 1 && blocks[0].Left == s.Left && blocks[0].Right == s.Right;
        if (!same)
          report.push_back("says the work is on " + (none ? "no needles" : Block(s.Left, s.Right)) +
                           ", but it is on " + Describe(blocks));
        if (!none && s.Count != kNoCount && s.Count != NeedleCount(s.Left, s.Right))
          report.push_back("counts " + Stitches(s.Count) + " on " + Block(s.Left, s.Right));
        return;
      }
      case PlanAction::SideDone:
        for (const int n : InWork())
          if (n >= s.Left && n <= s.Right)
            Wrong("ends the side with", "is still in WP, never held", "are still in WP, never held",
                  n);
        return;
    }
  }

  // Needles between two in work that hold no stitch at all: a row knitted
  // across them carries the yarn over an empty stretch of the bed.
  std::vector<int> EmptyGaps() const {
    std::vector<int> empty;
    const std::vector<int> work = InWork();
    for (std::size_t i = 0; i + 1 < work.size(); ++i)
      for (int n = Next(work[i]); n < work[i + 1]; n = Next(n))
        if (!Holds(n)) empty.push_back(n);
    return empty;
  }

  bool HoldsStitch(int n) const { return Holds(n).has_value(); }

  static std::string Describe(const std::vector<NeedleRange>& blocks) {
    if (blocks.empty()) return "no needles";
    std::string text;
    for (const NeedleRange& b : blocks)
      text += (text.empty() ? "" : ", ") + NeedleBlock(b.Left, b.Right);
    return text;
  }

 private:
  static int Next(int n) { return NextNeedle(n); }
  static int Previous(int n) { return n == 1 ? -1 : n - 1; }

  static std::vector<int> Span(int left, int right) {
    std::vector<int> span;
    for (int n = left; n <= right; ++n)
      if (n != 0) span.push_back(n);
    return span;
  }

  std::optional<Position> Holds(int n) const {
    const auto found = needles_.find(n);
    if (found == needles_.end()) return std::nullopt;
    return found->second;
  }

  static void CheckCount(const PlanStep& s, int actual, const char* verb, Report& report) {
    if (s.Count != kNoCount && s.Count != actual)
      report.push_back(std::string(verb) + " " + Stitches(s.Count) + " on " +
                       Block(s.Left, s.Right) + ", which holds " + Stitches(actual));
  }

  // Bind off, decrease or hold Count stitches at one edge of the work: the
  // outer needles lose their stitches, or go to HP.
  void AtEdge(const PlanStep& s, Report& report, std::optional<Position> to) {
    std::vector<int> work = InWork();
    const int count = std::max(0, s.Count);
    if (static_cast<int>(work.size()) < count) {
      const char* verb = s.Action == PlanAction::BindOff    ? "binds off "
                         : s.Action == PlanAction::Decrease ? "decreases "
                                                            : "holds ";
      report.push_back(std::string(verb) + Stitches(count) + " at the " +
                       (s.Edge == PlanEdge::Left ? "left" : "right") + " edge, where only " +
                       Stitches(static_cast<int>(work.size())) + " are in work");
    }
    for (int i = 0; i < count && !work.empty(); ++i) {
      const int n = s.Edge == PlanEdge::Left ? work.front() : work.back();
      if (s.Edge == PlanEdge::Left) {
        work.erase(work.begin());
      } else {
        work.pop_back();
      }
      if (to) {
        needles_[n] = *to;
      } else {
        needles_.erase(n);
      }
    }
  }

  void Increase(const PlanStep& s, Report& report) {
    const std::vector<int> work = InWork();
    if (work.empty()) {
      report.push_back("increases with no needle in work");
      return;
    }
    int edge = s.Edge == PlanEdge::Left ? work.front() : work.back();
    for (int i = 0; i < s.Count; ++i) {
      edge = s.Edge == PlanEdge::Left ? Previous(edge) : Next(edge);
      if (Holds(edge)) Wrong("increases onto", "holds a stitch", "hold stitches", edge);
      needles_[edge] = Position::Work;
    }
  }

  void Move(const PlanStep& s, Position from, Position to, const char* verb, Report& report) {
    int moved = 0;
    for (const int n : Span(s.Left, s.Right)) {
      const std::optional<Position> p = Holds(n);
      if (!p) {
        Wrong(verb, "holds no stitch", "hold no stitch", n);
      } else if (*p != from) {
        const bool work = *p == Position::Work;
        Wrong(verb, work ? "is already in WP" : "is already in HP",
              work ? "are already in WP" : "are already in HP", n);
      } else {
        needles_[n] = to;
        ++moved;
      }
    }
    CheckCount(s, moved, verb, report);
  }

  // verb, (singular, plural) -> needles
  using Problem = std::pair<std::string, std::pair<std::string, std::string>>;
  void Wrong(const std::string& verb, const char* one, const char* many, int n) {
    wrong_[{verb, {one, many}}].push_back(n);
  }

  std::map<int, Position> needles_;
  std::map<Problem, std::vector<int>> wrong_;
};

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
std::vector<int> EmptyNeedlesToTheRow(const Bed& bed, int yarn, int first, Side carriage) {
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
  explicit Machine(Bed& bed) : bed_(bed) {}

  using Report = std::function<void(int, const std::string&)>;

  // Knits from the row the counter shows to `to`.
  void KnitTo(int to, const Report& report) {
    bool first = true;
    for (; row_ < to; ++row_) {
      const std::vector<int> work = bed_.InWork();
      const int knitted = row_ + 1;
      if (work.empty()) {
        if (first) report(knitted, "knits " + RowName(knitted) + " with no needle in work");
        first = false;
        side_ = Opposite(side_);
        continue;
      }
      if (first) CheckStart(work, knitted, report);
      first = false;
      yarn_ = side_ == Side::Right ? work.front() : work.back();
      threaded_ = false;
      hasYarn_ = true;
      side_ = Opposite(side_);
    }
  }

  // The carriage's rules for a step done before the next row is knitted.
  void Check(const PlanStep& s, const Report& report) {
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
        const std::vector<int> work = bed_.InWork();
        if (s.Edge == EdgeOf(side_) && !work.empty() && !threaded_)
          yarn_ = side_ == Side::Right ? work.back() : work.front();
        return;
      }
      default: return;
    }
  }

  int Row() const { return row_; }

 private:
  static std::string RowName(int row) { return "RC" + std::to_string(row); }

  void CheckStart(const std::vector<int>& work, int knitted, const Report& report) {
    if (!hasYarn_ && !threaded_) {
      report(knitted, "knits " + RowName(knitted) + " with no yarn in the carriage");
    } else if (!threaded_) {
      int beyond = 0;
      for (const int n : work)
        if (side_ == Side::Right ? n > yarn_ : n < yarn_) ++beyond;
      const int start = side_ == Side::Right ? work.back() : work.front();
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

  Bed& bed_;
  int row_ = 0;
  Side side_ = kPieceStart.At;
  bool hasYarn_ = false;
  bool threaded_ = true;  // the cast-on threads the carriage
  int yarn_ = 0;
};

Parts FollowPiece(const PiecePlan& piece, std::vector<PlanFinding>& findings) {
  Bed bed;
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
    Bed::Report problems;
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
  if (left == parts.end() || right == parts.end()) return;
  const int difference = std::abs(left->second - right->second);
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
  }
  return "";
}

// "the back's left shoulder block (the wearer's right)"
std::string PartName(Piece piece, PlanPart part) {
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
    if (IsShoulder(part) && WearerSideOf(piece, part == PlanPart::LeftShoulder) != side)
      findings.push_back({Piece::Finishing, 0, "joins " + PartName(piece, part) + " for " + seam});
  }
  const auto b = back.find(s.BackPart);
  const auto f = front.find(s.FrontPart);
  if (b == back.end() || f == front.end() || b->second == f->second) return;
  if (std::abs(b->second - f->second) == 1 && s.OddStitchNoted) return;
  findings.push_back(
      {Piece::Front, frontTop,
       std::string("has a ") + (side == WearerSide::Left ? "left" : "right") + " shoulder of " +
           Stitches(f->second) + " to join to the back's " + Stitches(b->second) +
           (std::abs(b->second - f->second) == 1 ? " and says nothing of the odd stitch" : "")});
}

// Each shoulder is joined once and each neck edge covered once; a band knitted
// while a shoulder is still open has its ends joined when that shoulder is.
void CheckFinishing(const KnittingPlan& plan, const Parts& back, const Parts& front,
                    std::vector<PlanFinding>& findings) {
  std::map<PlanSeam, int> joined;
  std::map<PlanSeam, int> covered;
  bool bandWithOpenShoulder = false;
  for (const FinishingStep& s : plan.Finishing) {
    if (!s.Covered && (s.Seam == PlanSeam::LeftShoulder || s.Seam == PlanSeam::RightShoulder))
      CheckShoulderJoin(s, back, front, plan.Front.LastRow, findings);
    if (s.Covered) {
      ++covered[s.Seam];
      bandWithOpenShoulder = bandWithOpenShoulder || joined[PlanSeam::LeftShoulder] == 0 ||
                             joined[PlanSeam::RightShoulder] == 0;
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
  expect(joined, PlanSeam::LeftShoulder, 1, "joins");
  expect(joined, PlanSeam::RightShoulder, 1, "joins");
  expect(joined, PlanSeam::BandEnds, bandWithOpenShoulder ? 1 : 0, "joins");
  for (const PlanSeam seam :
       {PlanSeam::BackNeck, PlanSeam::LeftFrontNeck, PlanSeam::RightFrontNeck})
    expect(covered, seam, 1, "covers");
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
  return findings;
}

std::vector<TracedStep> TracePiece(const PiecePlan& piece) {
  std::vector<TracedStep> trace;
  Bed bed;
  Bed::Report ignored;
  for (const PlanStep& s : piece.Steps) {
    TracedStep t;
    t.Step = &s;
    t.Before = bed.WorkBlocks();
    t.HeldBefore = bed.HeldBlocks();
    bed.Apply(s, ignored);
    t.After = bed.WorkBlocks();
    t.HeldAfter = bed.HeldBlocks();
    trace.push_back(std::move(t));
  }
  return trace;
}

}  // namespace purlane
