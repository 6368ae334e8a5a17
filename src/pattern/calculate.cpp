#include "pattern/calculate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/rules.h"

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
  // The largest figure is odd: it steps down rather than wrap round.
  if (n % 2 != 0) n = static_cast<Figure>(n == std::numeric_limits<Figure>::max() ? n - 1 : n + 1);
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

ShapingRun DistributeShaping(Direction direction, Spread spread, const ShapingStep& start,
                             ShapingRequest request) {
  ShapingRun run;
  ShapingStep& first = run.First;
  ShapingStep& second = run.Second;
  first.StartRow = start.StartRow;
  SetNeedles(first, {start.LeftNeedle, start.RightNeedle});
  const int stitches = request.Stitches;
  int rows = request.Rows;
  if (spread == Spread::TwoRow) {
    if (rows % 2 != 0) rows -= 1;
    const int steps = rows / 2;
    if (steps != 0) {  // fewer than two rows: nothing can be shaped
      SetSequence(first, stitches / steps, 2, steps - stitches % steps);
      SetSequence(second, stitches / steps + 1, 2, stitches % steps);
    }
  } else if (stitches == -1) {
    // A spread of -1 stitches has no meaning.
  } else if (stitches < rows) {
    // The rows cut into one share more than there are stitches, so that the
    // last shaping keeps a share's rows clear of the end. Rows that divide
    // evenly leave no remainder to take that share off: the first sequence
    // then stops at the stitches asked, not one repeat past them.
    const int d = stitches + 1;
    const int q = rows / d;
    const int m = rows % d;
    SetSequence(first, 1, q, m == 0 ? stitches : d - m);
    if (m >= 2) SetSequence(second, 1, q + 1, m - 1);
  } else if (stitches == rows) {
    SetSequence(first, 1, 1, rows);
  }
  // More stitches than rows in even mode: nothing is spread.

  second.StartRow = static_cast<Figure>(StepEnd(first));
  const int moved = Shaped(first);
  SetNeedlesInside(second, first, direction == Direction::Narrowing ? moved : -moved);
  return run;
}

namespace {

// The second sequence as it follows the first, whatever the first became.
void Follow(ShapingRun& run) {
  run.Second.StartRow = static_cast<Figure>(StepEnd(run.First));
  SetNeedlesInside(run.Second, run.First, Shaped(run.First));
}

}  // namespace

ShapingRun RaglanDecreases(const ShapingStep& start, ShapingRequest request) {
  ShapingRun run;
  run.First.StartRow = start.StartRow;
  SetNeedles(run.First, {start.LeftNeedle, start.RightNeedle});
  const int stitches = request.Stitches;
  const int rows = request.Rows;
  if (stitches >= 1 && stitches <= rows) {
    if (2 * stitches >= rows) {
      SetSequence(run.First, 1, 1, 2 * stitches - rows);
      SetSequence(run.Second, 1, 2, rows - stitches);
    } else {
      // Rows beyond four to a stitch are knitted straight at the top.
      const int fourth = std::min(stitches, (rows - 2 * stitches) / 2);
      SetSequence(run.First, 1, 4, fourth);
      SetSequence(run.Second, 1, 2, stitches - fourth);
    }
  }
  Follow(run);
  return run;
}

void SpreadOverEveryRow(ShapingRun& run, ShapingRequest request) {
  const int stitches = request.Stitches;
  const int rows = request.Rows;
  if (stitches <= rows || rows <= 0 || stitches > 2 * rows) return;
  const int each = stitches / rows;
  const int over = stitches % rows;
  if (over == 0) {
    SetSequence(run.First, each, 1, rows);
    SetSequence(run.Second, 0, 0, 0);
  } else {
    SetSequence(run.First, each + 1, 1, over);
    SetSequence(run.Second, each, 1, rows - over);
  }
  Follow(run);
}

