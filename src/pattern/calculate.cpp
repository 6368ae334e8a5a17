#include "pattern/calculate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pattern/knitting.h"
#include "pattern/needles.h"

namespace purlane {

// Figures are worked out in int and stored back into 16 bits. Every operand is
// a 16-bit figure and no expression below multiplies more than two of them or
// adds more than a handful of such products, so int never overflows; a result
// beyond 16 bits (only from absurd measurements) wraps when stored, which is
// defined behaviour.

Figure RoundFigure(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);  // halves away from zero
  if (rounded >= std::numeric_limits<Figure>::max()) return std::numeric_limits<Figure>::max();
  if (rounded <= std::numeric_limits<Figure>::min()) return std::numeric_limits<Figure>::min();
  return static_cast<Figure>(rounded);
}

void MakeEven(Figure& n) {
  if (n % 2 != 0) n = static_cast<Figure>(n + 1);
}

namespace {

void SetSequence(ShapingStep& step, int stitches, int rows, int times) {
  step.StepStitches = static_cast<Figure>(stitches);
  step.StepRows = static_cast<Figure>(rows);
  step.StepTimes = static_cast<Figure>(times);
}

void SetNeedles(ShapingStep& step, NeedleRange range) {
  step.LeftNeedle = range.Left;
  step.RightNeedle = range.Right;
}

// Both ends moved toward the middle by `stitches` (outward when negative).
void SetNeedlesInside(ShapingStep& step, const ShapingStep& outer, int stitches) {
  step.LeftNeedle = static_cast<Figure>(outer.LeftNeedle + stitches);
  step.RightNeedle = static_cast<Figure>(outer.RightNeedle - stitches);
}

}  // namespace

void DistributeShaping(Direction direction, Spread spread, ShapingStep& first,
                       ShapingStep& second) {
  const int stitches = first.ShapeStitches;
  int rows = first.ShapeRows;
  if (spread == Spread::TwoRow) {
    if (rows % 2 != 0) rows -= 1;
    const int steps = rows / 2;
    first.ShapeRows = static_cast<Figure>(steps);
    if (steps == 0) {  // fewer than two rows: nothing can be shaped
      SetSequence(first, 0, 0, 0);
      SetSequence(second, 0, 0, 0);
    } else {
      SetSequence(first, stitches / steps, 2, steps - stitches % steps);
      SetSequence(second, stitches / steps + 1, 2, stitches % steps);
    }
  } else if (stitches == -1) {  // a spread of -1 stitches has no meaning
    if (stitches < rows) first.ShapeStitches = 0;
    SetSequence(first, 0, 0, 0);
    SetSequence(second, 0, 0, 0);
  } else if (stitches < rows) {
    const int d = stitches + 1;
    first.ShapeStitches = static_cast<Figure>(d);
    const int q = rows / d;
    const int m = rows % d;
    SetSequence(first, 1, q, d - m);
    if (m >= 2) {
      SetSequence(second, 1, q + 1, m - 1);
    } else {
      SetSequence(second, 0, 0, 0);
    }
  } else if (stitches == rows) {
    SetSequence(first, 1, 1, rows);
    SetSequence(second, 0, 0, 0);
  }
  // More stitches than rows in even mode: both sequences stay as they were.

  second.StartRow = static_cast<Figure>(StepEnd(first));
  const int moved = Shaped(first);
  SetNeedlesInside(second, first, direction == Direction::Narrowing ? moved : -moved);
}

