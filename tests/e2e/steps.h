#pragma once
// Steps the end-to-end tests share, with GoogleTest checks.

#include <gtest/gtest.h>

#include "harness.h"

namespace purlane::e2e {

// The Garment Information page is drawn whole: the cursor lands on the first
// field last of all.
inline void WaitForGarmentPage(Terminal& t, Milliseconds timeout = 10s) {
  ASSERT_TRUE(t.WaitFor(
      [&] {
        return t.Row(22).find("Legal Keystrokes") != std::string::npos && t.CursorColumn() == 41 &&
               t.CursorRow() == 7;
      },
      timeout))
      << t.Screen() << t.Stderr();
}

// F10 ends the program with status 0 and leaves the terminal as it was.
inline void EndWithF10(Terminal& t) {
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

}  // namespace purlane::e2e
