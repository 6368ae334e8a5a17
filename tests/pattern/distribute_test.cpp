// The auxiliary operations of the calculation: rounding, evenness, step ends
// and the distribution of shaping over rows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pattern/calculate.h"

namespace purlane {
namespace {

// Each result must fit a 16-bit figure. Halves go away from zero, so 2.5 gives 3 and -2.5 gives
// -3; anything past the ends is held at 32767 or -32768, infinities included, and NaN gives 0.
TEST(RoundFigure, RoundsHalfAwayFromZeroAndIsTotal) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int expected;
  };
  // The values near the limits come in pairs: 32767.4 rounds to 32767 unaided, while 32767.5 would
  // round to 32768 and has to be held back. In the same way -32768.6 would become -32769.
  const Case cases[] = {
      {0.5, 1},           {-0.5, -1},         {1.49, 1},    {2.5, 3},         {-2.5, -3},
      {171.5, 172},       {-0.4, 0},          {0, 0},       {32767.4, 32767}, {32767.5, 32767},
      {-32768.4, -32768}, {-32768.6, -32768}, {1e9, 32767}, {-1e300, -32768}, {inf, 32767},
      {-inf, -32768},     {std::nan(""), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundFigure(c.value), c.expected);
  }
}

// Odd values move up, not away from zero, so -3 becomes -2 and -1 becomes 0. The exception is
// 32767, which has no even 16-bit number above it and goes down to 32766.
TEST(MakeEven, RaisesOddValuesByOne) {
  const int cases[][2] = {{9, 10}, {-3, -2}, {10, 10},       {0, 0},          {-4, -4},
                          {-1, 0}, {1, 2},   {32767, 32766}, {-32767, -32766}};
  for (const auto& c : cases) {
    // MakeEven changes its argument in place, so it gets a copy and c[0] keeps the input for the
    // failure message.
    Figure n = static_cast<Figure>(c[0]);
    MakeEven(n);
    EXPECT_EQ(n, c[1]) << c[0];
  }
}

// The end is StartRow + StepRows * StepTimes: 30 + 3 * 4 = 42. With no repeats it stays at row 30,
// whatever StepRows holds.
TEST(StepEnd, AddsRowsTimesRepeats) {
  ShapingStep step;
  step.StartRow = 30;
  step.StepRows = 3;
  step.StepTimes = 4;
  EXPECT_EQ(StepEnd(step), 42);
  step.StepTimes = 0;
  EXPECT_EQ(StepEnd(step), 30);
}

// Only the shaping figures of a step, in the order stitches, rows, times, so that a whole sequence
// is compared and printed as one value.
struct Sequence {
  int s, r, x;
  bool operator==(const Sequence&) const = default;
};

// GoogleTest finds this operator when an expectation fails and prints a sequence as 1s-3r-4x.
std::ostream& operator<<(std::ostream& out, const Sequence& q) {
  return out << q.s << "s-" << q.r << "r-" << q.x << "x";
}

// Leaves out the start row and the needles, which have tests of their own below.
Sequence Of(const ShapingStep& step) { return {step.StepStitches, step.StepRows, step.StepTimes}; }

// Even mode divides the rows by d = stitches + 1. For 10 over 40, 40 / 11 is 3 with m = 7 left
// over, so m - 1 = 6 steps take 4 rows and the other 4 take 3. Two-row mode has H = rows / 2
// steps: 13 over 9 gives H = 4, and 13 / 4 is 3 with 1 left over, so three steps take 3 stitches
// and one takes 4.
TEST(DistributeShaping, SpreadsStitchesOverRows) {
  struct Case {
    Spread spread;
    int stitches, rows;
    Sequence first, second;
  };
  const Case cases[] = {
      // Even mode.
      {Spread::Even, 10, 40, {1, 3, 4}, {1, 4, 6}},
      {Spread::Even, 5, 12, {1, 2, 5}, {0, 0, 0}},     // m = 0: S repeats, not S + 1
      {Spread::Even, 25, 156, {1, 6, 25}, {0, 0, 0}},  // the M48 sleeve at 6 x 8
      {Spread::Even, 4, 11, {1, 2, 4}, {0, 0, 0}},     // m = 1: S repeats
      {Spread::Even, 6, 13, {1, 1, 1}, {1, 2, 5}},     // m = 6
      {Spread::Even, 7, 7, {1, 1, 7}, {0, 0, 0}},
      {Spread::Even, 0, 5, {1, 5, 0}, {0, 0, 0}},   // nothing to shape
      {Spread::Even, 9, 4, {0, 0, 0}, {0, 0, 0}},   // too few rows: nothing shaped
      {Spread::Even, -1, 5, {0, 0, 0}, {0, 0, 0}},  // d = 0: empty
      {Spread::Even, -1, -1, {0, 0, 0}, {0, 0, 0}},
      {Spread::Even, -1, -9, {0, 0, 0}, {0, 0, 0}},
      // Two-row mode.
      {Spread::TwoRow, 12, 8, {3, 2, 4}, {4, 2, 0}},
      {Spread::TwoRow, 13, 9, {3, 2, 3}, {4, 2, 1}},
      {Spread::TwoRow, 3, 2, {3, 2, 1}, {4, 2, 0}},
      {Spread::TwoRow, 0, 6, {0, 2, 3}, {1, 2, 0}},
      {Spread::TwoRow, 5, 1, {0, 0, 0}, {0, 0, 0}},  // H = 0: empty
      {Spread::TwoRow, 5, 0, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.spread == Spread::TwoRow ? "two-row " : "even ")
                                      << c.stitches << " over " << c.rows);
    // The start is left at its defaults because only the sequences are compared here.
    const ShapingRun run =
        DistributeShaping(Direction::Narrowing, c.spread, ShapingStep{},
                          {static_cast<Figure>(c.stitches), static_cast<Figure>(c.rows)});
    EXPECT_EQ(Of(run.First), c.first);
    EXPECT_EQ(Of(run.Second), c.second);
  }
}

