#pragma once
// A cardigan's two fronts and their bands, from the figures of the pullover
// whose neck it opens: the crew cardigan from a crew neck's, the V cardigan
// from a V neck's. Each front is its half of that front, narrower at the
// centre by half a band, and the left front is the right front in the mirror,
// row for row.

#include <vector>

#include "pattern/design.h"
#include "pattern/finishing_figures.h"
#include "pattern/knitting.h"
#include "platform/outcome.h"

namespace purlane {

enum class CardiganNeck : std::uint8_t { Crew, V };

// One front as knitted: its own cast-on, the armhole at its outer edge and
// the shoulder as its half of the pullover front has them (the design's
// Armhole and Shoulder, at this edge only), and the neck at its centre edge.
struct CardiganFrontFigures {
  WearerSide Side = WearerSide::Right;
  // The right front starts at the right, as every piece does; the left front,
  // its mirror, at the left, so that each of its steps falls on the row of
  // the right front's.
  Carriage Start = kPieceStart;
  NeedleRange CastOn;
  // The needle at the centre edge, where the band is sewn on.
  Figure CentreEdge = 0;
  // A crew: the centre edge's stitches bound off on the neck row (its
  // StepStitches, from CentreEdge to its LeftNeedle or RightNeedle), then the
  // pullover's neck decreases. A V: no bind-off; decreases from the centre
  // edge on the V's row to the shoulder.
  ShapingStep NeckBindOff;
  ShapingRequest NeckDecrease;
  ShapingRun NeckDecreases;
  NeedleRange Shoulder;
};

// A front band: a strip of 1x1 rib, knitted on its own one tension tighter
// than the main knitting and sewn to the front's centre edge, its rows a
// little fewer than the edge is long, buttons or buttonholes on its rows.
struct FrontBandFigures {
  WearerSide Side = WearerSide::Right;
  bool Buttonholes = false;
  int Tension = 0;
  int Stitches = 0;
  NeedleRange Needles;
  double EdgeLength = 0;  // inches, the front's edge the band is sewn to
  int Rows = 0;
  // The rows of the band up to where the buttons stop: the neckband's top on
  // a crew cardigan, where the V starts on a V cardigan.
  int ButtonedRows = 0;
  std::vector<int> Buttons;  // their rows, lowest first
  // A buttonhole's needles, worked as the placket's: reserved with ravel
  // cord on the button's row and finished off the machine.
  NeedleRange ButtonholeNeedles;
};

struct CardiganFigures {
  CardiganNeck Neck = CardiganNeck::Crew;
  // The stitches each front gives up at the centre: half a band's width.
  int EdgeStitches = 0;
  CardiganFrontFigures Right;
  CardiganFrontFigures Left;
  FrontBandFigures RightBand;
  FrontBandFigures LeftBand;
  // A crew cardigan's neckband, picked up from one front's centre edge round
  // the back to the other's; none on a V, whose bands go round the neck.
  int NeckbandStitches = 0;
};

// The neck a pullover design's front opens into, none for the U and placket.
bool OpensAsCardigan(const Design& design);
CardiganFigures Cardigan(const Design& design);

// Whether the cardigan can be knitted, as a message for the knitter when not.
Outcome CheckCardigan(const Design& design);

// The rows of the buttons on a band: the first and the last half an inch
// from its ends, the rest evenly between them.
std::vector<int> SpreadButtons(int buttonedRows, double rowGauge, double spacing);

}  // namespace purlane
