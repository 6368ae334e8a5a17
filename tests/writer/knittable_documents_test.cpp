#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "support/sessions.h"
#include "writer/instructions.h"

namespace purlane {
namespace {

// The marks of a document written from figures that cannot knit: a count of
// no rows or stitches, a step of no stitches, a block with no needles, a
// negative row or count. A shoulder short-rowed to its last needle ("leaving
// no needles in WP") is whole: its needles come back to WP for the last row.
const std::regex kNonsense(
    R"(\b0 rows|\b0 sts|\b0 stitches|\b0s-|r--\d+x|on no needles|RC-\d|n\[0\.\.0\])");

TEST(KnittableDocuments, AGarmentTheRuleAcceptsReadsSensibly) {
  // Standard garments stretched and squeezed, each measurement on its own,
  // at gauges from bulky to fine.
  std::mt19937 random(20241224);
  std::uniform_real_distribution<Real> scale(0.2, 3);
  std::uniform_real_distribution<Real> gauge(1.5, 15);
  std::uniform_int_distribution<std::size_t> pick(0, 1000);
  int accepted = 0;
  for (int i = 0; i < 600; ++i) {
    Session s = testing::StandardSession(kSizeTables[pick(random) % kSizeTables.size()],
                                         kBodyStyles[pick(random) % kBodyStyles.size()],
                                         kNeckStyles[pick(random) % kNeckStyles.size()],
                                         gauge(random), gauge(random));
    s.Garment.MainTension = "7";
    s.Garment.RibTension = "3";
    for (Real Measurements::*field :
         {&Measurements::Chest, &Measurements::ChestEase, &Measurements::BackShoulderWidth,
          &Measurements::ShoulderWidth, &Measurements::BackNeckWidth, &Measurements::PlacketWidth,
          &Measurements::BodyToUnderarm, &Measurements::ArmholeDepth, &Measurements::ShoulderSlope,
          &Measurements::WristCircumference, &Measurements::SleeveUnderarmCircumference,
          &Measurements::SleeveToUnderarm, &Measurements::SleeveCap})
      s.Sizes.*field *= scale(random);
    const OutcomeOf<Design> design = DesignOf(s);
    if (!design) continue;
    ++accepted;
    std::ostringstream out;
    WriteDocument(out, design.Value());
    std::smatch found;
    const std::string text = out.str();
    if (std::regex_search(text, found, kNonsense)) {
      ADD_FAILURE() << "garment " << i << ": \"" << found.str() << "\" in\n"
                    << text.substr(
                           static_cast<std::size_t>(std::max<long>(0, found.position() - 300)),
                           600);
    }
  }
  EXPECT_GT(accepted, 60);
}

}  // namespace
}  // namespace purlane