namespace {

// A neck may be asked for more than its side holds: the repeats beyond
// `stitches` come off the last sequence, so the decreases end where the
// shoulder begins.
void KeepToStitches(ShapingRun& run, int stitches) {
  int excess = Shaped(run) - std::max(0, stitches);
  for (ShapingStep* step : {&run.Second, &run.First}) {
    while (excess > 0 && !IsEmpty(*step) && step->StepStitches > 0) {
      step->StepTimes = static_cast<Figure>(step->StepTimes - 1);
      excess -= step->StepStitches;
    }
  }
  if (IsEmpty(run.Second)) Follow(run);
}

// The neck edge's decreases of a crew-style neck, from two rows above the
// centre taken off to the shoulder row.
void CrewNeckShaping(FrontNeckFigures& neck, const PatternFigures& f, Real stitchGauge,
                     Real backNeckWidth, Figure startRow, int keep = 0) {
  ShapingStep& centre = neck.Centre;
  const Figure half = RoundFigure((stitchGauge * backNeckWidth) / 2);
  centre.StartRow = startRow;
  SetSequence(centre, half, 1, 1);
  const NeedleRange block = CentreNeedles(half);
  centre.LeftNeedle = block.Right;  // the centre block's own right end
  centre.RightNeedle = f.RightShoulderNeedles.Right;

  ShapingStep sides = centre;
  sides.StartRow = static_cast<Figure>(centre.StartRow + 2);
  neck.Decrease = {static_cast<Figure>(f.NeckNeedles.Right - block.Right - keep),
                   static_cast<Figure>(f.Shoulder.StartRow - sides.StartRow)};
  neck.Decreases = DistributeShaping(Direction::Narrowing, Spread::Even, sides, neck.Decrease);
  SpreadOverEveryRow(neck.Decreases, neck.Decrease);
  KeepToStitches(neck.Decreases, neck.Decrease.Stitches);
}

// The rows of a raglan edge, from the end of its underarm bind-off to the top.
int RaglanRows(const PatternFigures& f) { return f.TotalRows - StepEnd(f.Armhole.BindOff); }

// A raglan edge from the underarm row, on `needles`: the bind-off at each
// edge, then decreases until the right edge is `topRight`.
void CalculateRaglanEdge(ArmholeFigures& a, Figure underarmRow, NeedleRange needles, int bindOff,
                         int topRight, int rows) {
  a.BindOff.StartRow = underarmRow;
  SetNeedles(a.BindOff, needles);
  SetSequence(a.BindOff, bindOff, 1, 2);
  ShapingStep start;
  start.StartRow = static_cast<Figure>(StepEnd(a.BindOff));
  SetNeedlesInside(start, a.BindOff, bindOff);
  const ShapingRun run = RaglanDecreases(
      start, {static_cast<Figure>(needles.Right - bindOff - topRight), static_cast<Figure>(rows)});
  a.EveryRow = run.First;
  a.EveryOtherRow = run.Second;
}

Figure RaglanBindOff(Real stitchGauge) { return RoundFigure(stitchGauge * kRaglanUnderarmBindOff); }

// The raglan body: its edges run from the underarm to the back neck, which
// holds what they leave (a needle off the block counted for it where the body
// and the neck differ in evenness). There is no shoulder: its blocks are
// empty beside the neck, its short rows none, and it starts on the top row.
void CalculateRaglanBody(PatternFigures& f, Real stitchGauge) {
  const int bindOff = RaglanBindOff(stitchGauge);
  CalculateRaglanEdge(f.Armhole, f.Body.UnderarmRow, f.Body.CastOn, bindOff, f.NeckNeedles.Right,
                      f.TotalRows - (f.Body.UnderarmRow + 2));
  f.NeckNeedles = WorkAboveArmholes(f.Armhole);
  f.RightShoulderNeedles = {static_cast<Figure>(MoveNeedle(f.NeckNeedles.Right, 1)),
                            f.NeckNeedles.Right};
  f.LeftShoulderNeedles = {f.NeckNeedles.Left,
                           static_cast<Figure>(MoveNeedle(f.NeckNeedles.Left, -1))};
  f.Shoulder = ShoulderFigures{};
  f.Shoulder.StartRow = f.TotalRows;
  for (ShapingRun* run : {&f.Shoulder.Back, &f.Shoulder.Front})
    run->First.StartRow = run->Second.StartRow = f.TotalRows;
}

void CalculateArmholes(PatternFigures& f, BodyStyle body) {
  ArmholeFigures& a = f.Armhole;
  a.BindOff.StartRow = f.Body.UnderarmRow;
  SetNeedles(a.BindOff, f.Body.CastOn);
  if (body == BodyStyle::SetInSleeves) {
    const int d = a.BindOff.RightNeedle - f.RightShoulderNeedles.Right;  // per side
    const int part = d / kArmholeParts;
    const int b = part + d % kArmholeParts;
    SetSequence(a.BindOff, b, 1, 2);
    SetSequence(a.EveryRow, 1, 1, part);
    SetNeedlesInside(a.EveryRow, a.BindOff, b);
    SetSequence(a.EveryOtherRow, 1, 2, d - (b + part));
    SetNeedlesInside(a.EveryOtherRow, a.EveryRow, Shaped(a.EveryRow));
  } else {
    SetNeedlesInside(a.EveryRow, a.BindOff, 0);
  }
  a.EveryRow.StartRow = static_cast<Figure>(StepEnd(a.BindOff));
  a.EveryOtherRow.StartRow = static_cast<Figure>(StepEnd(a.EveryRow));
}

void CalculateBackNeck(PatternFigures& f, const GarmentInfo& g, const Measurements& m) {
  if (g.BodyStyle == BodyStyle::Raglan) {
    // The back neck is what the raglan leaves, taken off straight at the top.
    f.BackNeck = BackNeckFigures{};
    f.BackNeck.StartRow = f.TotalRows;
    f.BackNeck.Stitches = static_cast<Figure>(NeedleCount(f.NeckNeedles.Left, f.NeckNeedles.Right));
    f.BackNeck.Sides.First.StartRow = f.BackNeck.Sides.Second.StartRow = f.TotalRows;
    return;
  }
  const Real sg = g.StitchGauge;
  const Figure neckLift = RoundFigure((g.RowGauge * m.ShoulderSlope) * kBackNeckLiftShare);
  BackNeckFigures& neck = f.BackNeck;
  neck.StartRow = static_cast<Figure>(f.TotalRows - neckLift);
  MakeEven(neck.StartRow);
  // A lift of a row or so, made even, would start on the top row with no rows
  // for its short rows: the neck starts one two-row step below the top.
  neck.StartRow = static_cast<Figure>(std::min<int>(neck.StartRow, f.TotalRows - 2));
  neck.Stitches = RoundFigure(sg * m.BackNeckWidth);

  neck.ShortRows.Stitches = RoundFigure((sg * m.BackNeckWidth) / 4);
  neck.ShortRows.Rows = neckLift;
  MakeEven(neck.ShortRows.Rows);
  // A neck row raised to be even has fewer rows above it than the lift: the
  // short rows keep to the rows the piece has left.
  neck.ShortRows.Rows =
      static_cast<Figure>(std::min<int>(neck.ShortRows.Rows, f.TotalRows - neck.StartRow));
  ShapingStep start;
  start.StartRow = neck.StartRow;
  neck.Sides = DistributeShaping(Direction::Narrowing, Spread::TwoRow, start, neck.ShortRows);
}

Figure CrewDepth(const GarmentInfo& g, const Measurements& m) {
  return RoundFigure(((g.RowGauge * m.BackNeckWidth) * kCrewDepthShareOfNeck) +
                     CrewDepthExtraRows(g.SizeCode.view()));
}

// A raglan front's neck is shaped while its raglan decreases go on, up to the
// top, where each side keeps its last few stitches; the needles a step starts
// from reach the raglan edge as it is on the step's row.
void CalculateRaglanFrontNeck(PatternFigures& f, const GarmentInfo& g, const Measurements& m) {
  const Real sg = g.StitchGauge;
  const Figure crewDepth = CrewDepth(g, m);
  constexpr int keep = kRaglanFrontTopStitches;
  FrontNeckFigures& neck = f.FrontNeck;
  Figure deep = static_cast<Figure>(StepEnd(f.Armhole.BindOff) +
                                    RoundFigure(RaglanRows(f) * kRaglanDeepNeckShare));
  MakeEven(deep);
  switch (g.NeckStyle) {
    case NeckStyle::CrewNeck:
      neck.StartRow = static_cast<Figure>(f.TotalRows - crewDepth);
      MakeEven(neck.StartRow);
      CrewNeckShaping(neck, f, sg, m.BackNeckWidth, neck.StartRow, keep);
      break;
    case NeckStyle::UNeck:
      neck.StartRow = deep;
      CrewNeckShaping(neck, f, sg, m.BackNeckWidth, neck.StartRow, keep);
      break;
    case NeckStyle::VNeck: {
      neck.StartRow = deep;
      neck.Decrease = {static_cast<Figure>(f.NeckNeedles.Right - keep),
                       static_cast<Figure>(f.TotalRows - deep)};
      ShapingStep first;
      first.StartRow = deep;
      first.LeftNeedle = 1;
      first.RightNeedle = f.NeckNeedles.Right;
      neck.Decreases = DistributeShaping(Direction::Narrowing, Spread::Even, first, neck.Decrease);
      SpreadOverEveryRow(neck.Decreases, neck.Decrease);
      break;
    }
    case NeckStyle::PlacketNeck: {
      neck.StartRow = deep;
      ShapingStep& placket = neck.Placket;
      placket.StartRow = deep;
      SetSequence(placket, RoundFigure(sg * m.PlacketWidth), 1, 1);
      SetNeedles(placket, CentreNeedles(placket.StepStitches));
      CrewNeckShaping(neck, f, sg, m.BackNeckWidth, static_cast<Figure>(f.TotalRows - crewDepth),
                      keep);
      break;
    }
  }
  neck.DepthRows = static_cast<Figure>(f.TotalRows - neck.StartRow);
  // The work is divided on the neck row (the crew part takes its centre off
  // on its own row) before that row's raglan decrease.
  neck.Centre.RightNeedle = static_cast<Figure>(RaglanEdgeBefore(f.Armhole, neck.StartRow));
  const int divided = g.NeckStyle == NeckStyle::VNeck ? neck.StartRow : neck.Centre.StartRow;
  neck.Decreases.First.RightNeedle = static_cast<Figure>(RaglanEdgeBefore(f.Armhole, divided));
}

void CalculateFrontNeck(PatternFigures& f, const GarmentInfo& g, const Measurements& m) {
  if (g.BodyStyle == BodyStyle::Raglan) {
    CalculateRaglanFrontNeck(f, g, m);
    return;
  }
  const Real sg = g.StitchGauge;
  const Figure crewDepth = CrewDepth(g, m);
  FrontNeckFigures& neck = f.FrontNeck;
  if (g.NeckStyle == NeckStyle::CrewNeck) {
    neck.DepthRows = crewDepth;
    neck.StartRow = static_cast<Figure>(f.TotalRows - crewDepth);
    MakeEven(neck.StartRow);
    CrewNeckShaping(neck, f, sg, m.BackNeckWidth, neck.StartRow);
    return;
  }
  if (g.NeckStyle != NeckStyle::UNeck && g.NeckStyle != NeckStyle::VNeck &&
      g.NeckStyle != NeckStyle::PlacketNeck)
    return;

  // A few rows above the end of the armhole shaping.
  int start = f.Armhole.BindOff.StartRow;
  for (const ShapingStep* step : f.Armhole.InOrder()) start += step->StepRows * step->StepTimes;
  neck.StartRow = static_cast<Figure>(start + kDeepNeckRowsAboveArmhole);
  MakeEven(neck.StartRow);
  neck.DepthRows = static_cast<Figure>(f.TotalRows - neck.StartRow);

  if (g.NeckStyle == NeckStyle::UNeck) {
    CrewNeckShaping(neck, f, sg, m.BackNeckWidth, neck.StartRow);
  } else if (g.NeckStyle == NeckStyle::VNeck) {
    neck.DepthRows = static_cast<Figure>(f.Shoulder.StartRow - neck.StartRow);
    neck.Decrease = {RoundFigure((sg * m.BackNeckWidth) / 2), neck.DepthRows};
    ShapingStep first;
    first.StartRow = neck.StartRow;
    SetNeedles(first, CentreNeedles(neck.Decrease.Stitches));
    neck.Decreases = DistributeShaping(Direction::Narrowing, Spread::Even, first, neck.Decrease);
    SpreadOverEveryRow(neck.Decreases, neck.Decrease);
    // The right side's half of the back neck, n[1] to its right end.
    KeepToStitches(neck.Decreases, f.NeckNeedles.Right);
    // Repeats of two stitches taken off the end cannot leave an odd half
    // exact: that half is spread over every row itself.
    const ShapingRequest half{std::min(neck.Decrease.Stitches, f.NeckNeedles.Right),
                              neck.Decrease.Rows};
    if (Shaped(neck.Decreases) != half.Stitches && half.Stitches > half.Rows) {
      neck.Decreases = DistributeShaping(Direction::Narrowing, Spread::Even, first, half);
      SpreadOverEveryRow(neck.Decreases, half);
    }
    // From here on only the right half is worked, from the first needle right of "0".
    neck.Decreases.First.RightNeedle = f.RightShoulderNeedles.Right;
    neck.Decreases.First.LeftNeedle = 1;
  } else {
    ShapingStep& placket = neck.Placket;
    placket.StartRow = neck.StartRow;
    SetSequence(placket, RoundFigure(sg * m.PlacketWidth), 1, 1);
    SetNeedles(placket, CentreNeedles(placket.StepStitches));
    // The crew part may start on an odd row.
    CrewNeckShaping(neck, f, sg, m.BackNeckWidth, static_cast<Figure>(f.TotalRows - crewDepth));
  }
}

// The cap's middle keeps to the rows below its last bind-off, which rounding
// can make a row fewer than its share: a spread that runs past them is spread
// again over the rows there are. A middle with more stitches to lose than rows
// (a short cap at a fine row gauge) decreases on every row, the rows with a
// stitch more last, where a cap narrows fastest; more than two a row go with
// the last bind-off.
void FitCapMiddle(CapFigures& cap) {
  ShapingRun& run = cap.Decreases;
  const int stitches = cap.Middle.Stitches;
  const int below = cap.TopBindOff.StartRow - run.First.StartRow;
  const bool spread = !IsEmpty(run);
  if (spread && StepEnd(IsEmpty(run.Second) ? run.First : run.Second) <= cap.TopBindOff.StartRow)
    return;
  const int rows = std::min<int>(cap.Middle.Rows, below);
  if (rows < 1) return;
  cap.Middle.Rows = static_cast<Figure>(rows);
  if (stitches <= rows) {
    run = DistributeShaping(Direction::Narrowing, Spread::Even, run.First, cap.Middle);
    return;
  }
  const int decreased = std::min(stitches, 2 * rows);
  const int each = decreased / rows;
  const int over = decreased % rows;
  SetSequence(run.First, each, 1, rows - over);
  if (over > 0) {
    SetSequence(run.Second, each + 1, 1, over);
  } else {
    SetSequence(run.Second, 0, 0, 0);
  }
  Follow(run);
  cap.TopBindOff.StepStitches =
      static_cast<Figure>(cap.TopBindOff.StepStitches + stitches - decreased);
}

void CalculateSleeve(PatternFigures& f, const GarmentInfo& g, const Measurements& m, int capRows) {
  const Real sg = g.StitchGauge;
  const Real rg = g.RowGauge;
  SleeveFigures& sleeve = f.Sleeve;
  sleeve.Cuff = CentreNeedles(RoundFigure(sg * m.WristCircumference));
  sleeve.Underarm = CentreNeedles(RoundFigure(sg * m.SleeveUnderarmCircumference));
  sleeve.Increase = {static_cast<Figure>(sleeve.Underarm.Right - sleeve.Cuff.Right),
                     RoundFigure(rg * m.SleeveToUnderarm)};
  ShapingStep cuff;
  SetNeedles(cuff, sleeve.Cuff);
  sleeve.Increases = DistributeShaping(Direction::Widening, Spread::Even, cuff, sleeve.Increase);

  sleeve.UnderarmRow = RoundFigure(rg * m.SleeveToUnderarm);  // may be odd for a cap
  if (g.BodyStyle == BodyStyle::Raglan) {
    // The same bind-off as the body's, then the body's raglan rows, so that
    // the seams are sewn row to row, to a straight top in the neckline.
    const int gain = Shaped(sleeve.Increases);
    const NeedleRange widened{static_cast<Figure>(sleeve.Cuff.Left - gain),
                              static_cast<Figure>(sleeve.Cuff.Right + gain)};
    const NeedleRange top =
        CentreNeedles(RoundFigure((m.SleeveUnderarmCircumference / kRaglanSleeveTopDivisor) * sg));
    CalculateRaglanEdge(sleeve.Raglan, sleeve.UnderarmRow, widened, RaglanBindOff(sg), top.Right,
                        RaglanRows(f));
    return;
  }
  if (g.BodyStyle != BodyStyle::SetInSleeves) {
    MakeEven(sleeve.UnderarmRow);
    return;
  }

  // The cap begins like the body's armhole.
  CapFigures& cap = sleeve.Cap;
  cap.BindOff = f.Armhole.BindOff;
  cap.EveryRow = f.Armhole.EveryRow;
  cap.EveryOtherRow = f.Armhole.EveryOtherRow;
  cap.BindOff.StartRow = sleeve.UnderarmRow;
  cap.EveryRow.StartRow = static_cast<Figure>(StepEnd(cap.BindOff));
  cap.EveryOtherRow.StartRow = static_cast<Figure>(StepEnd(cap.EveryRow));
  ShapingStep middle;
  middle.StartRow = static_cast<Figure>(StepEnd(cap.EveryOtherRow));

  const int gain = Shaped(sleeve.Increases);
  SetNeedlesInside(cap.BindOff, cuff, -gain);
  SetNeedlesInside(cap.EveryRow, cap.BindOff, cap.BindOff.StepStitches);
  SetNeedlesInside(cap.EveryOtherRow, cap.EveryRow, Shaped(cap.EveryRow));
  SetNeedlesInside(middle, cap.EveryOtherRow, Shaped(cap.EveryOtherRow));

  const Figure t = RoundFigure((m.SleeveUnderarmCircumference / kCapTopDivisor) * sg);
  SetSequence(cap.TopBindOff, kCapTopBindOffStitches, 1, kCapTopBindOffRows);
  Figure topStitches = static_cast<Figure>(Shaped(cap.TopBindOff) + t);
  MakeEven(topStitches);
  SetNeedles(cap.TopBindOff, CentreNeedles(topStitches));

  cap.Middle.Rows =
      static_cast<Figure>(RoundFigure(rg * m.SleeveCap) -
                          (cap.EveryRow.StepRows * cap.EveryRow.StepTimes + 2 +
                           cap.EveryOtherRow.StepRows * cap.EveryOtherRow.StepTimes + 2) +
                          capRows);
  cap.Middle.Stitches = static_cast<Figure>(
      cap.BindOff.RightNeedle -
      (Shaped(cap.EveryRow) + cap.BindOff.StepStitches + Shaped(cap.EveryOtherRow)) -
      cap.TopBindOff.RightNeedle);
  cap.Decreases = DistributeShaping(Direction::Narrowing, Spread::Even, middle, cap.Middle);
  cap.TopBindOff.StartRow = static_cast<Figure>(
      RoundFigure((m.SleeveCap + m.SleeveToUnderarm) * rg) - kCapTopBindOffRows + capRows);
  FitCapMiddle(cap);
}

// Without gauges the marks stay where the measurements put the underarm.
Figure DroppedMarkerRow(const PatternFigures& f, Real sg, Real rg) {
  const std::optional<int> below = DroppedMarkRows(f, sg, rg);
  if (!below) return f.Body.UnderarmRow;
  const int highest = std::min<int>(f.Shoulder.StartRow, f.FrontNeck.StartRow);
  return static_cast<Figure>(std::clamp(f.Shoulder.StartRow - *below, 1, std::max(1, highest)));
}

void CalculateShoulders(PatternFigures& f, const GarmentInfo& g, const Measurements& m,
                        const Figure bodyRight) {
  const Real sg = g.StitchGauge;
  const Real rg = g.RowGauge;
  const bool setIn = g.BodyStyle == BodyStyle::SetInSleeves;
  ShoulderFigures& shoulder = f.Shoulder;
  shoulder.StartRow = RoundFigure((m.BodyToUnderarm + m.ArmholeDepth) * rg);
  MakeEven(shoulder.StartRow);
  shoulder.ShortRows.Rows = RoundFigure(rg * m.ShoulderSlope);
  MakeEven(shoulder.ShortRows.Rows);
  shoulder.ShortRows.Stitches =
      setIn ? RoundFigure(sg * m.ShoulderWidth)
            // The needles right of the neck up to the body's edge; counting the
            // edge needle twice would shortrow a stitch the shoulder does not have.
            : static_cast<Figure>(bodyRight - f.NeckNeedles.Right);
}

}  // namespace

