#include "pictures/schematic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "pattern/calculate.h"
#include "pattern/knitting.h"
#include "pattern/needles.h"

namespace purlane {

std::string InchText(double inches) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::round(inches * 100) / 100);
  std::string figure = text;
  if (figure.find('.') != std::string::npos) {
    while (figure.back() == '0') figure.pop_back();
    if (figure.back() == '.') figure.pop_back();
  }
  if (figure == "-0") figure = "0";
  return figure + " in";
}

namespace {

// A length as the drawing takes it: a negative or unreadable one draws as none.
double Length(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

bool GaugesUsable(const GarmentInfo& g) {
  return std::isfinite(g.StitchGauge) && std::isfinite(g.RowGauge) && g.StitchGauge > 0 &&
         g.RowGauge > 0;
}

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The heights and widths back and front share, in inches.
struct Body {
  double Rib = 0, Underarm = 0, ShoulderStart = 0, Top = 0;
  double Half = 0, Edge = 0, NeckHalf = 0;
  // The armhole: the bound-off stitches end at BindOffX on the underarm line,
  // and the decreases reach the shoulder's edge at SlopeTop.
  double BindOffX = 0, SlopeTop = 0;
};

double RibLength(const Measurements& m) {
  return (Length(m.BodyToUnderarm) + Length(m.ArmholeDepth) + Length(m.ShoulderSlope)) * 0.1;
}

// The armhole's bind-off and decreases as parts of the inset, and the height
// the decreases take; from the figures when there are any.
struct ArmholeShape {
  double BindOffShare = 1.0 / 3;
  double DecreaseShare = 2.0 / 3;
  double Rise = -1;  // inches; below 0: as high as the inset is wide
};

ArmholeShape ArmholeOf(const PatternFigures* f, const GarmentInfo& g) {
  ArmholeShape shape;
  if (f == nullptr) return shape;
  const ShapingStep& a1 = f->Armhole.BindOff;
  const ShapingStep& a2 = f->Armhole.EveryRow;
  const ShapingStep& a3 = f->Armhole.EveryOtherRow;
  const double bound = std::max(0, static_cast<int>(a1.StepStitches));
  const double decreased =
      std::max(0, a2.StepStitches * a2.StepTimes + a3.StepStitches * a3.StepTimes);
  if (bound + decreased > 0) {
    shape.BindOffShare = bound / (bound + decreased);
    shape.DecreaseShare = decreased / (bound + decreased);
  }
  const int rows = 2 + std::max(0, a2.StepRows * a2.StepTimes + a3.StepRows * a3.StepTimes);
  shape.Rise = rows / g.RowGauge;
  return shape;
}

Body BodyOf(const Measurements& m, const GarmentInfo& g, const PatternFigures* f) {
  Body b;
  b.Rib = RibLength(m);
  b.Underarm = b.Rib + Length(m.BodyToUnderarm);
  b.ShoulderStart = b.Underarm + Length(m.ArmholeDepth);
  b.Top = b.ShoulderStart + Length(m.ShoulderSlope);
  b.Half = Length((m.Chest + m.ChestEase) / 2) / 2;
  b.NeckHalf = std::min(Length(m.BackNeckWidth) / 2, b.Half);
  b.Edge = g.BodyStyle == BodyStyle::DroppedShoulder
               ? b.Half
               : std::clamp(b.NeckHalf + Length(m.ShoulderWidth), b.NeckHalf, b.Half);
  const double inset = b.Half - b.Edge;
  b.BindOffX = b.Half;
  b.SlopeTop = b.Underarm;
  if (inset > 0) {
    const ArmholeShape shape = ArmholeOf(f, g);
    b.BindOffX = b.Half - inset * shape.BindOffShare;
    const double rise = shape.Rise < 0 ? inset : shape.Rise;
    b.SlopeTop = std::min(b.Underarm + rise, b.ShoulderStart);
  }
  return b;
}

// A quarter of an ellipse from (x0, y0), leaving it along X, to (x1, y1),
// arriving along Y: the round of a neck.
void AddRound(Polyline& line, double x0, double y0, double x1, double y1, bool fromBottom) {
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = (std::numbers::pi / 2) * i / kSteps;
    if (fromBottom)  // centre (x0, y1): leaves the bottom flat, rises steeply
      line.push_back({x0 + (x1 - x0) * std::sin(t), y1 - (y1 - y0) * std::cos(t)});
    else  // centre (x1, y0): from the top point down to the flat bottom
      line.push_back({x1 - (x1 - x0) * std::sin(t), y0 + (y1 - y0) * std::cos(t)});
  }
}

// From the shoulder's outer end down the armhole and the side to the hem.
void AddSide(Polyline& line, const Body& b) {
  line.push_back({b.Edge, b.ShoulderStart});
  if (b.BindOffX < b.Half) {
    line.push_back({b.Edge, b.SlopeTop});
    line.push_back({b.BindOffX, b.Underarm});
  }
  line.push_back({b.Half, b.Underarm});
  line.push_back({b.Half, 0});
  line.push_back({0, 0});
}

Dimension Beside(DimensionPlace place, double from, double to, int lane, std::string count) {
  Dimension d;
  d.Place = place;
  d.From = from;
  d.To = to;
  d.At = lane;
  d.Figure = InchText(to - from);
  d.Count = std::move(count);
  return d;
}

// The marks back and front share: width, the heights up the sides, the
// shoulder and the back neck width.
void AddBodyDimensions(Schematic& s, const Body& b, const PatternFigures* f) {
  auto count = [&](auto value, const char* one, const char* many) {
    return f == nullptr ? std::string() : Counted(value(*f), one, many);
  };
  using P = const PatternFigures&;
  s.Dimensions.push_back(
      Beside(DimensionPlace::Below, -b.Half, b.Half, 0,
             count([](P p) { return NeedleCount(p.Body.CastOn.Left, p.Body.CastOn.Right); }, "st",
                   "sts")));
  s.Dimensions.push_back(Beside(DimensionPlace::Left, 0, b.Rib, 0,
                                count([](P p) { return int{p.Body.RibRows}; }, "row", "rows")));
  s.Dimensions.push_back(Beside(DimensionPlace::Left, b.Rib, b.Underarm, 0,
                                count([](P p) { return int{p.Body.UnderarmRow}; }, "row", "rows")));
  s.Dimensions.push_back(
      Beside(DimensionPlace::Right, b.Underarm, b.ShoulderStart, 0,
             count([](P p) { return p.Shoulder.StartRow - p.Body.UnderarmRow; }, "row", "rows")));
  s.Dimensions.push_back(
      Beside(DimensionPlace::Right, b.ShoulderStart, b.Top, 0,
             count([](P p) { return p.TotalRows - p.Shoulder.StartRow; }, "row", "rows")));
  s.Dimensions.push_back(
      Beside(DimensionPlace::Above, -b.NeckHalf, b.NeckHalf, 0,
             count([](P p) { return NeedleCount(p.NeckNeedles.Left, p.NeckNeedles.Right); }, "st",
                   "sts")));
  if (b.Edge > b.NeckHalf)
    s.Dimensions.push_back(Beside(DimensionPlace::Above, b.NeckHalf, b.Edge, 0,
                                  count(
                                      [](P p) {
                                        return NeedleCount(p.RightShoulderNeedles.Left,
                                                           p.RightShoulderNeedles.Right);
                                      },
                                      "st", "sts")));
}

// A back or front: both stand on the same body.
Schematic BodySchematic(Piece piece, const Body& b) {
  Schematic s;
  s.Piece = piece;
  s.HalfWidth = b.Half;
  s.Height = b.Top;
  return s;
}

Schematic BackOf(const Measurements& m, const GarmentInfo& g, const PatternFigures* f) {
  const Body b = BodyOf(m, g, f);
  Schematic s = BodySchematic(Piece::Back, b);
  // The neck's short rows take the rows the instructions give them; without
  // gauges there are no rows, and the lift the pattern starts from stands in.
  const double lift = f == nullptr ? Length(m.ShoulderSlope) * 0.8
                                   : std::max(0, RowsOfSequences(f->BackNeck.Sides)) / g.RowGauge;
  const double neckBottom = std::clamp(b.Top - lift, b.Rib, b.Top);
  s.RightHalf.push_back({0, neckBottom});
  AddRound(s.RightHalf, b.NeckHalf / 2, neckBottom, b.NeckHalf, b.Top, true);
  AddSide(s.RightHalf, b);
  s.Details.push_back({{-b.Half, b.Rib}, {b.Half, b.Rib}});
  AddBodyDimensions(s, b, f);
  return s;
}

Schematic FrontOf(const Measurements& m, const GarmentInfo& g, const PatternFigures* f) {
  const Body b = BodyOf(m, g, f);
  Schematic s = BodySchematic(Piece::Front, b);
  const bool gauged = f != nullptr;
  // U, V and the placket start two rows above the armhole shaping.
  const double deepStart = std::min(b.SlopeTop + (gauged ? 2 / g.RowGauge : 0), b.Top);
  const bool child = !g.SizeCode.view().empty() && g.SizeCode.view().front() == 'C';
  const double crewDepth =
      Length(m.BackNeckWidth) / 2 + (gauged ? (child ? 1.5 : 1.75) / g.RowGauge : 0);
  const double crewBottom = std::clamp(b.Top - crewDepth, b.Rib, b.Top);
  const NeckStyle neck = g.NeckStyle;
  const double bottom =
      neck == NeckStyle::UNeck || neck == NeckStyle::VNeck ? deepStart : crewBottom;
  // The neck shaping ends where the shoulder begins, unless it starts above it.
  const double end = bottom < b.ShoulderStart ? b.ShoulderStart : b.Top;
  Polyline& line = s.RightHalf;
  switch (neck) {
    case NeckStyle::VNeck:
    case NeckStyle::UNeck: {
      line.push_back({0, bottom});
      if (f == nullptr) {
        const double round = std::min(b.NeckHalf / 2, end - bottom);
        if (neck == NeckStyle::UNeck)
          AddRound(line, b.NeckHalf / 2, bottom, b.NeckHalf, bottom + round, true);
        break;
      }
      // The decreases of a U or a V are spread over most of the neck's depth:
      // from the centre stitches taken off (none for the V), its sides widen
      // evenly until they end, and go straight up from there.
      const ShapingRun& decreases = f->FrontNeck.Decreases;
      const double centreHalf =
          std::clamp((NeckWork(neck, f->FrontNeck).Left - 1) / g.StitchGauge, 0.0, b.NeckHalf);
      const int lastRow = std::max(StepEnd(decreases.First), StepEnd(decreases.Second));
      const double widest = std::clamp(b.Rib + lastRow / g.RowGauge, bottom, end);
      line.push_back({centreHalf, bottom});
      line.push_back({b.NeckHalf, widest});
      break;
    }
    case NeckStyle::PlacketNeck: {
      const double placketHalf = std::min(Length(m.PlacketWidth) / 2, b.NeckHalf / 2);
      if (placketHalf > 0 && deepStart < crewBottom) {
        line.push_back({0, deepStart});
        line.push_back({placketHalf, deepStart});
        line.push_back({placketHalf, crewBottom});
      } else {
        line.push_back({0, crewBottom});
      }
      AddRound(line, b.NeckHalf / 2, bottom, b.NeckHalf, end, true);
      break;
    }
    default:
      line.push_back({0, bottom});
      AddRound(line, b.NeckHalf / 2, bottom, b.NeckHalf, end, true);
      break;
  }
  line.push_back({b.NeckHalf, end});
  line.push_back({b.NeckHalf, b.Top});
  AddSide(line, b);
  s.Details.push_back({{-b.Half, b.Rib}, {b.Half, b.Rib}});
  AddBodyDimensions(s, b, f);

  auto rows = [&](int startRow) {
    return f == nullptr ? std::string() : Counted(f->TotalRows - startRow, "row", "rows");
  };
  const int neckRow = f == nullptr ? 0
                                   : (neck == NeckStyle::PlacketNeck ? f->FrontNeck.Centre.StartRow
                                                                     : f->FrontNeck.StartRow);
  s.Dimensions.push_back(Beside(DimensionPlace::Right, bottom, b.Top, 1, rows(neckRow)));
  if (neck == NeckStyle::PlacketNeck && deepStart < crewBottom) {
    std::string count;
    if (f != nullptr)
      count = Counted(f->FrontNeck.Centre.StartRow - f->FrontNeck.StartRow, "row", "rows");
    s.Dimensions.push_back(Beside(DimensionPlace::Right, deepStart, crewBottom, 1, count));
  }
  return s;
}

Schematic SleeveOf(const Measurements& m, const GarmentInfo& g, const PatternFigures* f) {
  Schematic s;
  s.Piece = Piece::Sleeve;
  const double rib = RibLength(m);
  const double underarm = rib + Length(m.SleeveToUnderarm);
  const double underHalf = Length(m.SleeveUnderarmCircumference) / 2;
  const double wristHalf = Length(m.WristCircumference) / 2;
  const bool setIn = g.BodyStyle != BodyStyle::DroppedShoulder;
  const double capTop = setIn ? underarm + Length(m.SleeveCap) : underarm;
  s.HalfWidth = std::max(underHalf, wristHalf);
  s.Height = capTop;

  double topHalf = underHalf;
  // The cap's top: the stitches bound off last, and the ones the decreases
  // leave for the two bind-offs before them, as the instructions count them.
  int topStitches = 0;
  double shoulderHalf = underHalf;
  Polyline& line = s.RightHalf;
  if (setIn) {
    topHalf = underHalf / 5;
    if (f != nullptr) {
      const Work top = SleeveTopWork(g.BodyStyle, *f);
      topStitches = NeedleCount(top.Left, top.Right);
      topHalf = topStitches / (2 * g.StitchGauge);
      const ShapingRun& middle = f->Sleeve.Cap.Decreases;
      Work decreased{middle.First.LeftNeedle, middle.First.RightNeedle, true, true};
      decreased.Shape(Shaped(middle), Direction::Narrowing);
      shoulderHalf = NeedleCount(decreased.Left, decreased.Right) / (2 * g.StitchGauge);
    }
    topHalf = std::clamp(topHalf, 0.0, underHalf);
    const double inset = underHalf - topHalf;
    const double cap = Length(m.SleeveCap);
    // The cap begins as the armhole does, then narrows evenly to the top.
    double bindOff = inset / 4, decreased = inset / 4, rise = cap / 4;
    if (f != nullptr) {
      const ShapingStep& a1 = f->Armhole.BindOff;
      const ShapingStep& a2 = f->Armhole.EveryRow;
      const ShapingStep& a3 = f->Armhole.EveryOtherRow;
      bindOff = std::max(0, static_cast<int>(a1.StepStitches)) / g.StitchGauge;
      decreased = std::max(0, a2.StepStitches * a2.StepTimes + a3.StepStitches * a3.StepTimes) /
                  g.StitchGauge;
      rise =
          (2 + std::max(0, a2.StepRows * a2.StepTimes + a3.StepRows * a3.StepTimes)) / g.RowGauge;
      if (bindOff + decreased > inset && bindOff + decreased > 0) {
        const double k = inset / (bindOff + decreased);
        bindOff *= k;
        decreased *= k;
      }
    }
    rise = std::min(rise, cap);
    line.push_back({0, capTop});
    line.push_back({topHalf, capTop});
    // The last two bind-offs, two rows below the top.
    const double slopeFrom = underHalf - bindOff - decreased;
    const double lastBindOffs = capTop - (f != nullptr ? 2 / g.RowGauge : 0);
    if (f != nullptr && shoulderHalf > topHalf && shoulderHalf < slopeFrom &&
        lastBindOffs > underarm + rise)
      line.push_back({shoulderHalf, lastBindOffs});
    line.push_back({slopeFrom, underarm + rise});
    line.push_back({underHalf - bindOff, underarm});
  } else {
    line.push_back({0, underarm});
  }
  line.push_back({underHalf, underarm});
  // The increases end a little below the underarm; straight from there.
  if (f != nullptr && underHalf > wristHalf) {
    const int lastRow =
        std::max(StepEnd(f->Sleeve.Increases.First), StepEnd(f->Sleeve.Increases.Second));
    const double widest = std::clamp(rib + lastRow / g.RowGauge, rib, underarm);
    if (widest < underarm) line.push_back({underHalf, widest});
  }
  line.push_back({wristHalf, rib});
  line.push_back({wristHalf, 0});
  line.push_back({0, 0});
  s.Details.push_back({{-wristHalf, rib}, {wristHalf, rib}});

  auto counted = [&](auto value, const char* one, const char* many) {
    return f == nullptr ? std::string() : Counted(value(*f), one, many);
  };
  using P = const PatternFigures&;
  s.Dimensions.push_back(
      Beside(DimensionPlace::Below, -wristHalf, wristHalf, 0,
             counted([](P p) { return NeedleCount(p.Sleeve.Cuff.Left, p.Sleeve.Cuff.Right); }, "st",
                     "sts")));
  Dimension across =
      Beside(setIn ? DimensionPlace::Inside : DimensionPlace::Above, -underHalf, underHalf, 0,
             counted(
                 [setIn](P p) {
                   const NeedleRange across = setIn ? NeedleRange{p.Sleeve.Cap.BindOff.LeftNeedle,
                                                                  p.Sleeve.Cap.BindOff.RightNeedle}
                                                    : p.Sleeve.Underarm;
                   return NeedleCount(across.Left, across.Right);
                 },
                 "st", "sts"));
  if (setIn) across.At = underarm;
  s.Dimensions.push_back(across);
  s.Dimensions.push_back(Beside(DimensionPlace::Left, 0, rib, 0,
                                counted([](P p) { return int{p.Body.RibRows}; }, "row", "rows")));
  s.Dimensions.push_back(
      Beside(DimensionPlace::Left, rib, underarm, 0,
             counted([](P p) { return int{p.Sleeve.UnderarmRow}; }, "row", "rows")));
  if (setIn) {
    s.Dimensions.push_back(Beside(
        DimensionPlace::Right, underarm, capTop, 0,
        counted([](P p) { return p.Sleeve.Cap.TopBindOff.StartRow + 2 - p.Sleeve.UnderarmRow; },
                "row", "rows")));
    s.Dimensions.push_back(
        Beside(DimensionPlace::Above, -topHalf, topHalf, 0,
               f == nullptr ? std::string() : Counted(topStitches, "st", "sts")));
  }
  return s;
}

}  // namespace

