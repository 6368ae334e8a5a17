#include "pattern/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/rules.h"

namespace purlane {

const PieceShape& GarmentShape::Of(purlane::Piece piece) const {
  switch (piece) {
    case purlane::Piece::Front: return Front;
    case purlane::Piece::Sleeve: return Sleeve;
    default: return Back;
  }
}

namespace {

// A length as a shape takes it: a negative or unreadable one is none.
double Length(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

Span Between(double from, double to, int count = 0) { return {from, to, count}; }

// The lines of a back or front, in inches, however they were found.
struct BodyLines {
  double Rib = 0, Underarm = 0, ShoulderStart = 0, Top = 0;
  double Half = 0, Edge = 0, NeckHalf = 0;
  // The shoulder's own end: beyond the edge by half a stitch where an odd
  // body and an even neck leave the two shoulders a needle apart.
  double ShoulderEnd = 0;
  double AcrossHalf = 0;  // half the work where the shoulders begin
  // The armhole: the bound-off stitches end at BindOffX on the underarm line,
  // and the decreases reach the shoulder's edge at SlopeTop.
  double BindOffX = 0, SlopeTop = 0;
  double BackNeckBottom = 0;
};

// The front's neck: where its shaping begins, the centre taken off there, and
// where its sides reach the back neck's width.
struct NeckLines {
  double Bottom = 0;        // the crew part's, or the U's or V's
  double PlacketStart = 0;  // the placket's, below the crew part
  double PlacketHalf = 0;
  double CentreHalf = 0;
  double Widest = 0;
  // How far out the neck's sides reach: the back neck's half, or on a raglan
  // front the stitches short of it that its top keeps.
  double Reach = 0;
  bool Round = false;  // a crew curve rather than the straight sides of a U or V
};

// A quarter of an ellipse from (x0, y0), leaving it along X, to (x1, y1),
// arriving along Y: the round of a neck.
void AddRound(Polyline& line, double x0, double y0, double x1, double y1) {
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = (std::numbers::pi / 2) * i / kSteps;
    line.push_back({x0 + (x1 - x0) * std::sin(t), y1 - (y1 - y0) * std::cos(t)});
  }
}

// From the shoulder's outer end down the armhole and the side to the hem.
void AddSide(Polyline& line, const BodyLines& b) {
  line.push_back({b.Edge, b.ShoulderStart});
  if (b.BindOffX < b.Half) {
    line.push_back({b.Edge, b.SlopeTop});
    line.push_back({b.BindOffX, b.Underarm});
  }
  line.push_back({b.Half, b.Underarm});
  line.push_back({b.Half, 0});
  line.push_back({0, 0});
}

PieceShape BodyPiece(Piece piece, const BodyLines& b) {
  PieceShape s;
  s.Piece = piece;
  s.HalfWidth = b.Half;
  s.Height = b.Top;
  s.Width = Between(-b.Half, b.Half);
  s.Rib = Between(0, b.Rib);
  s.ToUnderarm = Between(b.Rib, b.Underarm);
  s.Armhole = Between(b.Underarm, b.ShoulderStart);
  s.Slope = Between(b.ShoulderStart, b.Top);
  s.BackNeck = Between(-b.NeckHalf, b.NeckHalf);
  s.Shoulder = Between(b.NeckHalf, b.ShoulderEnd);
  s.Across = Between(-b.AcrossHalf, b.AcrossHalf);
  return s;
}

PieceShape BackPiece(const BodyLines& b) {
  PieceShape s = BodyPiece(Piece::Back, b);
  s.RightHalf.push_back({0, b.BackNeckBottom});
  AddRound(s.RightHalf, b.NeckHalf / 2, b.BackNeckBottom, b.NeckHalf, b.Top);
  AddSide(s.RightHalf, b);
  return s;
}

PieceShape FrontPiece(const BodyLines& b, NeckStyle style, const NeckLines& n) {
  PieceShape s = BodyPiece(Piece::Front, b);
  Polyline& line = s.RightHalf;
  if (style == NeckStyle::PlacketNeck && n.PlacketHalf > 0 && n.PlacketStart < n.Bottom) {
    line.push_back({0, n.PlacketStart});
    line.push_back({n.PlacketHalf, n.PlacketStart});
    line.push_back({n.PlacketHalf, n.Bottom});
    s.Placket = Between(n.PlacketStart, n.Bottom);
  } else {
    line.push_back({0, n.Bottom});
  }
  if (n.Round) {
    AddRound(line, std::max(n.CentreHalf, n.PlacketHalf), n.Bottom, n.Reach, n.Widest);
  } else {
    line.push_back({n.CentreHalf, n.Bottom});
    line.push_back({n.Reach, n.Widest});
  }
  line.push_back({n.Reach, b.Top});
  AddSide(line, b);
  s.NeckDepth = Between(n.Bottom, b.Top);
  return s;
}

// The neck's sides widen until the decreases end; they end where the
// shoulder begins, unless the neck starts above it.
double NeckEnd(const BodyLines& b, double bottom) {
  return bottom < b.ShoulderStart ? b.ShoulderStart : b.Top;
}

// ---------------------------------------------------------------- as knitted

struct Gauges {
  double Stitches = 0, Rows = 0;
  double Across(int stitches) const { return stitches / Stitches; }
  double Up(int rows) const { return rows / Rows; }
};

int Count(const NeedleRange& range) { return NeedleCount(range.Left, range.Right); }
int Count(const Work& work) { return NeedleCount(work.Left, work.Right); }

int LastRow(const ShapingRun& run) { return std::max(StepEnd(run.First), StepEnd(run.Second)); }

BodyLines KnittedBody(const Design& d, const Gauges& g) {
  const PatternFigures& f = d.Figures;
  BodyLines b;
  b.Rib = g.Up(f.Body.RibRows);
  b.Underarm = b.Rib + g.Up(f.Body.MarkerRow);
  b.ShoulderStart = b.Rib + g.Up(f.Shoulder.StartRow);
  b.Top = b.Rib + g.Up(f.TotalRows);
  b.Half = g.Across(Count(f.Body.CastOn)) / 2;
  b.NeckHalf = std::min(g.Across(Count(f.NeckNeedles)) / 2, b.Half);
  b.ShoulderEnd = b.NeckHalf + g.Across(Count(f.RightShoulderNeedles));
  b.Edge = std::clamp(b.ShoulderEnd, b.NeckHalf, b.Half);
  b.AcrossHalf =
      g.Across(NeedleCount(f.LeftShoulderNeedles.Left, f.RightShoulderNeedles.Right)) / 2;
  b.BindOffX = b.Half;
  b.SlopeTop = b.Underarm;
  const std::vector<ArmholeStage> stages = ArmholeStages(f.Armhole);
  if (d.Garment.BodyStyle != BodyStyle::DroppedShoulder && !stages.empty()) {
    b.BindOffX =
        std::max(b.Edge, b.Half - g.Across(std::max(0, int{f.Armhole.BindOff.StepStitches})));
    b.SlopeTop = std::min(b.Rib + g.Up(stages.back().EndRow), b.ShoulderStart);
  }
  const int neckRows = std::max(0, RowsOfSequences(f.BackNeck.Sides));
  b.BackNeckBottom = std::clamp(b.Top - g.Up(neckRows), b.Rib, b.Top);
  return b;
}

NeckLines KnittedNeck(const Design& d, const BodyLines& b, const Gauges& g) {
  const FrontNeckFigures& neck = d.Figures.FrontNeck;
  const NeckStyle style = d.Garment.NeckStyle;
  NeckLines n;
  const bool v = style == NeckStyle::VNeck;
  n.Bottom = std::clamp(b.Rib + g.Up(v ? neck.StartRow : neck.Centre.StartRow), b.Rib, b.Top);
  n.PlacketStart = std::clamp(b.Rib + g.Up(neck.StartRow), b.Rib, n.Bottom);
  if (style == NeckStyle::PlacketNeck)
    n.PlacketHalf = std::min(g.Across(neck.Placket.StepStitches) / 2, b.NeckHalf);
  n.CentreHalf = v ? 0 : std::clamp(g.Across(neck.Centre.StepStitches) / 2, 0.0, b.NeckHalf);
  const double end = NeckEnd(b, n.Bottom);
  n.Widest = IsEmpty(neck.Decreases)
                 ? n.Bottom
                 : std::clamp(b.Rib + g.Up(LastRow(neck.Decreases)), n.Bottom, end);
  n.Round = style == NeckStyle::CrewNeck || style == NeckStyle::PlacketNeck;
  n.Reach = b.NeckHalf;
  if (d.Garment.BodyStyle == BodyStyle::Raglan) {
    const NeedleRange top = RaglanFrontTop(style, d.Figures);
    n.Reach = std::clamp(b.NeckHalf - g.Across(Count(top)), n.CentreHalf, b.NeckHalf);
  }
  return n;
}

void CountBody(PieceShape& s, const PatternFigures& f) {
  s.Width.Count = Count(f.Body.CastOn);
  s.Rib.Count = f.Body.RibRows;
  s.ToUnderarm.Count = f.Body.MarkerRow;
  s.Armhole.Count = f.Shoulder.StartRow - f.Body.MarkerRow;
  s.Slope.Count = f.TotalRows - f.Shoulder.StartRow;
  s.BackNeck.Count = Count(f.NeckNeedles);
  s.Shoulder.Count = Count(f.RightShoulderNeedles);
  s.Across.Count = NeedleCount(f.LeftShoulderNeedles.Left, f.RightShoulderNeedles.Right);
}

PieceShape KnittedSleeve(const Design& d, const Gauges& g) {
  const PatternFigures& f = d.Figures;
  const SleeveFigures& sleeve = f.Sleeve;
  const CapFigures& cap = sleeve.Cap;
  const BodyStyle body = d.Garment.BodyStyle;
  const bool setIn = body == BodyStyle::SetInSleeves;
  const bool raglan = body == BodyStyle::Raglan;
  PieceShape s;
  s.Piece = Piece::Sleeve;
  const double rib = g.Up(f.Body.RibRows);
  const double underarm = rib + g.Up(sleeve.UnderarmRow);
  const int upperArm =
      setIn    ? NeedleCount(cap.BindOff.LeftNeedle, cap.BindOff.RightNeedle)
      : raglan ? NeedleCount(sleeve.Raglan.BindOff.LeftNeedle, sleeve.Raglan.BindOff.RightNeedle)
               : Count(SleeveTopWork(body, f));
  const double underHalf = g.Across(upperArm) / 2;
  const double wristHalf = g.Across(Count(sleeve.Cuff)) / 2;
  const int topRow = SleeveTopRow(body, f);
  const double capTop = std::max(underarm, rib + g.Up(topRow));
  s.HalfWidth = std::max(underHalf, wristHalf);
  s.Height = capTop;

  Polyline& line = s.RightHalf;
  if (setIn) {
    const int top = Count(SleeveTopWork(d.Garment.BodyStyle, f));
    const double topHalf = std::clamp(g.Across(top) / 2, 0.0, underHalf);
    Work decreased{cap.Decreases.First.LeftNeedle, cap.Decreases.First.RightNeedle, true, true};
    decreased.Shape(Shaped(cap.Decreases), Direction::Narrowing);
    const double shoulderHalf = g.Across(Count(decreased)) / 2;
    const double bindOff = g.Across(std::max(0, int{cap.BindOff.StepStitches}));
    const double slopeFrom = std::max(
        topHalf, underHalf - bindOff - g.Across(Shaped(cap.EveryRow) + Shaped(cap.EveryOtherRow)));
    const double rise =
        std::min(g.Up(StepEnd(cap.EveryOtherRow) - sleeve.UnderarmRow), capTop - underarm);
    const double lastBindOffs = rib + g.Up(cap.TopBindOff.StartRow);
    line.push_back({0, capTop});
    line.push_back({topHalf, capTop});
    if (shoulderHalf > topHalf && shoulderHalf < slopeFrom && lastBindOffs > underarm + rise &&
        lastBindOffs < capTop)
      line.push_back({shoulderHalf, lastBindOffs});
    line.push_back({slopeFrom, underarm + rise});
    line.push_back({std::max(slopeFrom, underHalf - bindOff), underarm});
    s.Cap = Between(underarm, capTop, topRow - sleeve.UnderarmRow);
    s.Top = Between(-topHalf, topHalf, top);
  } else if (raglan) {
    // Straight from the underarm's bind-off to the narrow top.
    const int top = Count(SleeveTopWork(body, f));
    const double topHalf = std::clamp(g.Across(top) / 2, 0.0, underHalf);
    const double bindOff = g.Across(std::max(0, int{sleeve.Raglan.BindOff.StepStitches}));
    line.push_back({0, capTop});
    line.push_back({topHalf, capTop});
    line.push_back({std::max(topHalf, underHalf - bindOff), underarm});
    s.Cap = Between(underarm, capTop, topRow - sleeve.UnderarmRow);
    s.Top = Between(-topHalf, topHalf, top);
  } else {
    line.push_back({0, underarm});
  }
  line.push_back({underHalf, underarm});
  // The increases end a little below the underarm; straight from there.
  double widest = underarm;
  if (!IsEmpty(sleeve.Increases))
    widest = std::clamp(rib + g.Up(LastRow(sleeve.Increases)), rib, underarm);
  if (underHalf > wristHalf && widest < underarm) line.push_back({underHalf, widest});
  line.push_back({wristHalf, rib});
  line.push_back({wristHalf, 0});
  line.push_back({0, 0});

  s.Width = Between(-wristHalf, wristHalf, Count(sleeve.Cuff));
  s.Rib = Between(0, rib, f.Body.RibRows);
  s.ToUnderarm = Between(rib, underarm, sleeve.UnderarmRow);
  s.UpperArm = Between(-underHalf, underHalf, upperArm);
  s.UpperArmAt = underarm;
  return s;
}

// Where one edge turns as it is knitted: stitches bound off across it at the
// start of a row, or decreased on a row.
struct EdgeTurn {
  int Row = 0;
  int Stitches = 0;
  bool BindOff = false;
};
using EdgeTurns = std::vector<EdgeTurn>;

// A bind-off at the start of two rows: this side's on the row the carriage
// starts from it.
void AddBindOff(EdgeTurns& turns, const ShapingStep& step, Side side) {
  if (IsEmpty(step) || step.StepStitches <= 0) return;
  const int row = kPieceStart.On(step.StartRow) == side ? step.StartRow : step.StartRow + 1;
  turns.push_back({row, step.StepStitches, true});
}

void AddDecreases(EdgeTurns& turns, const ShapingStep& step) {
  if (step.StepStitches <= 0) return;
  for (int k = 0; k < step.StepTimes; ++k)
    turns.push_back({step.StartRow + k * step.StepRows, step.StepStitches, false});
}

// One edge from row `from` up to row `to`, in inches: straight rows run up it,
// a bind-off runs across at its row, and a decrease slants in from where the
// edge last turned, so that a steady sequence is one straight slant. A turn
// on row `to` counts where the edge ends with it (the step that holds the
// last of a side).
double EdgeLength(EdgeTurns turns, int from, int to, const Gauges& g, bool lastRowTurns = false) {
  std::stable_sort(turns.begin(), turns.end(),
                   [](const EdgeTurn& a, const EdgeTurn& b) { return a.Row < b.Row; });
  double length = 0;
  int row = from;
  for (const EdgeTurn& turn : turns) {
    if (turn.Row < from || turn.Row > to || (turn.Row == to && !lastRowTurns)) continue;
    if (turn.BindOff) {
      length += g.Up(turn.Row - row) + g.Across(turn.Stitches);
    } else {
      length += std::hypot(g.Across(turn.Stitches), g.Up(turn.Row - row));
    }
    row = turn.Row;
  }
  return length + g.Up(std::max(0, to - row));
}

// Up one side of the front neck, from where its centre comes off (the V's
// point) to the top.
double FrontNeckSide(const Design& d, const Gauges& g) {
  const PatternFigures& f = d.Figures;
  const FrontNeckFigures& neck = f.FrontNeck;
  const bool v = d.Garment.NeckStyle == NeckStyle::VNeck;
  EdgeTurns turns;
  AddDecreases(turns, neck.Decreases.First);
  AddDecreases(turns, neck.Decreases.Second);
  return EdgeLength(turns, v ? neck.StartRow : neck.Centre.StartRow, f.TotalRows, g);
}

// One side of the back neck, from the centre line: the needles the division
// holds there, then the neck's short rows, each from where the edge last
// turned, up to the row the side is all held. The left side's last step
// takes the odd stitch of an odd neck.
double BackNeckSide(const PatternFigures& f, Side side, const Gauges& g) {
  EdgeTurns turns{{f.BackNeck.StartRow, BackNeckFirstHold(f), false}};
  AddDecreases(turns, f.BackNeck.Sides.First);
  AddDecreases(turns, f.BackNeck.Sides.Second);
  if (side == Side::Left)
    turns.back().Stitches += LeftSideDifference(Piece::Back, NeckStyle::CrewNeck, f).Neck;
  return EdgeLength(turns, f.BackNeck.StartRow, BackSideDone(f), g, true);
}

// The row on which a body piece's shoulder first holds at this edge: there
// its armhole ends. The back's left shoulder steps a row before its right;
// the right front's a row after the back's, the left front's on the same rows.
int ShoulderCorner(const PatternFigures& f, Piece piece, Side side) {
  if (piece == Piece::Back) {
    if (side == Side::Left) {
      for (const auto& [row, stitches] : BackLeftShoulderSteps(f))
        if (stitches > 0) return row;
    } else {
      for (const BackRow& row : BackFirstSide(f))
        if (row.RightShoulder > 0) return row.Row;
    }
    return f.TotalRows;
  }
  for (const ShapingStep* step : {&f.Shoulder.Front.First, &f.Shoulder.Front.Second})
    if (!IsEmpty(*step) && step->StepStitches > 0) return step->StartRow;
  return f.TotalRows;
}

// One armhole edge of the back or front, from the underarm to the shoulder.
double ArmholeEdge(const PatternFigures& f, Piece piece, Side side, const Gauges& g) {
  const ArmholeFigures& a = f.Armhole;
  EdgeTurns turns;
  AddBindOff(turns, a.BindOff, side);
  AddDecreases(turns, a.EveryRow);
  AddDecreases(turns, a.EveryOtherRow);
  return EdgeLength(turns, a.BindOff.StartRow, ShoulderCorner(f, piece, side), g);
}

// One side of the cap, from the underarm to its last row, where what is left
// is bound off across the top.
double CapSide(const CapFigures& c, Side side, const Gauges& g) {
  EdgeTurns turns;
  AddBindOff(turns, c.BindOff, side);
  for (const ShapingStep* step :
       {&c.EveryRow, &c.EveryOtherRow, &c.Decreases.First, &c.Decreases.Second})
    AddDecreases(turns, *step);
  AddBindOff(turns, c.TopBindOff, side);
  return EdgeLength(turns, c.BindOff.StartRow, c.TopBindOff.StartRow + kCapTopBindOffRows, g);
}

// A raglan edge from its underarm bind-off to the top row.
double RaglanEdge(const ArmholeFigures& raglan, int topRow, const Gauges& g) {
  EdgeTurns turns;
  AddBindOff(turns, raglan.BindOff, Side::Right);
  AddDecreases(turns, raglan.EveryRow);
  AddDecreases(turns, raglan.EveryOtherRow);
  return EdgeLength(turns, raglan.BindOff.StartRow, topRow, g);
}

SeamShape KnittedSeams(const Design& d, const GarmentShape& shape, const Gauges& g) {
  const PatternFigures& f = d.Figures;
  SeamShape seams;
  seams.Body = d.Garment.BodyStyle;
  const int centre = d.Garment.NeckStyle == NeckStyle::VNeck ? 0 : f.FrontNeck.Centre.StepStitches;
  // A raglan's back neck is bound off straight across with its sleeve tops.
  const double backNeck = seams.Body == BodyStyle::Raglan
                              ? g.Across(Count(f.NeckNeedles))
                              : BackNeckSide(f, Side::Left, g) + BackNeckSide(f, Side::Right, g);
  seams.NeckEdge = backNeck + g.Across(centre) + 2 * FrontNeckSide(d, g);
  if (seams.Body == BodyStyle::Raglan) {
    const int tops =
        Count(SleeveTopWork(BodyStyle::Raglan, f)) + Count(RaglanFrontTop(d.Garment.NeckStyle, f));
    seams.NeckEdge += 2 * g.Across(tops);
    seams.Armhole = seams.RightArmhole = seams.LeftArmhole = RaglanEdge(f.Armhole, f.TotalRows, g);
    seams.SleeveTop = RaglanEdge(f.Sleeve.Raglan, SleeveTopRow(BodyStyle::Raglan, f), g);
    return seams;
  }
  if (seams.Body == BodyStyle::DroppedShoulder) {
    // Down the side of the back and of the front, from the shoulder's outer
    // end to the underarm.
    seams.Armhole = seams.RightArmhole = seams.LeftArmhole = 2 * shape.Back.Armhole.Length();
    seams.SleeveTop = shape.Sleeve.UpperArm.Length();
    return seams;
  }
  // Both pieces are knitted purl side facing: the back's left edge and the
  // front's right make the wearer's right armhole.
  seams.RightArmhole =
      ArmholeEdge(f, Piece::Back, Side::Left, g) + ArmholeEdge(f, Piece::Front, Side::Right, g);
  seams.LeftArmhole =
      ArmholeEdge(f, Piece::Back, Side::Right, g) + ArmholeEdge(f, Piece::Front, Side::Left, g);
  const CapFigures& c = f.Sleeve.Cap;
  seams.SleeveTop = CapSide(c, Side::Left, g) + CapSide(c, Side::Right, g) +
                    g.Across(Count(SleeveTopWork(d.Garment.BodyStyle, f)));
  // Where the two armholes differ by a row, the one the cap fits worse.
  const auto off = [&](double armhole) { return std::abs(seams.SleeveTop - armhole); };
  seams.Armhole =
      off(seams.RightArmhole) >= off(seams.LeftArmhole) ? seams.RightArmhole : seams.LeftArmhole;
  return seams;
}

// ---------------------------------------------------------------- measured

BodyLines MeasuredBody(const GarmentInfo& g, const Measurements& m) {
  BodyLines b;
  b.Rib = (Length(m.BodyToUnderarm) + Length(m.ArmholeDepth) + Length(m.ShoulderSlope)) *
          kRibShareOfBody;
  b.Underarm = b.Rib + Length(m.BodyToUnderarm);
  b.ShoulderStart = b.Underarm + Length(m.ArmholeDepth);
  b.Top = b.ShoulderStart + Length(m.ShoulderSlope);
  b.Half = Length((m.Chest + m.ChestEase) / 2) / 2;
  b.NeckHalf = std::min(Length(m.BackNeckWidth) / 2, b.Half);
  if (g.BodyStyle == BodyStyle::Raglan) {
    // The raglan runs from its underarm bind-off to the back neck at the top.
    b.ShoulderStart = b.SlopeTop = b.BackNeckBottom = b.Top;
    b.Edge = b.ShoulderEnd = b.AcrossHalf = b.NeckHalf;
    b.BindOffX = std::max(b.NeckHalf, b.Half - kRaglanUnderarmBindOff);
    return b;
  }
  b.Edge = g.BodyStyle == BodyStyle::DroppedShoulder
               ? b.Half
               : std::clamp(b.NeckHalf + Length(m.ShoulderWidth), b.NeckHalf, b.Half);
  b.ShoulderEnd = b.AcrossHalf = b.Edge;
  const double inset = b.Half - b.Edge;
  b.BindOffX = b.Half - inset / kArmholeParts;
  // Without gauges the decreases rise as high as the inset is wide.
  b.SlopeTop = std::min(b.Underarm + inset, b.ShoulderStart);
  const double lift = Length(m.ShoulderSlope) * kBackNeckLiftShare;
  b.BackNeckBottom = std::clamp(b.Top - lift, b.Rib, b.Top);
  return b;
}

NeckLines MeasuredNeck(const GarmentInfo& g, const Measurements& m, const BodyLines& b) {
  const NeckStyle style = g.NeckStyle;
  NeckLines n;
  // A crew is half the back neck deep; its extra rows need a row gauge.
  const double crewBottom =
      std::clamp(b.Top - Length(m.BackNeckWidth) * kCrewDepthShareOfNeck, b.Rib, b.Top);
  const double deepStart = g.BodyStyle == BodyStyle::Raglan
                               ? b.Underarm + (b.Top - b.Underarm) * kRaglanDeepNeckShare
                               : std::min(b.SlopeTop, b.Top);
  const bool deep = style == NeckStyle::UNeck || style == NeckStyle::VNeck;
  n.Bottom = deep ? deepStart : crewBottom;
  n.PlacketStart = std::min(deepStart, n.Bottom);
  if (style == NeckStyle::PlacketNeck)
    n.PlacketHalf = std::min(Length(m.PlacketWidth) / 2, b.NeckHalf / 2);
  n.CentreHalf = style == NeckStyle::VNeck ? 0 : b.NeckHalf / 2;
  const double end = NeckEnd(b, n.Bottom);
  n.Widest = style == NeckStyle::UNeck ? std::min(n.Bottom + b.NeckHalf / 2, end) : end;
  n.Round = !deep;
  n.Reach = b.NeckHalf;
  return n;
}

PieceShape MeasuredSleeve(const GarmentInfo& g, const Measurements& m, const BodyLines& body) {
  PieceShape s;
  s.Piece = Piece::Sleeve;
  const double rib = body.Rib;
  const double underarm = rib + Length(m.SleeveToUnderarm);
  const double underHalf = Length(m.SleeveUnderarmCircumference) / 2;
  const double wristHalf = Length(m.WristCircumference) / 2;
  const bool setIn = g.BodyStyle == BodyStyle::SetInSleeves;
  const bool raglan = g.BodyStyle == BodyStyle::Raglan;
  const double capTop = setIn    ? underarm + Length(m.SleeveCap)
                        : raglan ? underarm + (body.Top - body.Underarm)
                                 : underarm;
  s.HalfWidth = std::max(underHalf, wristHalf);
  s.Height = capTop;
  Polyline& line = s.RightHalf;
  if (raglan) {
    const double topHalf = underHalf / kRaglanSleeveTopDivisor;
    line.push_back({0, capTop});
    line.push_back({topHalf, capTop});
    line.push_back({std::max(topHalf, underHalf - kRaglanUnderarmBindOff), underarm});
    s.Cap = Between(underarm, capTop);
    s.Top = Between(-topHalf, topHalf);
  } else if (setIn) {
    const double topHalf = std::clamp(underHalf / kCapTopDivisor, 0.0, underHalf);
    // The cap begins as the body's armhole does, then narrows evenly to the top.
    const double inset = std::min(body.Half - body.Edge, underHalf - topHalf);
    const double bindOff = inset / kArmholeParts;
    const double rise = std::min(inset, Length(m.SleeveCap));
    line.push_back({0, capTop});
    line.push_back({topHalf, capTop});
    line.push_back({underHalf - inset, underarm + rise});
    line.push_back({underHalf - bindOff, underarm});
    s.Cap = Between(underarm, capTop);
    s.Top = Between(-topHalf, topHalf);
  } else {
    line.push_back({0, underarm});
  }
  line.push_back({underHalf, underarm});
  line.push_back({wristHalf, rib});
  line.push_back({wristHalf, 0});
  line.push_back({0, 0});
  s.Width = Between(-wristHalf, wristHalf);
  s.Rib = Between(0, rib);
  s.ToUnderarm = Between(rib, underarm);
  s.UpperArm = Between(-underHalf, underHalf);
  s.UpperArmAt = underarm;
  return s;
}

}  // namespace

GarmentShape ShapeOf(const Design& design) {
  const Gauges g{design.Garment.StitchGauge, design.Garment.RowGauge};
  const PatternFigures& f = design.Figures;
  GarmentShape shape;
  shape.Counted = true;
  const BodyLines body = KnittedBody(design, g);
  shape.Back = BackPiece(body);
  shape.Front = FrontPiece(body, design.Garment.NeckStyle, KnittedNeck(design, body, g));
  CountBody(shape.Back, f);
  CountBody(shape.Front, f);
  const FrontNeckFigures& neck = f.FrontNeck;
  const bool v = design.Garment.NeckStyle == NeckStyle::VNeck;
  shape.Front.NeckDepth.Count = f.TotalRows - (v ? neck.StartRow : neck.Centre.StartRow);
  if (design.Garment.NeckStyle == NeckStyle::PlacketNeck)
    shape.Front.Placket.Count = neck.Centre.StartRow - neck.StartRow;
  shape.Sleeve = KnittedSleeve(design, g);
  shape.Seams = KnittedSeams(design, shape, g);
  return shape;
}

bool CapFits(const SeamShape& seams) {
  if (seams.Body != BodyStyle::SetInSleeves) return true;
  return std::abs(seams.SleeveTop - seams.RightArmhole) <= kCapEase &&
         std::abs(seams.SleeveTop - seams.LeftArmhole) <= kCapEase;
}

GarmentShape ShapeFromMeasurements(const GarmentInfo& garment, const Measurements& sizes) {
  GarmentShape shape;
  const BodyLines body = MeasuredBody(garment, sizes);
  shape.Back = BackPiece(body);
  shape.Front = FrontPiece(body, garment.NeckStyle, MeasuredNeck(garment, sizes, body));
  shape.Sleeve = MeasuredSleeve(garment, sizes, body);
  shape.Seams.Body = garment.BodyStyle;
  return shape;
}

}  // namespace purlane
