/*
 * Pins the exact text and padding of the small helpers that print numbers, gauges, needle ranges
 * and shaping steps, each called directly on literal values.
 */
#include "writer/format.h"

#include <gtest/gtest.h>

#include <sstream>

namespace purlane {
namespace {

TEST(InWidth, PadsOnTheLeftButNeverCuts) {
  struct Case {
    int value, width;
    const char* text;
  } cases[] = {
      {98, 3, " 98"},    {120, 3, "120"}, {1200, 3, "1200"}, {7, 3, "  7"}, {-9, 3, " -9"},
      {-100, 3, "-100"}, {9, 2, " 9"},    {-21, 2, "-21"},   {0, 0, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InWidth(c.value, c.width), c.text) << c.value << " in " << c.width;
}

TEST(GaugeText, ThreeDecimalsInSixColumns) {
  EXPECT_EQ(GaugeText(5.5), " 5.500");
  EXPECT_EQ(GaugeText(12.25), "12.250");
  EXPECT_EQ(GaugeText(0), " 0.000");
  EXPECT_EQ(GaugeText(123.5), "123.500");  // wider than six, written whole
}

TEST(NeedleBlock, WritesEndsBetweenBrackets) {
  EXPECT_EQ(NeedleBlock(-51, 50), "n[-51..50]");
  EXPECT_EQ(NeedleBlock(NeedleRange{7, 40}), "n[7..40]");
  EXPECT_EQ(BareNeedleBlock(-7, 7), "[-7..7]");
}

// Needle numbers run from -1 straight to 1, so a range across the middle counts one less than its
// span: -20..20 spans 41 positions but holds 40 needles.
TEST(NeedleCount, LeavesOutTheMissingNeedleZero) {
  EXPECT_EQ(NeedleCount(-20, 20), 40);
  EXPECT_EQ(NeedleCount(-51, 50), 101);
  EXPECT_EQ(NeedleCount(-40, -11), 30);
  EXPECT_EQ(NeedleCount(7, 40), 34);
  EXPECT_EQ(NeedleCount(-1, -1), 1);
  EXPECT_EQ(NeedleCount(0, 0), 0);
}

TEST(Sequence, UsesTheStepsLastThreeFields) {
  ShapingStep step;
  step.StepStitches = 3;
  step.StepRows = 2;
  // The hyphen before each number is a separator, so a negative count keeps its own sign after it:
  // "--1x".
  step.StepTimes = -1;
  EXPECT_EQ(Sequence(step), "3s-2r--1x");
}

}  // namespace
}  // namespace purlane
