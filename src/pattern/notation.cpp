#include "pattern/notation.h"

namespace purlane {

std::string BareNeedleBlock(int left, int right) {
  return "[" + std::to_string(left) + ".." + std::to_string(right) + "]";
}

std::string NeedleBlock(int left, int right) { return "n" + BareNeedleBlock(left, right); }

std::string NeedleBlock(const NeedleRange& block) { return NeedleBlock(block.Left, block.Right); }

int NeedleCount(int left, int right) {
  // The bed has no needle 0, so a block across the mark holds one needle
  // fewer than the distance between its ends suggests.
  int count = right - left + 1;
  if (left <= 0 && right >= 0) --count;
  return count < 0 ? 0 : count;
}

std::string Sequence(const ShapingStep& step) {
  return std::to_string(step.StepStitches) + "s-" + std::to_string(step.StepRows) + "r-" +
         std::to_string(step.StepTimes) + "x";
}

}  // namespace purlane
