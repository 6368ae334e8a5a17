#include "pattern/knittable.h"

#include <cmath>
#include <string_view>

#include "garment/measurement_table.h"
#include "pattern/calculate.h"
#include "pattern/finishing_figures.h"
#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/numbers.h"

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

// Both sequences of a spread empty: there were more stitches to shape than
// rows to shape them in, or no rows at all.
bool NothingSpread(const ShapingStep& first, const ShapingStep& second) {
  return IsEmpty(first) && IsEmpty(second);
}

Outcome CheckBody(const Session& s) {
  const PatternFigures& f = s.Figures;
  const bool setIn = s.Garment.BodyStyle == BodyStyle::SetInSleeves;
  if (NeedleCount(f.NeckNeedles.Left, f.NeckNeedles.Right) < 2 || f.BackNeck[2].ShapeStitches < 1)
    return Refusal("the back neck is too narrow to shape at this stitch gauge");
  if (f.Shoulder[1].ShapeStitches < 1)
    return Refusal(setIn ? "the shoulders are too narrow at this stitch gauge"
                         : "the chest is too narrow for the back neck and two shoulders at this "
                           "stitch gauge");
  // A set-in armhole binds off at least one stitch, or the cap has none to match.
  if (setIn && f.Armhole[1].RightNeedle <= f.RightShoulderNeedles.Right)
    return Refusal("the chest with its ease is no wider than the back shoulder width");
  if (f.RibRows < 1) return Refusal("the body is too short for its ribbing at this row gauge");
  if (f.Armhole[1].StartRow < 1)
    return Refusal("the body to underarm has no rows at this row gauge");
  if (f.Shoulder[1].ShapeRows < 1 || f.BackNeck[2].ShapeRows < 1)
    return Refusal("the shoulder slope is too shallow to short-row at this row gauge");
  if (f.Shoulder[1].StepStitches < 1)
    return Refusal("the shoulders have fewer stitches than the shoulder slope has short rows");
  if (f.BackNeck[2].StepStitches < 1)
    return Refusal("the back neck has fewer stitches than the shoulder slope has short rows");
  if (StepEnd(f.Armhole[3]) > f.Shoulder[1].StartRow)
    return Refusal("the armhole depth is too short for the armhole shaping at this row gauge");
  return Outcome::Success();
}

Outcome CheckFrontNeck(const Session& s) {
  const PatternFigures& f = s.Figures;
  const Steps<4>& neck = f.FrontNeck;
  const NeckStyle style = s.Garment.NeckStyle;
  if (style == NeckStyle::CrewNeck) {
    if (neck[1].StartRow < StepEnd(f.Armhole[3]))
      return Refusal("the front neck is deeper than the armhole at this row gauge");
  } else if (neck[1].StartRow >= f.Shoulder[1].StartRow) {
    return Refusal("the armhole depth is too short for the neck shaping at this row gauge");
  }
  // A crew-style neck whose centre takes the whole back neck has nothing left
  // to decrease.
  const int first = style == NeckStyle::VNeck ? 1 : style == NeckStyle::PlacketNeck ? 3 : 2;
  if (neck[first].ShapeStitches > 0 && NothingSpread(neck[first], neck[first + 1]))
    return Refusal("the front neck has more stitches to decrease than rows to decrease them in");
  if (style != NeckStyle::PlacketNeck) return Outcome::Success();

  if (neck[1].StepStitches < 1) return Refusal("the placket is too narrow at this stitch gauge");
  // The crew part scraps off its own centre; the placket must lie inside it.
  if (neck[1].RightNeedle > neck[2].LeftNeedle)
    return Refusal("the placket is wider than the front neck");
  if (neck[2].StartRow < neck[1].StartRow + 2)
    return Refusal("the armhole depth is too short for the placket at this row gauge");
  const PlacketBandFigures bands = PlacketBands(s);
  // Two buttonhole needles in each half of the folded band.
  if (bands.Needles.Right < 2)
    return Refusal("the placket is too narrow for buttonholes at this stitch gauge");
  if (bands.FirstMarker < 1 || bands.MiddleMarker <= bands.FirstMarker ||
      bands.LastMarker <= bands.MiddleMarker || bands.LastMarker >= bands.Rows)
    return Refusal("the placket is too short for three buttonholes at this row gauge");
  return Outcome::Success();
}

