// Every standard garment at several gauges, and random garments made to
// measure, can be knitted as their documents say.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pattern/calculate.h"
#include "pattern/knittable.h"
#include "plan/plan_check.h"
#include "support/sessions.h"

namespace purlane {

// A size by its code in the test's messages.
void PrintTo(const SizeTable& size, std::ostream* out) { *out << size.Code; }

namespace {

std::string Findings(const GarmentInfo& g, const Measurements& m) {
  std::string text;
  for (const PlanFinding& f : CheckPlan(PlanKnitting(Design{g, m, CalculatePattern(g, m)})))
    text +=
        std::string(PieceName(f.Piece)) + " RC" + std::to_string(f.Row) + ": " + f.Problem + "\n";
  return text;
}

// From bulky to fine, the gauges a knitter uses most: every standard garment
// gets its document, and can be knitted as it says.
TEST(PlanSweep, EveryStandardGarmentAtCommonGauges) {
  const Real gauges[][2] = {{4, 5.5}, {5, 7},  {5.5, 7.75},  {6, 8}, {6.5, 9.25},
                            {7, 10},  {8, 11}, {8.5, 12.25}, {9, 12}};
  for (const SizeTable& size : kSizeTables) {
    for (const BodyStyle body : kBodyStyles) {
      for (const NeckStyle neck : kNeckStyles) {
        for (const auto& gauge : gauges) {
          const Session s = testing::StandardSession(size, body, neck, gauge[0], gauge[1]);
          EXPECT_EQ(CheckKnittable(s.Garment, s.Sizes).Message() + Findings(s.Garment, s.Sizes), "")
              << size.Code << " " << static_cast<int>(body) << static_cast<int>(neck) << " at "
              << gauge[0] << " x " << gauge[1];
        }
      }
    }
  }
}

// At any gauge a machine knits, a garment is either refused with the reason
// or can be knitted as its document says.
TEST(PlanSweep, EveryGarmentNotRefusedAtMachineGauges) {
  const Real gauges[][2] = {{3, 4},      {4, 5.5}, {5, 7},  {6, 8},  {6.5, 9},
                            {7.25, 9.5}, {8, 11},  {9, 12}, {10, 14}};
  for (const SizeTable& size : kSizeTables) {
    for (const BodyStyle body : kBodyStyles) {
      for (const NeckStyle neck : kNeckStyles) {
        for (const auto& gauge : gauges) {
          const Session s = testing::StandardSession(size, body, neck, gauge[0], gauge[1]);
          if (!CheckKnittable(s.Garment, s.Sizes)) continue;
          EXPECT_EQ(Findings(s.Garment, s.Sizes), "")
              << size.Code << " " << static_cast<int>(body) << static_cast<int>(neck) << " at "
              << gauge[0] << " x " << gauge[1];
        }
      }
    }
  }
}

// Machine gauges from bulky to fine in mixed pairs, a fine stitch with a
// coarse row and the reverse, as well as the pairs a knitter meets most, and
// the pairs where an independent recalculation found documents that could
// not be knitted: a garment is refused with its reason or knitted as written.
class PlanSweepOfSize : public ::testing::TestWithParam<SizeTable> {};

TEST_P(PlanSweepOfSize, EveryGarmentNotRefusedAtMixedGauges) {
  std::vector<std::pair<Real, Real>> gauges;
  for (Real sg = 3; sg <= 12; sg += 1)
    for (const Real rg : {3.0, 4.5, 6.0, 7.5, 9.0, 10.5, 12.0, 14.0}) gauges.emplace_back(sg, rg);
  gauges.insert(gauges.end(), {{11.5, 5.5}, {8.25, 4}, {11.75, 7.75}, {12, 6.25}, {6, 3}});
  const SizeTable& size = GetParam();
  for (const BodyStyle body : kBodyStyles) {
    for (const NeckStyle neck : kNeckStyles) {
      for (const auto& [sg, rg] : gauges) {
        const Session s = testing::StandardSession(size, body, neck, sg, rg);
        if (!CheckKnittable(s.Garment, s.Sizes)) continue;
        EXPECT_EQ(Findings(s.Garment, s.Sizes), "")
            << size.Code << " " << static_cast<int>(body) << static_cast<int>(neck) << " at " << sg
            << " x " << rg;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachStandardSize, PlanSweepOfSize, ::testing::ValuesIn(kSizeTables),
                         [](const ::testing::TestParamInfo<SizeTable>& size) {
                           std::string name(size.param.Code);
                           std::erase(name, ' ');
                           return name;
                         });

// A knitter's own measurements: a standard size's, each taken a little
// larger or smaller, in eighths of an inch as on the page, at any gauge.
TEST(PlanSweep, RandomGarmentsMadeToMeasure) {
  std::mt19937 random(20241224);
  std::uniform_int_distribution<std::size_t> anySize(0, kSizeTables.size() - 1);
  std::uniform_real_distribution<Real> within(0.9, 1.1);
  const auto eighths = [](Real inches) { return std::round(inches * 8) / 8; };
  for (int i = 0; i < 400; ++i) {
    const SizeTable& size = kSizeTables[anySize(random)];
    Session s = testing::StandardSession(
        size, kBodyStyles[static_cast<std::size_t>(i) % kBodyStyles.size()],
        kNeckStyles[static_cast<std::size_t>(i / 2) % kNeckStyles.size()]);
    GarmentInfo& g = s.Garment;
    g.SizeCode = kCustomSizeCode;
    g.StitchGauge = eighths(std::uniform_real_distribution<Real>(4.5, 9)(random));
    g.RowGauge = eighths(g.StitchGauge * std::uniform_real_distribution<Real>(1.25, 1.5)(random));
    Measurements& m = s.Sizes;
    // Taken larger or smaller all over, with lengths and ease of their own.
    const Real all = within(random);
    for (Real* length :
         {&m.Chest, &m.ShoulderWidth, &m.BackNeckWidth, &m.PlacketWidth, &m.ArmholeDepth,
          &m.ShoulderSlope, &m.WristCircumference, &m.SleeveUnderarmCircumference, &m.SleeveCap})
      *length = eighths(*length * all);
    for (Real* length : {&m.ChestEase, &m.BodyToUnderarm, &m.SleeveToUnderarm})
      *length = eighths(*length * within(random));
    EXPECT_EQ(Findings(g, m), "") << "garment " << i << " from " << size.Code << ": body "
                                  << static_cast<int>(g.BodyStyle) << ", neck "
                                  << static_cast<int>(g.NeckStyle) << ", gauge " << g.StitchGauge
                                  << " x " << g.RowGauge;
  }
}

}  // namespace
}  // namespace purlane
