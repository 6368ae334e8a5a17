#include "pattern/knittable.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "garment/measurement_table.h"
#include "pattern/calculate.h"
#include "pattern/design.h"
#include "pattern/finishing_figures.h"
#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/numbers.h"
#include "pattern/rules.h"
#include "pattern/shape.h"

namespace purlane {

namespace {

// One measurement never makes more stitches or rows than this: the figures
// add at most three such products and must stay within 16 bits.
constexpr Real kMostFromOneMeasurement = 5000;
constexpr Real kFinestGauge = 100;

Outcome Refusal(std::string_view why) {
  return Outcome::Failure("Cannot write instructions: " + std::string(why) + ".");
}

Outcome CheckGauges(const GarmentInfo& garment) {
  // The neckbands divide by both gauges; "!(x > 0)" also catches a NaN.
  const bool stitch = !(garment.StitchGauge > 0);
  const bool row = !(garment.RowGauge > 0);
  if (stitch && row) return Refusal("the stitch and row gauges must be more than 0");
  if (stitch) return Refusal("the stitch gauge must be more than 0");
  if (row) return Refusal("the row gauge must be more than 0");
  // Far finer than any machine knits; a slip of the point more likely.
  if (!(garment.StitchGauge <= kFinestGauge))
    return Refusal("the stitch gauge of " + Hundredths(garment.StitchGauge) +
                   " is more stitches to the inch than a machine can knit");
  if (!(garment.RowGauge <= kFinestGauge))
    return Refusal("the row gauge of " + Hundredths(garment.RowGauge) +
                   " is more rows to the inch than a machine can knit");
  return Outcome::Success();
}

Outcome CheckMeasurements(const GarmentInfo& garment, const Measurements& sizes) {
  const Real finer = std::fmax(garment.StitchGauge, garment.RowGauge);
  const auto check = [finer](std::string_view words, Real value, bool mayBeNegative) {
    const std::string name(words);
    if (!std::isfinite(value)) return Refusal("the " + name + " is not a number of inches");
    if (value < 0 && !mayBeNegative) return Refusal("the " + name + " is less than 0 inches");
    if (!(std::fabs(value) * finer < kMostFromOneMeasurement))
      return Refusal("the " + name + " of " + Hundredths(value) +
                     " inches makes more stitches or rows than a machine can knit at these gauges");
    return Outcome::Success();
  };
  for (const MeasurementRow& m : kMeasurementTable) {
    if (Outcome checked = check(m.Words, sizes.*m.Field, m.MayBeNegative); !checked) return checked;
    // The one shoulder, worked out from the back shoulder width, answers to its name.
    if (m.Field == &Measurements::BackShoulderWidth) {
      if (Outcome checked = check(m.Words, sizes.ShoulderWidth, true); !checked) return checked;
    }
  }
  return Outcome::Success();
}

// A crew-style neck whose centre takes the whole back neck has nothing left
// to decrease; any other neck is refused when its decreases cannot be spread
// over the rows it has.
bool NeckUnshaped(const FrontNeckFigures& neck) {
  const ShapingRequest& asked = neck.Decrease;
  const bool anything = asked.Stitches > 0 || (asked.Stitches == 0 && asked.Rows > 0);
  return anything && IsEmpty(neck.Decreases);
}

// The left side's extra neck stitch goes with its last decrease, which can
// take it only when the right side's has fewer than two: there must be one,
// and no edge loses more than two stitches a row.
bool LeftNeckUnshaped(NeckStyle style, const PatternFigures& f) {
  if (LeftSideDifference(Piece::Front, style, f).Neck <= 0) return false;
  const ShapingRun& run = f.FrontNeck.Decreases;
  if (IsEmpty(run)) return true;
  return (IsEmpty(run.Second) ? run.First : run.Second).StepStitches >= 2;
}

// A short-rowed spread takes a step of two rows at least.
bool NoShortRows(const ShapingRequest& asked) { return asked.Rows < 2; }

// A raglan edge must lose its stitches one a row at most over the rows it has.
bool RaglanUnshaped(const ArmholeFigures& raglan) {
  return IsEmpty(raglan.EveryRow) && IsEmpty(raglan.EveryOtherRow);
}

Outcome CheckRaglanBody(const Design& d) {
  const PatternFigures& f = d.Figures;
  if (NeedleCount(f.NeckNeedles.Left, f.NeckNeedles.Right) < 2)
    return Refusal("the back neck is too narrow to shape at this stitch gauge");
  if (f.Body.RibRows < 1) return Refusal("the body is too short for its ribbing at this row gauge");
  if (f.Body.UnderarmRow < 1) return Refusal("the body to underarm has no rows at this row gauge");
  const ArmholeFigures& raglan = f.Armhole;
  const int right = raglan.BindOff.RightNeedle - std::max(0, int{raglan.BindOff.StepStitches});
  const NeedleRange neck =
      CentreNeedles(RoundFigure(d.Garment.StitchGauge * d.Sizes.BackNeckWidth));
  if (right <= neck.Right)
    return Refusal("the chest with its ease is too narrow for the back neck and the raglan");
  if (RaglanUnshaped(raglan))
    return Refusal("the raglan has more stitches to decrease than rows at this row gauge");
  return Outcome::Success();
}

Outcome CheckBody(const Design& d) {
  const PatternFigures& f = d.Figures;
  if (d.Garment.BodyStyle == BodyStyle::Raglan) return CheckRaglanBody(d);
  const bool setIn = d.Garment.BodyStyle == BodyStyle::SetInSleeves;
  if (NeedleCount(f.NeckNeedles.Left, f.NeckNeedles.Right) < 2 || f.BackNeck.ShortRows.Stitches < 1)
    return Refusal("the back neck is too narrow to shape at this stitch gauge");
  if (f.Shoulder.ShortRows.Stitches < 1)
    return Refusal(setIn ? "the shoulders are too narrow at this stitch gauge"
                         : "the chest is too narrow for the back neck and two shoulders at this "
                           "stitch gauge");
  // A set-in armhole binds off at least one stitch, or the cap has none to match.
  if (setIn && f.Body.CastOn.Right <= f.RightShoulderNeedles.Right)
    return Refusal("the chest with its ease is no wider than the back shoulder width");
  if (f.Body.RibRows < 1) return Refusal("the body is too short for its ribbing at this row gauge");
  if (f.Body.UnderarmRow < 1) return Refusal("the body to underarm has no rows at this row gauge");
  if (NoShortRows(f.Shoulder.ShortRows) || NoShortRows(f.BackNeck.ShortRows))
    return Refusal("the shoulder slope is too shallow to short-row at this row gauge");
  if (f.Shoulder.Back.First.StepStitches < 1)
    return Refusal("the shoulders have fewer stitches than the shoulder slope has short rows");
  if (f.BackNeck.Sides.First.StepStitches < 1)
    return Refusal("the back neck has fewer stitches than the shoulder slope has short rows");
  if (StepEnd(f.Armhole.EveryOtherRow) > f.Shoulder.StartRow)
    return Refusal("the armhole depth is too short for the armhole shaping at this row gauge");
  return Outcome::Success();
}

Outcome CheckFrontNeck(const Design& d) {
  const PatternFigures& f = d.Figures;
  const FrontNeckFigures& neck = f.FrontNeck;
  const NeckStyle style = d.Garment.NeckStyle;
  if (d.Garment.BodyStyle == BodyStyle::Raglan) {
    if (neck.StartRow < StepEnd(f.Armhole.BindOff) ||
        (style == NeckStyle::PlacketNeck && neck.Centre.StartRow < StepEnd(f.Armhole.BindOff)))
      return Refusal("the front neck is deeper than the raglan at this row gauge");
    if (neck.Decrease.Stitches < 0)
      return Refusal("the back neck is too narrow for a raglan front's neck at this stitch gauge");
  } else if (style == NeckStyle::CrewNeck) {
    if (neck.StartRow < StepEnd(f.Armhole.EveryOtherRow))
      return Refusal("the front neck is deeper than the armhole at this row gauge");
  } else if (neck.StartRow >= f.Shoulder.StartRow) {
    return Refusal("the armhole depth is too short for the neck shaping at this row gauge");
  }
  if (NeckUnshaped(neck) || LeftNeckUnshaped(style, f))
    return Refusal("the front neck has more stitches to decrease than rows to decrease them in");
  if (style != NeckStyle::PlacketNeck) return Outcome::Success();

  if (neck.Placket.StepStitches < 1)
    return Refusal("the placket is too narrow at this stitch gauge");
  // The crew part scraps off its own centre; the placket must lie inside it,
  // on the left as on the right.
  if (neck.Placket.RightNeedle > neck.Centre.LeftNeedle ||
      neck.Placket.LeftNeedle < CentreNeedles(neck.Centre.StepStitches).Left)
    return Refusal("the placket is wider than the front neck");
  if (neck.Centre.StartRow < neck.Placket.StartRow + 2)
    return Refusal("the armhole depth is too short for the placket at this row gauge");
  const PlacketBandFigures bands = PlacketBands(d);
  // Two buttonhole needles in each half of the folded band.
  if (bands.Needles.Right < 2)
    return Refusal("the placket is too narrow for buttonholes at this stitch gauge");
  // A short band has fewer buttonholes; one with no row for even one has none.
  if (bands.Buttonholes.empty())
    return Refusal("the placket is too short for a buttonhole at this row gauge");
  return Outcome::Success();
}

Outcome CheckSleeve(const Design& d) {
  const SleeveFigures& sleeve = d.Figures.Sleeve;
  if (NeedleCount(sleeve.Cuff.Left, sleeve.Cuff.Right) < 1)
    return Refusal("the wrist circumference has no stitches at this stitch gauge");
  if (sleeve.Underarm.Right < sleeve.Cuff.Right)
    return Refusal("the wrist circumference is wider than the sleeve at the underarm");
  if (sleeve.Increase.Rows < 1)
    return Refusal("the sleeve to underarm has no rows at this row gauge");
  // A sleeve as wide at the wrist as at the underarm goes straight up.
  if (sleeve.Increase.Stitches > 0 && IsEmpty(sleeve.Increases))
    return Refusal("the sleeve to underarm is too short for its increases at this row gauge");
  if (d.Garment.BodyStyle == BodyStyle::Raglan) {
    const ArmholeFigures& raglan = sleeve.Raglan;
    const Work top = SleeveTopWork(BodyStyle::Raglan, d.Figures);
    const int right = raglan.BindOff.RightNeedle - std::max(0, int{raglan.BindOff.StepStitches});
    const int wanted = CentreNeedles(RoundFigure(d.Sizes.SleeveUnderarmCircumference /
                                                 kRaglanSleeveTopDivisor * d.Garment.StitchGauge))
                           .Right;
    if (NeedleCount(top.Left, top.Right) < 1 || right < wanted)
      return Refusal(
          "the sleeve at the underarm is too narrow for its raglan at this stitch gauge");
    if (right > wanted && RaglanUnshaped(raglan))
      return Refusal(
          "the sleeve's raglan has more stitches to decrease than rows at this row gauge");
    return Outcome::Success();
  }
  if (d.Garment.BodyStyle != BodyStyle::SetInSleeves) return Outcome::Success();

  const CapFigures& cap = sleeve.Cap;
  // What the cap's decreases and its last bind-offs, one of them at each
  // edge, leave for the final bind-off.
  const Work top = SleeveTopWork(BodyStyle::SetInSleeves, d.Figures);
  if (cap.Decreases.First.RightNeedle < cap.TopBindOff.RightNeedle ||
      cap.TopBindOff.StepStitches < 1 || NeedleCount(top.Left, top.Right) < 1)
    return Refusal("the sleeve at the underarm is too narrow for its cap at this stitch gauge");
  const ShapingStep& last =
      cap.Decreases.Second.StepTimes > 0 ? cap.Decreases.Second : cap.Decreases.First;
  if (cap.Middle.Rows < 1 || (cap.Middle.Stitches > 0 && IsEmpty(cap.Decreases)) ||
      StepEnd(last) > cap.TopBindOff.StartRow)
    return Refusal("the sleeve cap is too short for its decreases at this row gauge");
  return Outcome::Success();
}

Outcome CheckFinishing(const Design& d) {
  switch (d.Garment.NeckStyle) {
    case NeckStyle::PlacketNeck: {
      const CollarFigures collar = Collar(d);
      if (collar.Stitches < 1)
        return Refusal("the collar has no stitches: the placket is wider than the neck");
      if (collar.Rows < 1) return Refusal("the collar has no rows at this row gauge");
      return Outcome::Success();
    }
    case NeckStyle::VNeck: {
      const VNeckBandFigures pieces = VNeckBandStitches(d);
      if (pieces.First < 1 || pieces.Second < 1)
        return Refusal("the neckband has no stitches at these gauges");
      break;
    }
    default:
      if (CrewBandStitches(d) < 1) return Refusal("the neckband has no stitches at these gauges");
      break;
  }
  if (NeckbandRows(d.Garment) < 1) return Refusal("the neckband has no rows at this row gauge");
  return Outcome::Success();
}

}  // namespace

Outcome CheckFigures(const Design& d) {
  for (Outcome (*check)(const Design&) : {CheckBody, CheckFrontNeck, CheckSleeve, CheckFinishing})
    if (Outcome checked = check(d); !checked) return checked;
  return Outcome::Success();
}

int FittedCapRows(const Design& d) {
  if (d.Garment.BodyStyle != BodyStyle::SetInSleeves || CapFits(ShapeOf(d).Seams)) return 0;
  const int middle = d.Figures.Sleeve.Cap.Middle.Rows;
  for (int change = 1; change < std::max(1, middle); ++change)
    for (const int rows : {-change, change}) {
      Design fitted = d;
      fitted.Figures = CalculatePattern(d.Garment, d.Sizes, rows);
      if (CheckFigures(fitted) && CapFits(ShapeOf(fitted).Seams)) return rows;
    }
  return 0;
}

Outcome CheckInputs(const GarmentInfo& garment, const Measurements& sizes) {
  if (Outcome checked = CheckGauges(garment); !checked) return checked;
  return CheckMeasurements(garment, sizes);
}

Outcome CheckKnittable(const GarmentInfo& garment, const Measurements& sizes) {
  return MakeDesign(garment, sizes).Status();
}

}  // namespace purlane