namespace {

// A neck with more stitches to lose than rows to lose them in, but no more
// than two a row, is not left unshaped: it loses them every row, some rows
// one stitch more than others. More than that cannot be decreased at an edge.
void SpreadOverEveryRow(ShapingStep& first, ShapingStep& second, int stitches) {
  const int rows = first.ShapeRows;
  if (stitches <= rows || rows <= 0 || stitches > 2 * rows) return;
  const int each = stitches / rows;
  const int over = stitches % rows;
  if (over == 0) {
    SetSequence(first, each, 1, rows);
    SetSequence(second, 0, 0, 0);
  } else {
    SetSequence(first, each + 1, 1, over);
    SetSequence(second, each, 1, rows - over);
  }
  second.StartRow = static_cast<Figure>(StepEnd(first));
  second.LeftNeedle = static_cast<Figure>(first.LeftNeedle + Shaped(first));
  second.RightNeedle = static_cast<Figure>(first.RightNeedle - Shaped(first));
}

// An even spread with no rows over repeats once more than it was asked, and a
// neck may be asked for more than its side holds: the repeats beyond
// `stitches` come off the last sequence, so the decreases end where the
// shoulder begins.
void KeepToStitches(ShapingStep& first, ShapingStep& second, int stitches) {
  int excess = Shaped(first) + Shaped(second) - std::max(0, stitches);
  for (ShapingStep* step : {&second, &first}) {
    while (excess > 0 && !IsEmpty(*step) && step->StepStitches > 0) {
      step->StepTimes = static_cast<Figure>(step->StepTimes - 1);
      excess -= step->StepStitches;
    }
  }
  if (IsEmpty(second)) {
    second.StartRow = static_cast<Figure>(StepEnd(first));
    second.LeftNeedle = static_cast<Figure>(first.LeftNeedle + Shaped(first));
    second.RightNeedle = static_cast<Figure>(first.RightNeedle - Shaped(first));
  }
}

}  // namespace

void CrewNeckShaping(PatternFigures& figures, Real stitchGauge, Real backNeckWidth, int first) {
  ShapingStep& centre = figures.FrontNeck[first];
  ShapingStep& sides = figures.FrontNeck[first + 1];
  const Figure half = RoundFigure((stitchGauge * backNeckWidth) / 2);
  centre.ShapeStitches = half;
  SetSequence(centre, half, 1, 1);
  const NeedleRange block = CentreNeedles(half);
  centre.LeftNeedle = block.Right;  // the centre block's own right end
  centre.RightNeedle = figures.RightShoulderNeedles.Right;

  sides.StartRow = static_cast<Figure>(centre.StartRow + 2);
  sides.ShapeStitches = static_cast<Figure>(figures.NeckNeedles.Right - block.Right);
  sides.ShapeRows = static_cast<Figure>(figures.Shoulder[1].StartRow - sides.StartRow);
  sides.LeftNeedle = centre.LeftNeedle;
  sides.RightNeedle = centre.RightNeedle;
  const int wanted = sides.ShapeStitches;
  DistributeShaping(Direction::Narrowing, Spread::Even, sides, figures.FrontNeck[first + 2]);
  SpreadOverEveryRow(sides, figures.FrontNeck[first + 2], wanted);
  KeepToStitches(sides, figures.FrontNeck[first + 2], wanted);
}

