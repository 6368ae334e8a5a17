#pragma once
// The stitches on the needle bed as a plan's steps put them there, needle by
// needle, with what each step asked that the bed could not give. Each step
// costs what it moves, not the width of the bed, so a plan is followed in time
// linear in its rows and stitches.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plan/plan.h"

namespace purlane {

// "n[5]", "n[-3..4]" or "every needle left of 12"; "3 sts".
std::string Needle(int n);
std::string Block(int left, int right);
std::string Stitches(int count);
// Needles in order as blocks: "n[3], n[7..9]".
std::string NeedleList(const std::vector<int>& needles);

// The needle beside `n`: the bed has no needle 0.
inline int NextNeedle(int n) { return n == -1 ? 1 : n + 1; }
inline int PreviousNeedle(int n) { return n == 1 ? -1 : n - 1; }

// A set of needles kept as its blocks of neighbours.
class NeedleBlocks {
 public:
  void Add(int n);     // a needle not in the set
  void Remove(int n);  // a needle in the set
  bool Empty() const { return blocks_.empty(); }
  int Count() const { return count_; }
  int First() const { return blocks_.begin()->first; }
  int Last() const { return blocks_.rbegin()->second; }
  std::vector<NeedleRange> Ranges() const;

 private:
  std::map<int, int> blocks_;  // left end -> right end
  int count_ = 0;
};

enum class Position : std::uint8_t { Work, Hold };

class StitchBed {
 public:
  using Report = std::vector<std::string>;

  // The needles in WP, from the left.
  std::vector<int> InWork() const;
  int WorkCount() const { return work_.Count(); }
  // The outermost needles in WP; none when no needle is.
  std::optional<int> FirstInWork() const;
  std::optional<int> LastInWork() const;

  bool HoldsStitch(int n) const { return Holds(n).has_value(); }

  std::vector<NeedleRange> WorkBlocks() const { return work_.Ranges(); }
  std::vector<NeedleRange> HeldBlocks() const { return held_.Ranges(); }

  // Does the step; what it asked of needles that could not give it goes to
  // `report`, problems with single needles gathered and told as blocks.
  void Apply(const PlanStep& s, Report& report);

  // Needles between two in work that hold no stitch at all: a row knitted
  // across them carries the yarn over an empty stretch of the bed.
  std::vector<int> EmptyGaps() const;

  static std::string Describe(const std::vector<NeedleRange>& blocks);

 private:
  void ApplyStep(const PlanStep& s, Report& report);
  std::optional<Position> Holds(int n) const;
  // Every change of a needle goes through here, to keep the blocks.
  void Set(int n, std::optional<Position> to);
  void AtEdge(const PlanStep& s, Report& report, std::optional<Position> to);
  void Increase(const PlanStep& s, Report& report);
  void Move(const PlanStep& s, Position from, Position to, const char* verb, Report& report);
  static void CheckCount(const PlanStep& s, int actual, const char* verb, Report& report);

  // verb, (singular, plural) -> needles
  using Problem = std::pair<std::string, std::pair<std::string, std::string>>;
  void Wrong(const std::string& verb, const char* one, const char* many, int n) {
    wrong_[{verb, {one, many}}].push_back(n);
  }

  std::map<int, Position> needles_;
  NeedleBlocks work_, held_;
  std::map<Problem, std::vector<int>> wrong_;
};

// Each step of a piece with the needles in WP, and those in HP, just before
// and just after it, as blocks from left to right.
struct TracedStep {
  const PlanStep* Step = nullptr;
  std::vector<NeedleRange> Before;
  std::vector<NeedleRange> After;
  std::vector<NeedleRange> HeldBefore;
  std::vector<NeedleRange> HeldAfter;
};
std::vector<TracedStep> TracePiece(const PiecePlan& piece);

}  // namespace purlane
