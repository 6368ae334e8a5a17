// Every standard garment at several gauges, and random garments made to
// measure, can be knitted as their documents say.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "pattern/calculate.h"
#include "pattern/knittable.h"
#include "plan/plan_check.h"
#include "support/sessions.h"

namespace purlane {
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