namespace {

void CalculateArmholes(PatternFigures& f, BodyStyle body) {
  ShapingStep& bindOff = f.Armhole[1];
  ShapingStep& everyRow = f.Armhole[2];
  ShapingStep& everyOther = f.Armhole[3];
  if (body == BodyStyle::SetInSleeves) {
    const int d = bindOff.RightNeedle - f.RightShoulderNeedles.Right;  // per side
    const int b = d / 3 + d % 3;
    bindOff.ShapeStitches = static_cast<Figure>(b);
    SetSequence(bindOff, b, 1, 2);
    SetSequence(everyRow, 1, 1, d / 3);
    SetNeedlesInside(everyRow, bindOff, b);
    SetSequence(everyOther, 1, 2, d - (b + d / 3));
    SetNeedlesInside(everyOther, everyRow, Shaped(everyRow));
  } else {
    SetNeedlesInside(everyRow, bindOff, 0);
  }
  everyRow.StartRow = static_cast<Figure>(StepEnd(bindOff));
  everyOther.StartRow = static_cast<Figure>(StepEnd(everyRow));
}

void CalculateBackNeck(PatternFigures& f, const GarmentInfo& g, const Measurements& m) {
  const Real sg = g.StitchGauge;
  const Figure neckLift = RoundFigure((g.RowGauge * m.ShoulderSlope) * 0.8);
  ShapingStep& centre = f.BackNeck[1];
  centre.StartRow = static_cast<Figure>(f.TotalRows - neckLift);
  MakeEven(centre.StartRow);
  // A lift of a row or so, made even, would start on the top row with no rows
  // for its short rows: the neck starts one two-row step below the top.
  centre.StartRow = static_cast<Figure>(std::min<int>(centre.StartRow, f.TotalRows - 2));
  centre.ShapeStitches = RoundFigure(sg * m.BackNeckWidth);
  SetSequence(centre, RoundFigure((sg * m.BackNeckWidth) / 2), 1, 1);
  centre.LeftNeedle = f.NeckNeedles.Left;
  centre.RightNeedle = f.NeckNeedles.Right;

  ShapingStep& sides = f.BackNeck[2];
  sides.StartRow = centre.StartRow;
  sides.ShapeStitches = RoundFigure((sg * m.BackNeckWidth) / 4);
  sides.ShapeRows = neckLift;
  MakeEven(sides.ShapeRows);
  // A neck row raised to be even has fewer rows above it than the lift: the
  // short rows keep to the rows the piece has left.
  sides.ShapeRows =
      static_cast<Figure>(std::min<int>(sides.ShapeRows, f.TotalRows - sides.StartRow));
  DistributeShaping(Direction::Narrowing, Spread::TwoRow, sides, f.BackNeck[3]);
}

void CalculateFrontNeck(PatternFigures& f, const GarmentInfo& g, const Measurements& m) {
  const Real sg = g.StitchGauge;
  const Real rg = g.RowGauge;
  const bool child = !g.SizeCode.empty() && g.SizeCode[0] == 'C';
  const Figure crewDepth = child ? RoundFigure(((rg * m.BackNeckWidth) / 2) + 1.5)
                                 : RoundFigure(((rg * m.BackNeckWidth) / 2) + 1.75);
  ShapingStep& first = f.FrontNeck[1];
  if (g.NeckStyle == NeckStyle::CrewNeck) {
    first.ShapeRows = crewDepth;
    first.StartRow = static_cast<Figure>(f.TotalRows - crewDepth);
    MakeEven(first.StartRow);
    CrewNeckShaping(f, sg, m.BackNeckWidth, 1);
    return;
  }
  if (g.NeckStyle != NeckStyle::UNeck && g.NeckStyle != NeckStyle::VNeck &&
      g.NeckStyle != NeckStyle::PlacketNeck)
    return;

  // Two rows above the end of the armhole shaping.
  int start = f.Armhole[1].StartRow;
  for (int i = 1; i <= 3; ++i) start += f.Armhole[i].StepRows * f.Armhole[i].StepTimes;
  first.StartRow = static_cast<Figure>(start + 2);
  MakeEven(first.StartRow);
  first.ShapeRows = static_cast<Figure>(f.TotalRows - first.StartRow);

  if (g.NeckStyle == NeckStyle::UNeck) {
    CrewNeckShaping(f, sg, m.BackNeckWidth, 1);
  } else if (g.NeckStyle == NeckStyle::VNeck) {
    first.ShapeRows = static_cast<Figure>(f.Shoulder[1].StartRow - first.StartRow);
    first.ShapeStitches = RoundFigure((sg * m.BackNeckWidth) / 2);
    SetNeedles(first, CentreNeedles(first.ShapeStitches));
    const int wanted = first.ShapeStitches;
    DistributeShaping(Direction::Narrowing, Spread::Even, first, f.FrontNeck[2]);
    SpreadOverEveryRow(first, f.FrontNeck[2], wanted);
    // The right side's half of the back neck, n[1] to its right end.
    KeepToStitches(first, f.FrontNeck[2], f.NeckNeedles.Right);
    // From here on only the right half is worked, from the first needle right of "0".
    first.RightNeedle = f.RightShoulderNeedles.Right;
    first.LeftNeedle = 1;
  } else {
    first.ShapeStitches = RoundFigure(sg * m.PlacketWidth);
    SetSequence(first, RoundFigure(sg * m.PlacketWidth), 1, 1);
    SetNeedles(first, CentreNeedles(first.StepStitches));
    ShapingStep& crew = f.FrontNeck[2];
    crew.ShapeRows = crewDepth;
    crew.StartRow = static_cast<Figure>(f.TotalRows - crewDepth);  // may be odd
    CrewNeckShaping(f, sg, m.BackNeckWidth, 2);
  }
}

// The cap's middle keeps to the rows below its last bind-off, which rounding
// can make a row fewer than its share: a spread that runs past them is spread
// again over the rows there are. A middle with more stitches to lose than rows
// (a short cap at a fine row gauge) decreases on every row, the rows with a
// stitch more last, where a cap narrows fastest; more than two a row go with
// the last bind-off.
void FitCapMiddle(Steps<6>& top, int stitches) {
  ShapingStep& first = top[4];
  ShapingStep& second = top[5];
  const int below = top[6].StartRow - first.StartRow;
  const bool spread = !IsEmpty(first) || !IsEmpty(second);
  if (spread && StepEnd(IsEmpty(second) ? first : second) <= top[6].StartRow) return;
  const int rows = std::min<int>(first.ShapeRows, below);
  if (rows < 1) return;
  first.ShapeStitches = static_cast<Figure>(stitches);
  first.ShapeRows = static_cast<Figure>(rows);
  if (stitches <= rows) {
    DistributeShaping(Direction::Narrowing, Spread::Even, first, second);
    return;
  }
  const int decreased = std::min(stitches, 2 * rows);
  const int each = decreased / rows;
  const int over = decreased % rows;
  SetSequence(first, each, 1, rows - over);
  if (over > 0) {
    SetSequence(second, each + 1, 1, over);
  } else {
    SetSequence(second, 0, 0, 0);
  }
  second.StartRow = static_cast<Figure>(StepEnd(first));
  SetNeedlesInside(second, first, Shaped(first));
  top[6].StepStitches = static_cast<Figure>(top[6].StepStitches + stitches - decreased);
}

void CalculateSleeve(PatternFigures& f, const GarmentInfo& g, const Measurements& m) {
  const Real sg = g.StitchGauge;
  const Real rg = g.RowGauge;
  ShapingStep& cuff = f.SleeveIncrease[1];
  cuff.StartRow = 0;
  SetNeedles(cuff, CentreNeedles(RoundFigure(sg * m.WristCircumference)));
  const NeedleRange underarm = CentreNeedles(RoundFigure(sg * m.SleeveUnderarmCircumference));
  SetNeedles(f.SleeveIncrease[2], underarm);
  cuff.ShapeStitches = static_cast<Figure>(underarm.Right - cuff.RightNeedle);
  cuff.ShapeRows = RoundFigure(rg * m.SleeveToUnderarm);
  DistributeShaping(Direction::Widening, Spread::Even, cuff, f.SleeveIncrease[2]);

  Steps<6>& top = f.SleeveTop;
  if (g.BodyStyle != BodyStyle::SetInSleeves) {
    top[1].StartRow = RoundFigure(rg * m.SleeveToUnderarm);
    MakeEven(top[1].StartRow);
    SetNeedles(top[1], underarm);
    return;
  }

  // The cap begins like the body's armhole.
  for (int i = 1; i <= 3; ++i) top[i] = f.Armhole[i];
  top[1].StartRow = RoundFigure(rg * m.SleeveToUnderarm);  // may be odd
  for (int i = 2; i <= 4; ++i) top[i].StartRow = static_cast<Figure>(StepEnd(top[i - 1]));

  const int gain = Shaped(cuff) + Shaped(f.SleeveIncrease[2]);
  SetNeedlesInside(top[1], cuff, -gain);
  SetNeedlesInside(top[2], top[1], top[1].StepStitches);
  SetNeedlesInside(top[3], top[2], Shaped(top[2]));
  SetNeedlesInside(top[4], top[3], Shaped(top[3]));

  const Figure t = RoundFigure((m.SleeveUnderarmCircumference / 5) * sg);
  SetSequence(top[6], 4, 1, 2);
  Figure topStitches = static_cast<Figure>(Shaped(top[6]) + t);
  MakeEven(topStitches);
  SetNeedles(top[6], CentreNeedles(topStitches));

  top[4].ShapeRows =
      static_cast<Figure>(RoundFigure(rg * m.SleeveCap) - (top[2].StepRows * top[2].StepTimes + 2 +
                                                           top[3].StepRows * top[3].StepTimes + 2));
  top[4].ShapeStitches = static_cast<Figure>(
      top[1].RightNeedle - (Shaped(top[2]) + top[1].StepStitches + Shaped(top[3])) -
      top[6].RightNeedle);
  const int middle = top[4].ShapeStitches;
  DistributeShaping(Direction::Narrowing, Spread::Even, top[4], top[5]);
  top[6].StartRow = static_cast<Figure>(RoundFigure((m.SleeveCap + m.SleeveToUnderarm) * rg) - 2);
  FitCapMiddle(top, middle);
}

}  // namespace