PatternFigures CalculatePattern(const GarmentInfo& garment, const Measurements& sizes,
                                int capRows) {
  const Measurements& m = sizes;
  const Real sg = garment.StitchGauge;
  const Real rg = garment.RowGauge;
  const bool setIn = garment.BodyStyle == BodyStyle::SetInSleeves;
  PatternFigures f{};

  f.Body.CastOn = CentreNeedles(RoundFigure(((m.Chest + m.ChestEase) * sg) / 2));
  f.NeckNeedles = CentreNeedles(RoundFigure(sg * m.BackNeckWidth));
  f.Body.UnderarmRow = RoundFigure(rg * m.BodyToUnderarm);  // may be odd
  CalculateShoulders(f, garment, m, f.Body.CastOn.Right);
  ShoulderFigures& shoulder = f.Shoulder;

  f.RightShoulderNeedles.Left = static_cast<Figure>(f.NeckNeedles.Right + 1);
  f.LeftShoulderNeedles.Right = static_cast<Figure>(f.NeckNeedles.Left - 1);
  if (setIn) {
    f.LeftShoulderNeedles.Left =
        static_cast<Figure>(f.NeckNeedles.Left - shoulder.ShortRows.Stitches);
    f.RightShoulderNeedles.Right =
        static_cast<Figure>(f.NeckNeedles.Right + shoulder.ShortRows.Stitches);
  } else {
    f.LeftShoulderNeedles.Left = f.Body.CastOn.Left;
    f.RightShoulderNeedles.Right = f.Body.CastOn.Right;
  }

  f.TotalRows = RoundFigure(((m.BodyToUnderarm + m.ArmholeDepth) + m.ShoulderSlope) * rg);
  MakeEven(f.TotalRows);

  // Each made even, the shoulder's start and rows can reach past the top: the
  // short rows keep to the rows the piece has left.
  shoulder.ShortRows.Rows =
      static_cast<Figure>(std::min<int>(shoulder.ShortRows.Rows, f.TotalRows - shoulder.StartRow));
  ShapingStep start;
  start.StartRow = shoulder.StartRow;
  start.LeftNeedle = f.LeftShoulderNeedles.Left;
  start.RightNeedle = f.RightShoulderNeedles.Right;
  shoulder.Back =
      DistributeShaping(Direction::Narrowing, Spread::TwoRow, start, shoulder.ShortRows);
  shoulder.Back.First.LeftNeedle = f.RightShoulderNeedles.Left;
  // The front takes one repeat fewer of the second sequence, or of the first
  // when the second has none, so it always ends a step short of the back.
  shoulder.Front = shoulder.Back;
  const int secondTimes = shoulder.Back.Second.StepTimes - 1;
  shoulder.Front.First.StepTimes =
      static_cast<Figure>(std::max(0, shoulder.Back.First.StepTimes + std::min(0, secondTimes)));
  shoulder.Front.Second.StepTimes = static_cast<Figure>(std::max(0, secondTimes));
  // The right front holds at its right edge, opposite the carriage: on the
  // rows the carriage is at the left, a row after the back's first step.
  shoulder.Front.First.StartRow = static_cast<Figure>(shoulder.StartRow + 1);
  shoulder.Front.Second.StartRow = static_cast<Figure>(StepEnd(shoulder.Front.First));

  f.Body.RibLength = ((m.BodyToUnderarm + m.ArmholeDepth) + m.ShoulderSlope) * kRibShareOfBody;
  f.Body.RibRows = RoundFigure(rg * f.Body.RibLength);
  // An even rib brings the carriage back to the right, where the main
  // knitting of every piece starts.
  MakeEven(f.Body.RibRows);

  if (garment.BodyStyle == BodyStyle::Raglan) {
    CalculateRaglanBody(f, sg);
  } else {
    CalculateArmholes(f, garment.BodyStyle);
  }
  // The armholes take the same stitches at both edges, so when the body and
  // the neck differ in evenness the left shoulder ends a needle off the block
  // counted for it: it holds what the armhole leaves.
  if (setIn) f.LeftShoulderNeedles.Left = WorkAboveArmholes(f.Armhole).Left;
  CalculateBackNeck(f, garment, m);
  CalculateFrontNeck(f, garment, m);
  CalculateSleeve(f, garment, m, capRows);
  f.Body.MarkerRow = garment.BodyStyle == BodyStyle::DroppedShoulder ? DroppedMarkerRow(f, sg, rg)
                                                                     : f.Body.UnderarmRow;
  return f;
}

}  // namespace purlane
