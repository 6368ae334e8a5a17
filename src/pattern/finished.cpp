#include "pattern/finished.h"

#include <cmath>

#include "pattern/finishing_figures.h"
#include "pattern/rules.h"
#include "pattern/shape.h"

namespace purlane {
namespace {

FinishedLine Measured(std::string label, const Span& span, CountUnit unit) {
  return {std::move(label), span.Length(), span.Count, unit};
}

// Count and unit keep their defaults, 0 and None, as an edge measured along its course has no
// single count.
FinishedLine Along(std::string label, double inches) { return {std::move(label), inches}; }

// The second edge of a seam, against the first.
FinishedLine SewnTo(std::string label, double inches, double against, bool eased = true) {
  // Over is signed, but the limit applies to its size: an edge of 17.5 inches against 18 gives
  // -0.5, and one too short is flagged just as one too long. With eased false the flag stays off.
  FinishedLine line{std::move(label), inches};
  line.Sewn = true;
  line.Over = inches - against;
  line.TooMuch = eased && std::abs(line.Over) > kSeamEase;
  return line;
}

// The band or collar hung on the neck edge, and its needles in its label.
FinishedLine NeckFinish(const Design& design) {
  const Real sg = design.Garment.StitchGauge;
  switch (design.Garment.NeckStyle) {
    case NeckStyle::VNeck: {
      // The first piece already holds the back neck stitches and one slanted edge, so both
      // together go all round: 90 + 50 needles at 7 stitches to the inch make 20 inches.
      const VNeckBandFigures pieces = VNeckBandStitches(design);
      return {"V bands on " + std::to_string(pieces.First) + " + " + std::to_string(pieces.Second) +
                  " needles",
              (pieces.First + pieces.Second) / sg};
    }
    case NeckStyle::PlacketNeck: {
      const int stitches = Collar(design).Stitches;
      return {"Collar on " + std::to_string(stitches) + " needles", stitches / sg};
    }
    // Every style without a V or a placket takes the crew band.
    default: {
      const int stitches = CrewBandStitches(design);
      return {"Neckband on " + std::to_string(stitches) + " needles", stitches / sg};
    }
  }
}

}  // namespace

std::vector<FinishedLine> FinishedMeasurements(const Design& design) {
  const GarmentShape shape = ShapeOf(design);
  const PieceShape& back = shape.Back;
  const PieceShape& front = shape.Front;
  const PieceShape& sleeve = shape.Sleeve;
  const auto sum = [](const Span& a, const Span& b) {
    return Span{0, a.Length() + b.Length(), a.Count + b.Count};
  };
  std::vector<FinishedLine> lines;
  // Back and front side by side.
  lines.push_back(Measured("Chest, all round", sum(back.Width, front.Width), CountUnit::Stitches));
  const bool raglan = design.Garment.BodyStyle == BodyStyle::Raglan;
  lines.push_back(
      Measured(raglan ? "Length, back neck to hem" : "Length, shoulder to hem",
               Span{0, back.Height,
                    back.Rib.Count + back.ToUnderarm.Count + back.Armhole.Count + back.Slope.Count},
               CountUnit::Rows));
  if (raglan) {
    lines.push_back(Measured("Raglan depth", back.Armhole, CountUnit::Rows));
  } else {
    lines.push_back(Measured("Back across the shoulders", back.Across, CountUnit::Stitches));
    lines.push_back(Measured("Armhole depth", back.Armhole, CountUnit::Rows));
  }
  lines.push_back(
      Measured("Sleeve length with cuff", sum(sleeve.Rib, sleeve.ToUnderarm), CountUnit::Rows));
  lines.push_back(Measured("Upper arm", sleeve.UpperArm, CountUnit::Stitches));
  lines.push_back(Measured("Cuff", sleeve.Width, CountUnit::Stitches));
  if (raglan) lines.push_back(Measured("Sleeve top", sleeve.Top, CountUnit::Stitches));
  lines.push_back(Measured("Neck opening, back width", back.BackNeck, CountUnit::Stitches));
  lines.push_back(Measured("Neck opening, front depth", front.NeckDepth, CountUnit::Rows));
  if (front.Placket.Length() > 0)
    lines.push_back(Measured("Placket opening", front.Placket, CountUnit::Rows));

  const SeamShape& seams = shape.Seams;
  switch (seams.Body) {
    case BodyStyle::SetInSleeves: {
      lines.push_back(Along("Armhole, back and front", seams.Armhole));
      FinishedLine cap = SewnTo("Sleeve cap edge", seams.SleeveTop, seams.Armhole);
      cap.TooMuch = !CapFits(seams);
      if (cap.TooMuch && !design.FitCap) cap.Remedy = kFitCapOption;
      lines.push_back(std::move(cap));
      break;
    }
    case BodyStyle::DroppedShoulder:
      lines.push_back(Along("Armhole, back and front", seams.Armhole));
      lines.push_back(SewnTo("Sleeve top", seams.SleeveTop, seams.Armhole));
      break;
    case BodyStyle::Raglan:
      lines.push_back(Along("Raglan edge, back or front", seams.Armhole));
      lines.push_back(SewnTo("Sleeve's raglan edge", seams.SleeveTop, seams.Armhole));
      break;
  }
  lines.push_back(Along("Neck edge, all round", seams.NeckEdge));
  FinishedLine finish = NeckFinish(design);
  lines.push_back(SewnTo(std::move(finish.Label), finish.Inches, seams.NeckEdge, false));
  return lines;
}

}  // namespace purlane