Outcome CheckSleeve(const Session& s) {
  const PatternFigures& f = s.Figures;
  const Measurements& m = s.Sizes;
  const Real sg = s.Garment.StitchGauge;
  const ShapingStep& cuff = f.SleeveIncrease[1];
  if (NeedleCount(cuff.LeftNeedle, cuff.RightNeedle) < 1)
    return Refusal("the wrist circumference has no stitches at this stitch gauge");
  if (CentreNeedles(RoundFigure(sg * m.SleeveUnderarmCircumference)).Right < cuff.RightNeedle)
    return Refusal("the wrist circumference is wider than the sleeve at the underarm");
  if (cuff.ShapeRows < 1) return Refusal("the sleeve to underarm has no rows at this row gauge");
  if (NothingSpread(f.SleeveIncrease[1], f.SleeveIncrease[2]))
    return Refusal("the sleeve to underarm is too short for its increases at this row gauge");
  if (s.Garment.BodyStyle != BodyStyle::SetInSleeves) return Outcome::Success();

  const Steps<6>& cap = f.SleeveTop;
  // What the cap's decreases and its last bind-offs, one of them at each
  // edge, leave for the final bind-off.
  const Work top = SleeveTopWork(BodyStyle::SetInSleeves, f);
  if (cap[4].RightNeedle < cap[6].RightNeedle || cap[6].StepStitches < 1 ||
      NeedleCount(top.Left, top.Right) < 1)
    return Refusal("the sleeve at the underarm is too narrow for its cap at this stitch gauge");
  if (cap[4].ShapeRows < 1 || NothingSpread(cap[4], cap[5]) ||
      StepEnd(cap[5].StepTimes > 0 ? cap[5] : cap[4]) > cap[6].StartRow)
    return Refusal("the sleeve cap is too short for its decreases at this row gauge");
  return Outcome::Success();
}

Outcome CheckFinishing(const Session& s) {
  switch (s.Garment.NeckStyle) {
    case NeckStyle::PlacketNeck: {
      const CollarFigures collar = Collar(s);
      if (collar.Stitches < 1)
        return Refusal("the collar has no stitches: the placket is wider than the neck");
      if (collar.Rows < 1) return Refusal("the collar has no rows at this row gauge");
      return Outcome::Success();
    }
    case NeckStyle::VNeck: {
      const VNeckBandFigures pieces = VNeckBandStitches(s);
      if (pieces.First < 1 || pieces.Second < 1)
        return Refusal("the neckband has no stitches at these gauges");
      break;
    }
    default:
      if (CrewBandStitches(s) < 1) return Refusal("the neckband has no stitches at these gauges");
      break;
  }
  if (NeckbandRows(s.Garment) < 1) return Refusal("the neckband has no rows at this row gauge");
  return Outcome::Success();
}

}  // namespace

Outcome CheckKnittable(const GarmentInfo& garment, const Measurements& sizes) {
  if (Outcome checked = CheckGauges(garment); !checked) return checked;
  if (Outcome checked = CheckMeasurements(garment, sizes); !checked) return checked;
  Session s;
  s.Garment = garment;
  s.Sizes = sizes;
  s.Figures = CalculatePattern(garment, sizes);
  if (Outcome checked = CheckBody(s); !checked) return checked;
  if (Outcome checked = CheckFrontNeck(s); !checked) return checked;
  if (Outcome checked = CheckSleeve(s); !checked) return checked;
  return CheckFinishing(s);
}

}  // namespace purlane