Outcome CheckDrawable(Piece piece, const Measurements& m, const GarmentInfo& g) {
  const Schematic s = DrawingOf(piece, m, g);
  const bool sleeve = piece == Piece::Sleeve;
  if (!(s.HalfWidth > 0 && std::isfinite(s.HalfWidth))) {
    return Outcome::Failure(
        sleeve ? "The sleeve has no width: the wrist and the sleeve at the underarm are 0."
               : "The body has no width: Chest plus Chest Ease is 0 or less.");
  }
  if (!(s.Height > 0 && std::isfinite(s.Height))) {
    return Outcome::Failure(
        sleeve ? "The sleeve has no length: the sleeve to the underarm and the cap are 0."
               : "The body has no length: its measurements from the hem up are 0.");
  }
  return Outcome::Success();
}

Schematic DrawingOf(Piece piece, const Measurements& sizes, const GarmentInfo& garment) {
  // The pattern is worked out on copies: a picture never changes the garment.
  const Measurements sizesCopy = sizes;
  const GarmentInfo garmentCopy = garment;
  std::optional<PatternFigures> figures;
  if (GaugesUsable(garmentCopy)) figures = CalculatePattern(garmentCopy, sizesCopy);
  const PatternFigures* f = figures ? &*figures : nullptr;
  Schematic s;
  switch (piece) {
    case Piece::Back: s = BackOf(sizesCopy, garmentCopy, f); break;
    case Piece::Front: s = FrontOf(sizesCopy, garmentCopy, f); break;
    case Piece::Sleeve: s = SleeveOf(sizesCopy, garmentCopy, f); break;
    case Piece::Finishing: break;  // no picture of its own
  }
  s.Counted = f != nullptr;
  return s;
}

}  // namespace purlane
