#include "pattern/cardigan.h"

#include <algorithm>
#include <cmath>

#include "pattern/calculate.h"
#include "pattern/needles.h"
#include "pattern/rules.h"

namespace purlane {

namespace {

NeedleRange Mirrored(NeedleRange range) {
  return {static_cast<Figure>(-range.Right), static_cast<Figure>(-range.Left)};
}

ShapingStep Mirrored(ShapingStep step) {
  const NeedleRange needles = Mirrored(NeedleRange{step.LeftNeedle, step.RightNeedle});
  step.LeftNeedle = needles.Left;
  step.RightNeedle = needles.Right;
  return step;
}

// The left front is the right front seen in a mirror: every needle on the
// other side of "0", every step on the same row, the carriage opposite.
CardiganFrontFigures MirroredFront(const CardiganFrontFigures& right) {
  CardiganFrontFigures left = right;
  left.Side = WearerSide::Left;
  left.Start = {right.Start.Row, Opposite(right.Start.At)};
  left.CastOn = Mirrored(right.CastOn);
  left.CentreEdge = static_cast<Figure>(-right.CentreEdge);
  left.NeckBindOff = Mirrored(right.NeckBindOff);
  left.NeckDecreases = {Mirrored(right.NeckDecreases.First), Mirrored(right.NeckDecreases.Second)};
  left.Shoulder = Mirrored(right.Shoulder);
  return left;
}

// The wearer's right front is the pullover front's half right of "0" (the
// front is seen from inside, as the wearer looks).
CardiganFrontFigures RightFront(const Design& design, CardiganNeck neck, int edgeStitches) {
  const PatternFigures& f = design.Figures;
  const FrontNeckFigures& pullover = f.FrontNeck;
  CardiganFrontFigures front;
  front.CentreEdge = static_cast<Figure>(MoveNeedle(1, edgeStitches));
  front.CastOn = {front.CentreEdge, f.Body.CastOn.Right};
  front.Shoulder = f.RightShoulderNeedles;
  if (neck == CardiganNeck::Crew) {
    // The crew's centre, less the band's half of it, is bound off at the
    // centre edge; the neck's decreases are the pullover's.
    ShapingStep& off = front.NeckBindOff;
    off.StartRow = pullover.Centre.StartRow;
    off.LeftNeedle = front.CentreEdge;
    off.RightNeedle = pullover.Centre.LeftNeedle;
    const int stitches = std::max(0, pullover.Centre.LeftNeedle - front.CentreEdge + 1);
    off.StepStitches = static_cast<Figure>(stitches);
    off.StepRows = 1;
    off.StepTimes = static_cast<Figure>(stitches > 0 ? 1 : 0);
    front.NeckDecrease = pullover.Decrease;
    front.NeckDecreases = pullover.Decreases;
    return front;
  }
  // The V runs from the centre edge to where the pullover's reaches the
  // shoulder, over the same rows: the band's half fewer stitches.
  front.NeckDecrease = {static_cast<Figure>(Shaped(pullover.Decreases) - edgeStitches),
                        pullover.Decrease.Rows};
  ShapingStep start;
  start.StartRow = pullover.StartRow;
  start.LeftNeedle = front.CentreEdge;
  start.RightNeedle = pullover.Decreases.First.RightNeedle;
  front.NeckDecreases =
      DistributeShaping(Direction::Narrowing, Spread::Even, start, front.NeckDecrease);
  SpreadOverEveryRow(front.NeckDecreases, front.NeckDecrease);
  return front;
}

// From the hem's lower edge, in inches: the front's centre edge up to the
// neckband's top (a crew), or up the V and round to the centre back (a V).
double EdgeLength(const Design& design, const CardiganFrontFigures& front, CardiganNeck neck,
                  double bandWidth) {
  const PatternFigures& f = design.Figures;
  const Real sg = design.Garment.StitchGauge;
  const Real rg = design.Garment.RowGauge;
  const double straight = f.Body.RibLength + f.FrontNeck.StartRow / rg;
  if (neck == CardiganNeck::Crew) return straight + bandWidth;
  const double across = front.NeckDecrease.Stitches / sg;
  const double up = (f.TotalRows - f.FrontNeck.StartRow) / rg;
  const double halfBack = (f.BackNeck.Stitches / 2.0 + RaglanSleeveTopStitches(design) / 2.0) / sg;
  return straight + std::hypot(across, up) + halfBack;
}

FrontBandFigures Band(const Design& design, const CardiganFrontFigures& front, CardiganNeck neck,
                      double bandWidth) {
  const GarmentInfo& g = design.Garment;
  const Real rg = g.RowGauge;
  FrontBandFigures band;
  band.Side = front.Side;
  band.Buttonholes =
      (front.Side == WearerSide::Right) == ButtonholesOnWearersRight(g.SizeCode.view());
  band.Tension = BandTension(g);
  band.Stitches = RoundFigure(bandWidth * g.StitchGauge);
  band.Needles = CentreNeedles(band.Stitches);
  band.EdgeLength = EdgeLength(design, front, neck, bandWidth);
  band.Rows = RoundFigure(band.EdgeLength * rg * kFrontBandShortening);
  const double buttoned = neck == CardiganNeck::Crew ? band.EdgeLength
                                                     : design.Figures.Body.RibLength +
                                                           design.Figures.FrontNeck.StartRow / rg;
  band.ButtonedRows = std::min<int>(band.Rows, RoundFigure(buttoned * rg * kFrontBandShortening));
  const double spacing = IsChildSize(g.SizeCode.view()) ? kChildButtonSpacing : kButtonSpacing;
  band.Buttons = SpreadButtons(band.ButtonedRows, rg, spacing);
  // As the placket's: four needles where the band has room, else two.
  band.ButtonholeNeedles = CentreNeedles(band.Needles.Right > 6 ? 4 : 2);
  return band;
}

}  // namespace

bool OpensAsCardigan(const Design& design) {
  const NeckStyle neck = design.Garment.NeckStyle;
  return neck == NeckStyle::CrewNeck || neck == NeckStyle::VNeck;
}

std::vector<int> SpreadButtons(int buttonedRows, double rowGauge, double spacing) {
  const int first = RoundFigure(rowGauge * kButtonFromBandEnd);
  const int last = buttonedRows - first;
  if (first < 1 || last <= first) return {};
  const int span = last - first;
  const int spaces =
      std::max(kFewestButtons - 1, static_cast<int>(RoundFigure(span / (spacing * rowGauge))));
  std::vector<int> rows;
  for (int i = 0; i <= spaces; ++i) rows.push_back(first + (2 * i * span + spaces) / (2 * spaces));
  return rows;
}

CardiganFigures Cardigan(const Design& design) {
  CardiganFigures c;
  c.Neck = design.Garment.NeckStyle == NeckStyle::VNeck ? CardiganNeck::V : CardiganNeck::Crew;
  const double bandWidth = NeckbandRows(design.Garment) / design.Garment.RowGauge;
  c.EdgeStitches = RoundFigure(bandWidth * design.Garment.StitchGauge / 2);
  c.Right = RightFront(design, c.Neck, c.EdgeStitches);
  c.Left = MirroredFront(c.Right);
  c.RightBand = Band(design, c.Right, c.Neck, bandWidth);
  c.LeftBand = Band(design, c.Left, c.Neck, bandWidth);
  if (c.Neck == CardiganNeck::Crew)
    c.NeckbandStitches = CrewBandStitches(design) - 2 * c.EdgeStitches;
  return c;
}

Outcome CheckCardigan(const Design& design) {
  const auto refusal = [](const char* why) {
    return Outcome::Failure(std::string("Cannot write instructions: ") + why + ".");
  };
  if (!OpensAsCardigan(design)) return refusal("only a crew or V neck opens as a cardigan");
  const CardiganFigures c = Cardigan(design);
  if (c.RightBand.Stitches < 2)
    return refusal("the front bands are too narrow at this stitch gauge");
  if (c.Neck == CardiganNeck::Crew &&
      design.Figures.FrontNeck.Centre.LeftNeedle < c.Right.CentreEdge - 1)
    return refusal("the front bands are wider than the crew neck at this stitch gauge");
  if (c.Neck == CardiganNeck::V && (c.Right.NeckDecrease.Stitches < 1 ||
                                    Shaped(c.Right.NeckDecreases) != c.Right.NeckDecrease.Stitches))
    return refusal("the V cannot be shaped over its rows at this gauge");
  if (c.RightBand.Buttons.size() < static_cast<std::size_t>(kFewestButtons))
    return refusal("the front bands are too short for buttons at this row gauge");
  return Outcome::Success();
}

}  // namespace purlane
