#include "pattern/finishing_figures.h"

#include <cmath>
#include <string_view>

#include "pattern/calculate.h"
#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/numbers.h"

namespace purlane {

// On a single bed the purl side faces the knitter, the piece hangs from the
// needles with its top on them, and needles left of "0" are on the knitter's
// left. The back is so seen from inside the garment, from where the wearer's
// chest is, looking backwards: its left of "0" is the wearer's right. The
// front is seen from inside too, from the wearer's back, looking forwards as
// the wearer does: its left of "0" is the wearer's left. So a shoulder seam
// joins the back's block on one side of "0" to the front's on the other.
WearerSide WearerSideOf(Piece piece, bool leftOfZero) {
  const bool wearersLeft = piece == Piece::Back ? !leftOfZero : leftOfZero;
  return wearersLeft ? WearerSide::Left : WearerSide::Right;
}

ShoulderJoin JoinOfShoulder(const Design& design, WearerSide side) {
  const PatternFigures& f = design.Figures;
  ShoulderJoin join;
  join.Side = side;
  join.BackLeftOfZero = WearerSideOf(Piece::Back, true) == side;
  join.FrontLeftOfZero = WearerSideOf(Piece::Front, true) == side;
  const auto block = [&f](bool leftOfZero) {
    return leftOfZero ? f.LeftShoulderNeedles : f.RightShoulderNeedles;
  };
  join.Back = block(join.BackLeftOfZero);
  join.Front = block(join.FrontLeftOfZero);
  join.BackStitches = NeedleCount(join.Back.Left, join.Back.Right);
  join.FrontStitches = NeedleCount(join.Front.Left, join.Front.Right);
  return join;
}

int NeckbandRows(const GarmentInfo& garment) {
  const std::string_view code = garment.SizeCode.view();
  const char group = code.empty() ? '*' : code[0];
  const std::string_view number = code.substr(code.empty() ? 0 : 1, 2);
  const Real gauge = garment.RowGauge;
  switch (group) {
    case 'C': return number > "10" ? RoundFigure(gauge) : RoundFigure(gauge * 0.75);
    case 'M': return number > "40" ? RoundFigure(gauge * 1.25) : RoundFigure(gauge);
    case 'W': return number > "12" ? RoundFigure(gauge * 1.25) : RoundFigure(gauge);
    default: return RoundFigure(gauge);
  }
}

int RaglanSleeveTopStitches(const Design& design) {
  if (design.Garment.BodyStyle != BodyStyle::Raglan) return 0;
  const Work top = SleeveTopWork(BodyStyle::Raglan, design.Figures);
  return NeedleCount(top.Left, top.Right);
}

int CrewBandStitches(const Design& design) {
  const GarmentInfo& garment = design.Garment;
  const Real frontDepth = design.Figures.FrontNeck.DepthRows / garment.RowGauge;
  return RoundFigure((frontDepth + design.Sizes.BackNeckWidth) * (garment.StitchGauge * 2)) +
         2 * RaglanSleeveTopStitches(design);
}

VNeckBandFigures VNeckBandStitches(const Design& design) {
  const GarmentInfo& garment = design.Garment;
  const PatternFigures& figures = design.Figures;
  // Half the back neck, the depth of the V and one slanted front edge, in inches.
  const Real a = figures.BackNeck.Stitches * 0.5 / garment.StitchGauge;
  const Real b = (figures.TotalRows - figures.FrontNeck.StartRow) / garment.RowGauge;
  const Real slant = std::sqrt(b * b + a * a);
  const int edge = RoundFigure(garment.StitchGauge * slant);
  // The first piece picks up every back neck stitch and then a slanted edge
  // on as many needles as the second piece gives the other one, so the V is
  // eased in alike on both sides.
  const int top = RaglanSleeveTopStitches(design);
  return {figures.BackNeck.Stitches + top + edge, top + edge};
}

int BandTension(const GarmentInfo& garment) {
  // There is nothing tighter than 0, and a tension with no leading digit
  // counts as 0.
  const int dial = TensionNumber(garment.MainTension.view()).value_or(0);
  return dial > 0 ? dial - 1 : 0;
}

std::vector<int> CrewBandPieces(const Design& design) {
  const int bed = design.BedNeedles;
  const int stitches = CrewBandStitches(design);
  const NeedleRange& neck = design.Figures.NeckNeedles;
  const int back = NeedleCount(neck.Left, neck.Right);
  const int front = stitches - back;
  if (stitches <= bed || back > bed) return {};
  if (front <= bed) return {back, front};
  if (front - front / 2 > bed) return {};
  return {back, front / 2, front - front / 2};
}

std::vector<int> VNeckBandPieces(const Design& design) {
  const int bed = design.BedNeedles;
  const VNeckBandFigures v = VNeckBandStitches(design);
  const int back = v.First - v.Second;
  if (v.First <= bed || back > bed || v.Second > bed) return {};
  return {back, v.Second, v.Second};
}

bool NeckbandInPieces(const Design& design) {
  // A raglan's band is pieced at its raglan seams, as its finishing says.
  if (design.Garment.BodyStyle == BodyStyle::Raglan) return false;
  switch (design.Garment.NeckStyle) {
    case NeckStyle::VNeck: return !VNeckBandPieces(design).empty();
    case NeckStyle::PlacketNeck: return false;
    case NeckStyle::CrewNeck:
    case NeckStyle::UNeck: return !CrewBandPieces(design).empty();
  }
  return false;
}

PlacketBandFigures PlacketBands(const Design& design) {
  const GarmentInfo& garment = design.Garment;
  const PatternFigures& figures = design.Figures;
  PlacketBandFigures bands;
  bands.Tension = BandTension(garment);
  // Folded double, so twice the placket width.
  bands.Stitches = RoundFigure(garment.StitchGauge * design.Sizes.PlacketWidth * 2);
  bands.Needles = CentreNeedles(bands.Stitches);
  bands.Rows = figures.FrontNeck.Centre.StartRow + 1 - figures.FrontNeck.StartRow;
  // A button for a folded band is about half as wide as the band lies flat
  // (the placket's width); a buttonhole needs that much band above and below
  // it before the next, or the buttons crowd and the holes run together.
  bands.ButtonRows = RoundFigure(design.Sizes.PlacketWidth / 2 * garment.RowGauge);
  const int apart = bands.ButtonRows + 1;
  const int halfInch = RoundFigure(garment.RowGauge / 2);
  const int first = halfInch;
  const int middle = bands.Rows / 2;
  const int last = bands.Rows - halfInch;
  // Half an inch from each end and one in the middle; with too few rows for
  // three, the two ends; with too few for two, the middle alone.
  if (first >= 1 && last < bands.Rows && middle - first >= apart && last - middle >= apart) {
    bands.Buttonholes = {first, middle, last};
  } else if (first >= 1 && last < bands.Rows && last - first >= apart) {
    bands.Buttonholes = {first, last};
  } else if (middle >= 1) {
    bands.Buttonholes = {middle};
  }
  return bands;
}

CollarFigures Collar(const Design& design) {
  const GarmentInfo& garment = design.Garment;
  const Measurements& sizes = design.Sizes;
  // Round the neck (3.14 back neck widths), less the placket that closes it.
  return {RoundFigure((sizes.BackNeckWidth * 3.14 - sizes.PlacketWidth) * garment.StitchGauge) +
              2 * RaglanSleeveTopStitches(design),
          RoundFigure(garment.RowGauge * 3)};
}

std::vector<int> CollarHalves(const Design& design) {
  const int stitches = Collar(design).Stitches;
  const int half = stitches - stitches / 2;
  if (stitches <= design.BedNeedles || half > design.BedNeedles) return {};
  return {half, stitches / 2};
}

}  // namespace purlane
