/*
 * Checks the small formatting functions the section writers share: row counters, gauges, decimals,
 * tensions, needle blocks and shaping sequences. Each test gives plain values and compares the
 * exact text or number, with most of the weight on zero, negative, reversed and very large input.
 */
#include "writer/document_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace purlane {
namespace {

TEST(InWidth, PadsOnTheLeftButNeverCuts) {
  struct Case {
    // The minus sign takes up a column, so -9 in three columns gets one space. A width of 0 means
    // no padding.
    int value, width;
    const char* text;
  } cases[] = {
      {98, 3, " 98"},    {120, 3, "120"}, {1200, 3, "1200"}, {7, 3, "  7"}, {-9, 3, " -9"},
      {-100, 3, "-100"}, {9, 2, " 9"},    {-21, 2, "-21"},   {0, 0, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InWidth(c.value, c.width), c.text) << c.value << " in " << c.width;
}

TEST(RowCount, TheCounterAsTheKnitterReadsIt) {
  EXPECT_EQ(RowCount(98), "RC98");
  // Zero is written with three digits with or without a width; other rows are padded with spaces
  // if a width is given.
  EXPECT_EQ(RowCount(0), "RC000");  // the counter's own reading at the start
  EXPECT_EQ(RowCount(98, 3), "RC 98");
  EXPECT_EQ(RowCount(104, 3), "RC104");
  EXPECT_EQ(RowCount(0, 3), "RC000");
  EXPECT_EQ(RowCount(1200, 3), "RC1200");
}

// The six columns include the decimal point: 5.500 has five characters and gets one space.
TEST(GaugeText, ThreeDecimalsInSixColumns) {
  EXPECT_EQ(GaugeText(5.5), " 5.500");
  EXPECT_EQ(GaugeText(12.25), "12.250");
  EXPECT_EQ(GaugeText(0), " 0.000");
  EXPECT_EQ(GaugeText(123.5), "123.500");  // wider than six, written whole
  EXPECT_EQ(GaugeText(1e20), "100000000000000000000.000");
}

TEST(Hundredths, TwoDecimalsHalvesAwayFromZeroAndAnySizeWhole) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int width;
    const char* text;
  } cases[] = {
      {2.45, 0, "2.45"},
      {2.125, 0, "2.13"},  // an eighth: the half goes up
      {-2.125, 0, "-2.13"},
      {3.0, 0, "3.00"},
      {0.004, 0, "0.00"},
      {-0.004, 0, "0.00"},  // no "-0.00"
      {7.5, 5, " 7.50"},
      {123.456, 5, "123.46"},
      // Far beyond any whole number type: written out, never wrapped.
      {1e18, 0, "1000000000000000000.00"},
      {-1e18, 0, "-1000000000000000000.00"},
      {1e20, 5, "100000000000000000000.00"},
      {inf, 0, "inf"},
      {-inf, 0, "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hundredths(c.value, c.width), c.text) << c.value;
  // The largest double has 309 digits before the point; the point and two decimals make 312.
  EXPECT_EQ(Hundredths(std::numeric_limits<double>::max()).size(), 312u);
}

// Reading stops at the first character that is not a digit, or after four digits. Text without a
// leading digit gives no value, which callers can tell apart from a real 0.
TEST(TensionNumber, TheLeadingWholeNumber) {
  EXPECT_EQ(TensionNumber("7"), 7);
  EXPECT_EQ(TensionNumber("7.5"), 7);
  EXPECT_EQ(TensionNumber("10"), 10);
  EXPECT_EQ(TensionNumber("0"), 0);
  EXPECT_EQ(TensionNumber("123456"), 1234);  // a dial has few digits
  EXPECT_EQ(TensionNumber(".5"), std::nullopt);
  EXPECT_EQ(TensionNumber(""), std::nullopt);
  EXPECT_EQ(TensionNumber("a3"), std::nullopt);
}

TEST(NeedleBlock, WritesEndsBetweenBrackets) {
  EXPECT_EQ(NeedleBlock(-51, 50), "n[-51..50]");
  EXPECT_EQ(NeedleBlock(NeedleRange{7, 40}), "n[7..40]");
  EXPECT_EQ(BareNeedleBlock(-7, 7), "[-7..7]");
  // The take-off lines align the ends.
  EXPECT_EQ(NeedleBlock(NeedleRange{-9, 9}, 3, 2), "n[ -9.. 9]");
  EXPECT_EQ(NeedleBlock(NeedleRange{-100, -21}, 3, 2), "n[-100..-21]");
  EXPECT_EQ(BareNeedleBlock(NeedleRange{-40, -11}, 3, 3), "[-40..-11]");
}

// The count leaves out needle 0, so -20 to 19 is 20 + 19 = 39. One stitch takes the singular, and
// a range whose left end lies beyond its right is empty.
TEST(BlockAndCount, TheBlockWithItsStitches) {
  EXPECT_EQ(BlockAndCount(-20, 19), "n[-20..19], 39 sts");
  EXPECT_EQ(BlockAndCount(5, 5), "n[5..5], 1 st");
  EXPECT_EQ(BlockAndCount(6, 5), "no needles");
}

// A block on one side of zero has right - left + 1 needles: 40 - 7 + 1 = 34. One that spans zero
// has one fewer: 20 + 20 + 1 - 1 = 40. The range 0 to 0 therefore holds none.
TEST(NeedleCount, LeavesOutTheMissingNeedleZero) {
  EXPECT_EQ(NeedleCount(-20, 20), 40);
  EXPECT_EQ(NeedleCount(-51, 50), 101);
  EXPECT_EQ(NeedleCount(-40, -11), 30);
  EXPECT_EQ(NeedleCount(7, 40), 34);
  EXPECT_EQ(NeedleCount(-1, -1), 1);
  EXPECT_EQ(NeedleCount(0, 0), 0);
}

// A negative repeat count is written as it is, which gives the double minus. Sequence does not
// drop empty steps, so a writer that wants them left out has to test StepTimes first.
TEST(Sequence, UsesTheStepsLastThreeFields) {
  ShapingStep step;
  step.StepStitches = 3;
  step.StepRows = 2;
  step.StepTimes = -1;
  EXPECT_EQ(Sequence(step), "3s-2r--1x");
}

}  // namespace
}  // namespace purlane