// The first sequence ends at row 30 + 3 * 4 = 42, having moved each edge by 1 * 4 needles.
// Narrowing brings -20..20 in to -16..16, and widening takes it out to -24..24.
TEST(DistributeShaping, SecondSequenceStartsWhereTheFirstEnds) {
  struct Case {
    Direction direction;
    int left, right;
  };
  // P = 1s-3r-4x from n[-20..20].
  const Case cases[] = {{Direction::Narrowing, -16, 16}, {Direction::Widening, -24, 24}};
  for (const Case& c : cases) {
    ShapingStep start;
    start.StartRow = 30;
    start.LeftNeedle = -20;
    start.RightNeedle = 20;
    const ShapingRun run = DistributeShaping(c.direction, Spread::Even, start, {10, 40});
    // The row and needles expected below follow from this sequence, so the test stops here if it
    // differs.
    ASSERT_EQ(Of(run.First), (Sequence{1, 3, 4}));
    EXPECT_EQ(run.Second.StartRow, 42);
    EXPECT_EQ(run.Second.LeftNeedle, c.left);
    EXPECT_EQ(run.Second.RightNeedle, c.right);
    EXPECT_EQ(run.First.StartRow, 30);  // the first keeps its row and needles
    EXPECT_EQ(run.First.LeftNeedle, -20);
    EXPECT_EQ(run.First.RightNeedle, 20);
  }
}

// A sequence of no repeats ends where it starts, so the second step must get the start's own row
// and needles and not be left unset.
TEST(DistributeShaping, AnEmptySpreadStillPlacesTheSecondStep) {
  for (const Spread spread : {Spread::Even, Spread::TwoRow}) {
    const bool twoRow = spread == Spread::TwoRow;
    ShapingStep start;
    start.StartRow = 17;
    start.LeftNeedle = -8;
    start.RightNeedle = 9;
    // If these figures were carried over, 3s-2r-3x would move the second step to row 23 and its
    // needles to 1 and 0, and the checks below would fail.
    start.StepStitches = 3;  // only the start's row and needles are read
    start.StepRows = 2;
    start.StepTimes = 3;
    const ShapingRun run = DistributeShaping(
        Direction::Narrowing, spread, start,
        {static_cast<Figure>(twoRow ? 4 : -1), static_cast<Figure>(twoRow ? 1 : 6)});
    EXPECT_EQ(Of(run.First), (Sequence{0, 0, 0}));
    EXPECT_EQ(Of(run.Second), (Sequence{0, 0, 0}));
    EXPECT_EQ(run.Second.StartRow, 17);
    EXPECT_EQ(run.Second.LeftNeedle, -8);
    EXPECT_EQ(run.Second.RightNeedle, 9);
  }
}

// There is nothing to compare: the test passes if every call returns. The figures include the zero
// divisors, -1 stitches in even mode and fewer than 2 rows in two-row mode, and -2 stitches over
// -32768 rows, whose quotient by -1 does not fit 16 bits.
TEST(DistributeShaping, ExtremeFiguresDoNotTrap) {
  const int extremes[] = {-32768, -32767, -2, -1, 0, 1, 2, 32766, 32767};
  for (const Spread spread : {Spread::Even, Spread::TwoRow}) {
    for (const Direction direction : {Direction::Narrowing, Direction::Widening}) {
      for (int s : extremes) {
        for (int r : extremes) {
          ShapingStep start;
          // The row and both needles start at the ends of the 16-bit range, so that moving them
          // further has to cope with overflow.
          start.StartRow = 32767;
          start.LeftNeedle = -32768;
          start.RightNeedle = 32767;
          DistributeShaping(direction, spread, start,
                            {static_cast<Figure>(s), static_cast<Figure>(r)});
        }
      }
    }
  }
}

}  // namespace
}  // namespace purlane
