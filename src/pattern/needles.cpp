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
