#pragma once
// The figures of one pattern calculation: every stitch, row and needle number
// of the instructions, as 16-bit signed integers, each under the name of what
// it is on the garment.

#include <array>
#include <cstdint>

namespace purlane {

using Figure = std::int16_t;

struct NeedleRange {
  Figure Left = 0;
  Figure Right = 0;
};

// One sequence of the document's "1s-2r-3x": from StartRow, on the needles the
// work holds there, StepStitches shaped every StepRows rows, StepTimes times.
struct ShapingStep {
  Figure StartRow = 0;
  Figure LeftNeedle = 0;
  Figure RightNeedle = 0;
  Figure StepStitches = 0;
  Figure StepRows = 0;
  Figure StepTimes = 0;
};

// What a spread is asked to shape at each edge: stitches over rows.
struct ShapingRequest {
  Figure Stitches = 0;
  Figure Rows = 0;
};

// The two sequences a spread gives; the second starts where the first ends.
struct ShapingRun {
  ShapingStep First;
  ShapingStep Second;
};

// A step repeated no times (or fewer) is empty: it shapes nothing and takes no
// rows, so a sequence that cannot be spread never moves a needle.
inline bool IsEmpty(const ShapingStep& step) { return step.StepTimes <= 0; }
inline bool IsEmpty(const ShapingRun& run) { return IsEmpty(run.First) && IsEmpty(run.Second); }
// The stitches the whole sequence takes off (or adds) at one edge.
inline int Shaped(const ShapingStep& step) {
  return IsEmpty(step) ? 0 : step.StepStitches * step.StepTimes;
}
inline int Shaped(const ShapingRun& run) { return Shaped(run.First) + Shaped(run.Second); }
// The row at which the step's sequence is finished.
inline int StepEnd(const ShapingStep& step) {
  return IsEmpty(step) ? step.StartRow : step.StartRow + step.StepRows * step.StepTimes;
}
// The row at which the run's shaping is finished, or `from` when it has none.
inline int RunEnd(const ShapingRun& run, int from) {
  if (!IsEmpty(run.Second)) return StepEnd(run.Second);
  return IsEmpty(run.First) ? from : StepEnd(run.First);
}

// Whether a shaping loses stitches or gains them.
enum class Direction : std::uint8_t { Narrowing, Widening };

// The back and front below the armholes.
struct BodyFigures {
  NeedleRange CastOn;
  Figure UnderarmRow = 0;  // may be odd
  // A dropped shoulder's underarm marks, between which and the shoulder the
  // sleeve is sewn in: half its top below the shoulder, but never above the
  // front's neck row, where the passage that places them ends. A set-in
  // body's is its underarm row.
  Figure MarkerRow = 0;
  Figure RibRows = 0;
  double RibLength = 0;  // inches
};

// A set-in armhole: the bind-off at the start of two rows, then decreases on
// every row and on every other row. A dropped shoulder has none: its bind-off
// stands empty on the underarm row with the body's needles. A raglan edge, of
// the body and of the sleeve alike, is the same three carried up to the neck:
// its underarm bind-off, then its faster decreases in EveryRow (every row
// where the stitches outrun the rows, else every fourth row where there are
// rows to spare), then every other row.
struct ArmholeFigures {
  ShapingStep BindOff;
  ShapingStep EveryRow;
  ShapingStep EveryOtherRow;

  std::array<const ShapingStep*, 3> InOrder() const {
    return {&BindOff, &EveryRow, &EveryOtherRow};
  }
};

// The shoulder short rows, two rows to a step. The front's are one repeat
// short of the back's, so that it ends a step lower.
struct ShoulderFigures {
  Figure StartRow = 0;
  ShapingRequest ShortRows;  // stitches per shoulder over the slope's rows
  ShapingRun Back;
  ShapingRun Front;
};

// The back neck: the division on its row, with the neck's needles and the
// stitches of its width, then the short rows at the neck edge.
struct BackNeckFigures {
  Figure StartRow = 0;
  Figure Stitches = 0;
  ShapingRequest ShortRows;
  ShapingRun Sides;
};

// The front neck, whatever its style: the crew centre taken off (crew, U and
// the placket's crew part; empty for the V), the placket scrapped off below
// it (the placket neck only), and the decreases at the neck edge.
struct FrontNeckFigures {
  Figure StartRow = 0;  // where the neck's own text takes over
  Figure DepthRows = 0;
  // From the crew centre's own right end to the shoulder's; StepStitches is
  // the centre's stitches.
  ShapingStep Centre;
  ShapingStep Placket;
  ShapingRequest Decrease;
  ShapingRun Decreases;
};

// A set-in sleeve's cap: it begins as the armhole does, spreads its middle
// decreases, and binds off at the start of two rows before the last bind-off.
struct CapFigures {
  ShapingStep BindOff;
  ShapingStep EveryRow;
  ShapingStep EveryOtherRow;
  ShapingRequest Middle;
  ShapingRun Decreases;
  ShapingStep TopBindOff;
};

struct SleeveFigures {
  NeedleRange Cuff;
  ShapingRequest Increase;
  ShapingRun Increases;
  // The block centred for the underarm, and the row where the increases
  // give way to the top (a dropped sleeve's, made even, is its last).
  NeedleRange Underarm;
  Figure UnderarmRow = 0;
  CapFigures Cap;
  // A raglan sleeve's edge, over the body's raglan rows, to its straight top.
  ArmholeFigures Raglan;
};

struct PatternFigures {
  NeedleRange LeftShoulderNeedles;
  NeedleRange NeckNeedles;
  NeedleRange RightShoulderNeedles;
  Figure TotalRows = 0;
  BodyFigures Body;
  ArmholeFigures Armhole;
  ShoulderFigures Shoulder;
  BackNeckFigures BackNeck;
  FrontNeckFigures FrontNeck;
  SleeveFigures Sleeve;
};

}  // namespace purlane
