#include "plan/plan_finishing.h"

#include "pattern/finishing_figures.h"

namespace purlane {

namespace {

// A shoulder seam, the wearer's, with the blocks of back and front the
// finishing hangs together for it.
FinishingStep JoinShoulder(const Design& design, WearerSide side) {
  const ShoulderJoin join = JoinOfShoulder(design, side);
  const auto part = [](bool leftOfZero) {
    return leftOfZero ? PlanPart::LeftShoulder : PlanPart::RightShoulder;
  };
  return {side == WearerSide::Left ? PlanSeam::LeftShoulder : PlanSeam::RightShoulder, false,
          part(join.BackLeftOfZero), part(join.FrontLeftOfZero),
          join.BackStitches != join.FrontStitches};
}

// A raglan's: all but the wearer's left back raglan joined, the neck covered,
// then that one and the band's ends; a placket's bands and collar come after
// all four.
std::vector<FinishingStep> PlanRaglanFinishing(const Design& design) {
  const auto join = [](PlanSeam seam) { return FinishingStep{seam, false}; };
  const auto cover = [](PlanSeam seam) { return FinishingStep{seam, true}; };
  const bool placket = design.Garment.NeckStyle == NeckStyle::PlacketNeck;
  std::vector<FinishingStep> steps{join(PlanSeam::LeftFrontRaglan),
                                   join(PlanSeam::RightFrontRaglan),
                                   join(PlanSeam::RightBackRaglan)};
  if (placket) steps.push_back(join(PlanSeam::LeftBackRaglan));
  for (const PlanSeam seam : {PlanSeam::BackNeck, PlanSeam::RightSleeveTop, PlanSeam::LeftSleeveTop,
                              PlanSeam::LeftFrontNeck, PlanSeam::RightFrontNeck})
    steps.push_back(cover(seam));
  if (!placket) {
    steps.push_back(join(PlanSeam::LeftBackRaglan));
    steps.push_back(join(PlanSeam::BandEnds));
  }
  return steps;
}

}  // namespace

std::vector<FinishingStep> PlanFinishing(const Design& design) {
  const GarmentInfo& g = design.Garment;
  if (g.BodyStyle == BodyStyle::Raglan) return PlanRaglanFinishing(design);
  const auto join = [](PlanSeam seam) { return FinishingStep{seam, false}; };
  const auto cover = [](PlanSeam seam) { return FinishingStep{seam, true}; };
  std::vector<FinishingStep> steps;
  // Room for every step first: GCC 12 at -O3 takes the inserts below for
  // writes past a one-step vector and warns.
  steps.reserve(6);
  if (NeckbandInPieces(design)) {
    // Each piece onto its own edge while the shoulders are open; then the
    // shoulders, then the pieces' ends where they meet.
    steps.insert(steps.end(), {cover(PlanSeam::BackNeck), cover(PlanSeam::LeftFrontNeck),
                               cover(PlanSeam::RightFrontNeck)});
    steps.insert(steps.end(), {JoinShoulder(design, kFirstJoinedShoulder),
                               JoinShoulder(design, kRemainingShoulder), join(PlanSeam::BandEnds)});
    return steps;
  }
  steps.push_back(JoinShoulder(design, kFirstJoinedShoulder));
  switch (g.NeckStyle) {
    case NeckStyle::VNeck:
      // The first piece along the back neck and the front edge joined to it,
      // the second along the other front edge.
      steps.insert(steps.end(), {cover(PlanSeam::BackNeck), cover(PlanSeam::LeftFrontNeck),
                                 cover(PlanSeam::RightFrontNeck)});
      break;
    case NeckStyle::PlacketNeck:
      steps.push_back(JoinShoulder(design, kRemainingShoulder));
      steps.insert(steps.end(), {cover(PlanSeam::BackNeck), cover(PlanSeam::LeftFrontNeck),
                                 cover(PlanSeam::RightFrontNeck)});
      // The collar closes the neck: nothing is left to join but the sleeves.
      return steps;
    case NeckStyle::CrewNeck:
    case NeckStyle::UNeck:
      steps.insert(steps.end(), {cover(PlanSeam::BackNeck), cover(PlanSeam::LeftFrontNeck),
                                 cover(PlanSeam::RightFrontNeck)});
      break;
  }
  // "Join the remaining shoulder and neck ribbing."
  steps.insert(steps.end(), {JoinShoulder(design, kRemainingShoulder), join(PlanSeam::BandEnds)});
  return steps;
}

}  // namespace purlane
