#include "plan/stitch_bed.h"

#include <algorithm>
#include <iterator>

#include "pattern/knitting_words.h"

namespace purlane {

std::string Needle(int n) { return "n[" + std::to_string(n) + "]"; }

std::string Block(int left, int right) {
  if (left <= kFarLeft && right >= kFarRight) return "every needle";
  if (left <= kFarLeft) return "every needle left of " + std::to_string(right + 1);
  if (right >= kFarRight) return "every needle from " + std::to_string(left);
  return NeedleBlock(left, right);
}

std::string Stitches(int count) { return std::to_string(count) + (count == 1 ? " st" : " sts"); }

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

void NeedleBlocks::Add(int n) {
  ++count_;
  auto after = blocks_.upper_bound(n);
  const bool joinsAfter = after != blocks_.end() && after->first == NextNeedle(n);
  if (after != blocks_.begin()) {
    const auto before = std::prev(after);
    if (before->second == PreviousNeedle(n)) {
      before->second = joinsAfter ? after->second : n;
      if (joinsAfter) blocks_.erase(after);
      return;
    }
  }
  const int right = joinsAfter ? after->second : n;
  if (joinsAfter) blocks_.erase(after);
  blocks_.emplace(n, right);
}

void NeedleBlocks::Remove(int n) {
  --count_;
  const auto block = std::prev(blocks_.upper_bound(n));
  const int left = block->first, right = block->second;
  if (left == right) {
    blocks_.erase(block);
  } else if (n == left) {
    blocks_.erase(block);
    blocks_.emplace(NextNeedle(n), right);
  } else {
    block->second = PreviousNeedle(n);
    if (n != right) blocks_.emplace(NextNeedle(n), right);
  }
}

std::vector<NeedleRange> NeedleBlocks::Ranges() const {
  std::vector<NeedleRange> ranges;
  ranges.reserve(blocks_.size());
  for (const auto& [left, right] : blocks_)
    ranges.push_back({static_cast<Figure>(left), static_cast<Figure>(right)});
  return ranges;
}

namespace {

std::vector<int> NeedlesFrom(int left, int right) {
  std::vector<int> span;
  for (int n = left; n <= right; ++n)
    if (n != 0) span.push_back(n);
  return span;
}

}  // namespace

std::vector<int> StitchBed::InWork() const {
  std::vector<int> needles;
  needles.reserve(static_cast<std::size_t>(work_.Count()));
  for (const NeedleRange& b : work_.Ranges())
    for (int n = b.Left; n <= b.Right; n = NextNeedle(n)) needles.push_back(n);
  return needles;
}

std::optional<int> StitchBed::FirstInWork() const {
  return work_.Empty() ? std::nullopt : std::optional<int>(work_.First());
}

std::optional<int> StitchBed::LastInWork() const {
  return work_.Empty() ? std::nullopt : std::optional<int>(work_.Last());
}

std::optional<Position> StitchBed::Holds(int n) const {
  const auto found = needles_.find(n);
  if (found == needles_.end()) return std::nullopt;
  return found->second;
}

void StitchBed::Set(int n, std::optional<Position> to) {
  const auto found = needles_.find(n);
  if (found != needles_.end()) {
    if (to == found->second) return;
    (found->second == Position::Work ? work_ : held_).Remove(n);
    if (to) {
      found->second = *to;
    } else {
      needles_.erase(found);
    }
  } else if (to) {
    needles_.emplace(n, *to);
  } else {
    return;
  }
  if (to) (*to == Position::Work ? work_ : held_).Add(n);
}

void StitchBed::Apply(const PlanStep& s, Report& report) {
  ApplyStep(s, report);
  for (const auto& [problem, list] : wrong_) {
    const std::string named = NeedleList(list);
    const bool one = list.size() == 1;
    report.push_back(problem.first + " " + named + ", which " +
                     (one ? problem.second.first : problem.second.second));
  }
  wrong_.clear();
}

void StitchBed::ApplyStep(const PlanStep& s, Report& report) {
  switch (s.Action) {
    case PlanAction::CastOn:
      for (const int n : NeedlesFrom(s.Left, s.Right)) {
        if (Holds(n)) Wrong("casts on", "holds a stitch already", "hold stitches already", n);
        Set(n, Position::Work);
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
      for (const int n : InWork()) {
        if (n >= s.Left && n <= s.Right) {
          ++inBlock;
        } else {
          Set(n, Position::Hold);
        }
      }
      if (s.Count != kNoCount) {
        for (const int n : NeedlesFrom(s.Left, s.Right))
          if (Holds(n) != Position::Work)
            Wrong("keeps in work", "holds no stitch in WP", "hold no stitch in WP", n);
        CheckCount(s, inBlock, "keeps in work", report);
      }
      return;
    }
    case PlanAction::ToWork: Move(s, Position::Hold, Position::Work, "returns", report); return;
    case PlanAction::ReturnHeld: {
      std::vector<int> held;
      for (auto n = needles_.lower_bound(s.Left); n != needles_.end() && n->first <= s.Right; ++n)
        held.push_back(n->first);
      for (const int n : held) Set(n, Position::Work);
      return;
    }
    case PlanAction::ScrapOff: {
      int held = 0;
      for (const int n : NeedlesFrom(s.Left, s.Right)) {
        if (Holds(n)) {
          ++held;
          Set(n, std::nullopt);
        } else {
          Wrong("takes off", "holds no stitch", "hold no stitch", n);
        }
      }
      CheckCount(s, held, "takes off", report);
      return;
    }
    case PlanAction::TakeOff:
    case PlanAction::BindOffAll:
      for (const int n : NeedlesFrom(s.Left, s.Right)) {
        const std::optional<Position> p = Holds(n);
        if (!p) {
          Wrong("takes off", "holds no stitch", "hold no stitch", n);
        } else if (*p == Position::Hold) {
          Wrong("takes off", "is in HP", "are in HP", n);
        }
        Set(n, std::nullopt);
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
      for (auto n = needles_.lower_bound(s.Left); n != needles_.end() && n->first <= s.Right; ++n)
        if (n->second == Position::Work)
          Wrong("ends the side with", "is still in WP, never held", "are still in WP, never held",
                n->first);
      return;
  }
}

std::vector<int> StitchBed::EmptyGaps() const {
  std::vector<int> empty;
  const std::vector<NeedleRange> blocks = WorkBlocks();
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
    // Between two blocks in work every needle holds a stitch in HP, or none.
    const int from = NextNeedle(blocks[i].Right), to = blocks[i + 1].Left;
    auto held = needles_.lower_bound(from);
    for (int n = from; n < to; n = NextNeedle(n)) {
      if (held != needles_.end() && held->first == n) {
        ++held;
      } else {
        empty.push_back(n);
      }
    }
  }
  return empty;
}

std::string StitchBed::Describe(const std::vector<NeedleRange>& blocks) {
  if (blocks.empty()) return "no needles";
  std::string text;
  for (const NeedleRange& b : blocks)
    text += (text.empty() ? "" : ", ") + NeedleBlock(b.Left, b.Right);
  return text;
}

void StitchBed::CheckCount(const PlanStep& s, int actual, const char* verb, Report& report) {
  if (s.Count != kNoCount && s.Count != actual)
    report.push_back(std::string(verb) + " " + Stitches(s.Count) + " on " + Block(s.Left, s.Right) +
                     ", which holds " + Stitches(actual));
}

// Bind off, decrease or hold Count stitches at one edge of the work: the
// outer needles lose their stitches, or go to HP.
void StitchBed::AtEdge(const PlanStep& s, Report& report, std::optional<Position> to) {
  const int count = std::max(0, s.Count);
  if (work_.Count() < count) {
    const char* verb = s.Action == PlanAction::BindOff    ? "binds off "
                       : s.Action == PlanAction::Decrease ? "decreases "
                                                          : "holds ";
    report.push_back(std::string(verb) + Stitches(count) + " at the " +
                     (s.Edge == PlanEdge::Left ? "left" : "right") + " edge, where only " +
                     Stitches(work_.Count()) + " are in work");
  }
  for (int i = 0; i < count && !work_.Empty(); ++i)
    Set(s.Edge == PlanEdge::Left ? work_.First() : work_.Last(), to);
}

void StitchBed::Increase(const PlanStep& s, Report& report) {
  if (work_.Empty()) {
    report.push_back("increases with no needle in work");
    return;
  }
  int edge = s.Edge == PlanEdge::Left ? work_.First() : work_.Last();
  for (int i = 0; i < s.Count; ++i) {
    edge = s.Edge == PlanEdge::Left ? PreviousNeedle(edge) : NextNeedle(edge);
    if (Holds(edge)) Wrong("increases onto", "holds a stitch", "hold stitches", edge);
    Set(edge, Position::Work);
  }
}

void StitchBed::Move(const PlanStep& s, Position from, Position to, const char* verb,
                     Report& report) {
  int moved = 0;
  for (const int n : NeedlesFrom(s.Left, s.Right)) {
    const std::optional<Position> p = Holds(n);
    if (!p) {
      Wrong(verb, "holds no stitch", "hold no stitch", n);
    } else if (*p != from) {
      const bool work = *p == Position::Work;
      Wrong(verb, work ? "is already in WP" : "is already in HP",
            work ? "are already in WP" : "are already in HP", n);
    } else {
      Set(n, to);
      ++moved;
    }
  }
  CheckCount(s, moved, verb, report);
}

std::vector<TracedStep> TracePiece(const PiecePlan& piece) {
  std::vector<TracedStep> trace;
  trace.reserve(piece.Steps.size());
  StitchBed bed;
  StitchBed::Report ignored;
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
