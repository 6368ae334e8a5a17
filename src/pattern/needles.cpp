#include "pattern/needles.h"

namespace purlane {

NeedleRange CentreNeedles(int count) {
  if (count < 1) return {0, 0};
  if (count == 1) return {-1, -1};
  // Written so that no count, however large, overflows; a count beyond what
  // 16-bit needle numbers can name (65535) gives meaningless ends, not a trap.
  const int right = count / 2;
  const int left = -(right + count % 2);
  return {static_cast<Figure>(left), static_cast<Figure>(right)};
}

}  // namespace purlane

namespace purlane {

int NeedleCount(int left, int right) {
  // The bed has no needle 0, so a block across the mark holds one needle
  // fewer than the distance between its ends suggests.
  int count = right - left + 1;
  if (left <= 0 && right >= 0) --count;
  return count < 0 ? 0 : count;
}

int MoveNeedle(int needle, int by) {
  int moved = needle + by;
  if (needle < 0 && moved >= 0) ++moved;
  if (needle > 0 && moved <= 0) --moved;
  return moved;
}

}  // namespace purlane
