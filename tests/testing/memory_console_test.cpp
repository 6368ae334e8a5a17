// The console the screen tests stand on must behave as the terminal does.

#include "testing/memory_console.h"

#include <gtest/gtest.h>

namespace purlane {
namespace {

// 140 is 128 + 12: the low four bits give colour 12, and the rest only turns blinking on. A plain
// 12 must turn it off again.
TEST(MemoryConsole, AForegroundOf16OrMoreBlinksInItsLowFourBits) {
  MemoryConsole console;
  console.SetForeground(140);
  console.Write("x");
  EXPECT_EQ(console.At(1, 1).Foreground, 12);
  EXPECT_TRUE(console.At(1, 1).Blink);
  console.SetForeground(12);
  console.Write("y");
  EXPECT_FALSE(console.At(2, 1).Blink);
}

TEST(MemoryConsole, WritingStopsInTheLastColumn) {
  MemoryConsole console;
  console.MoveTo(79, 3);
  // "a" lands in column 79, "b" in 80, and "c" replaces "b", since the cursor stays in column 80
  // instead of wrapping to row 4.
  console.Write("abc");
  EXPECT_EQ(console.Text(79, 3, 2), "ac");
  EXPECT_EQ(console.CursorColumn(), 80);
  EXPECT_EQ(console.Text(1, 4, 1), " ");
}

TEST(MemoryConsole, ClearUsesTheCurrentColoursAndHomesTheCursor) {
  MemoryConsole console;
  // Starting away from (1, 1) is what lets the cursor checks show that Clear moved it.
  console.MoveTo(10, 10);
  console.SetBackground(1);
  console.Clear();
  EXPECT_EQ(console.At(80, 25).Background, 1);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 1);
}

TEST(MemoryConsole, ARunOutScriptFailsInsteadOfHanging) {
  MemoryConsole console;
  console.Type("a");
  EXPECT_EQ(console.ReadKey(), (Keystroke{false, 'a'}));
  EXPECT_THROW(console.ReadKey(), KeysExhausted);
}

}  // namespace
}  // namespace purlane
