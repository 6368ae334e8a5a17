#include "pattern/needles.h"

#include <gtest/gtest.h>

#include <climits>

namespace purlane {
namespace {

TEST(CentreNeedles, PlacesTheBlockAroundZero) {
  struct Case {
    int count;
    int left;
    int right;
  };
  const Case cases[] = {
      {2, -1, 1},
      {3, -2, 1},
      {40, -20, 20},
      {100, -50, 50},
      {101, -51, 50},  // the extra needle of an odd count goes left
      {1, -1, -1},
      {0, 0, 0},
      {-7, 0, 0},
      {INT_MIN, 0, 0},
      {65535, -32768, 32767},  // the widest block 16-bit ends can name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const NeedleRange r = CentreNeedles(c.count);
    EXPECT_EQ(r.Left, c.left);
    EXPECT_EQ(r.Right, c.right);
  }
}

TEST(CentreNeedles, HoldsExactlyCountNeedlesWithNoNeedleZero) {
  for (int count = 2; count <= 65535; ++count) {
    const NeedleRange r = CentreNeedles(count);
    ASSERT_LT(r.Left, 0) << count;
    ASSERT_GT(r.Right, 0) << count;
    ASSERT_EQ(-r.Left + r.Right, count) << count;
    ASSERT_LE(r.Right - -r.Left, 0) << count;  // never heavier on the right
  }
  CentreNeedles(INT_MAX);  // must not overflow
}

}  // namespace
}  // namespace purlane