PatternFigures CalculatePattern(const GarmentInfo& garment, const Measurements& sizes) {
  const Measurements& m = sizes;
  const Real sg = garment.StitchGauge;
  const Real rg = garment.RowGauge;
  const bool setIn = garment.BodyStyle == BodyStyle::SetInSleeves;
  PatternFigures f{};

  ShapingStep& body = f.Armhole[1];
  SetNeedles(body, CentreNeedles(RoundFigure(((m.Chest + m.ChestEase) * sg) / 2)));
  f.NeckNeedles = CentreNeedles(RoundFigure(sg * m.BackNeckWidth));
  body.StartRow = RoundFigure(rg * m.BodyToUnderarm);  // the underarm row, may be odd

  ShapingStep& shoulder = f.Shoulder[1];
  shoulder.StartRow = RoundFigure((m.BodyToUnderarm + m.ArmholeDepth) * rg);
  MakeEven(shoulder.StartRow);
  shoulder.ShapeRows = RoundFigure(rg * m.ShoulderSlope);
  MakeEven(shoulder.ShapeRows);
  shoulder.ShapeStitches =
      setIn ? RoundFigure(sg * m.ShoulderWidth)
            // The needles right of the neck up to the body's edge; counting the
            // edge needle twice would shortrow a stitch the shoulder does not have.
            : static_cast<Figure>(body.RightNeedle - f.NeckNeedles.Right);

  f.RightShoulderNeedles.Left = static_cast<Figure>(f.NeckNeedles.Right + 1);
  f.LeftShoulderNeedles.Right = static_cast<Figure>(f.NeckNeedles.Left - 1);
  if (setIn) {
    f.LeftShoulderNeedles.Left = static_cast<Figure>(f.NeckNeedles.Left - shoulder.ShapeStitches);
    f.RightShoulderNeedles.Right =
        static_cast<Figure>(f.NeckNeedles.Right + shoulder.ShapeStitches);
  } else {
    f.LeftShoulderNeedles.Left = body.LeftNeedle;
    f.RightShoulderNeedles.Right = body.RightNeedle;
  }

  f.TotalRows = RoundFigure(((m.BodyToUnderarm + m.ArmholeDepth) + m.ShoulderSlope) * rg);
  MakeEven(f.TotalRows);

  // Each made even, the shoulder's start and rows can reach past the top: the
  // short rows keep to the rows the piece has left.
  shoulder.ShapeRows =
      static_cast<Figure>(std::min<int>(shoulder.ShapeRows, f.TotalRows - shoulder.StartRow));
  shoulder.LeftNeedle = f.LeftShoulderNeedles.Left;
  shoulder.RightNeedle = f.RightShoulderNeedles.Right;
  DistributeShaping(Direction::Narrowing, Spread::TwoRow, shoulder, f.Shoulder[2]);
  shoulder.LeftNeedle = f.RightShoulderNeedles.Left;

  f.RibLength = ((m.BodyToUnderarm + m.ArmholeDepth) + m.ShoulderSlope) * 0.1;
  f.RibRows = RoundFigure(rg * f.RibLength);

  CalculateArmholes(f, garment.BodyStyle);
  // The armholes take the same stitches at both edges, so when the body and
  // the neck differ in evenness the left shoulder ends a needle off the block
  // counted for it: it holds what the armhole leaves.
  if (setIn) f.LeftShoulderNeedles.Left = WorkAboveArmholes(f.Armhole).Left;
  CalculateBackNeck(f, garment, m);
  CalculateFrontNeck(f, garment, m);
  CalculateSleeve(f, garment, m);
  return f;
}

}  // namespace purlane
