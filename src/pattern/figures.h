#pragma once
// The figures of one pattern calculation: every stitch, row and needle number
// of the instructions, as 16-bit signed integers.

#include <array>
#include <cassert>
#include <cstdint>

namespace purlane {

using Figure = std::int16_t;

struct NeedleRange {
  Figure Left = 0;
  Figure Right = 0;
};

// One shaping step; the last three fields are the document's "1s-2r-3x".
struct ShapingStep {
  Figure StartRow = 0;
  Figure LeftNeedle = 0;
  Figure RightNeedle = 0;
  Figure ShapeStitches = 0;
  Figure ShapeRows = 0;
  Figure StepStitches = 0;
  Figure StepRows = 0;
  Figure StepTimes = 0;
};

// Steps are numbered from 1 in the knitting and in the calculation, so the
// arrays are indexed from 1 too; that keeps the formulas readable.
template <int N>
struct Steps {
  std::array<ShapingStep, N> Items{};
  ShapingStep& operator[](int i) {
    assert(i >= 1 && i <= N);
    return Items[static_cast<std::size_t>(i - 1)];
  }
  const ShapingStep& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return Items[static_cast<std::size_t>(i - 1)];
  }
};

// A step repeated no times (or fewer) is empty: it shapes nothing and takes no
// rows, so a sequence that cannot be spread never moves a needle.
inline bool IsEmpty(const ShapingStep& step) { return step.StepTimes <= 0; }
// The stitches the whole sequence takes off (or adds) at one edge.
inline int Shaped(const ShapingStep& step) {
  return IsEmpty(step) ? 0 : step.StepStitches * step.StepTimes;
}
// The row at which the step's sequence is finished.
inline int StepEnd(const ShapingStep& step) {
  return IsEmpty(step) ? step.StartRow : step.StartRow + step.StepRows * step.StepTimes;
}

// Whether a shaping loses stitches or gains them.
enum class Direction : std::uint8_t { Narrowing, Widening };

// The pieces of the garment, each knitted from its own cast-on.
enum class Piece : std::uint8_t { Back, Front, Sleeve };

struct PatternFigures {
  NeedleRange LeftShoulderNeedles;
  NeedleRange NeckNeedles;
  NeedleRange RightShoulderNeedles;
  Figure TotalRows = 0;
  Steps<3> Armhole;
  Steps<6> SleeveTop;
  Steps<4> FrontNeck;
  Steps<4> BackNeck;
  Steps<2> Shoulder;
  Steps<3> SleeveIncrease;
  double RibLength = 0;
  Figure RibRows = 0;
};

}  // namespace purlane
