/*
 * Each head is two lines from the tip (x, y) to its barbs; screen y grows downwards, so the head
 * pointing up has its barbs at y + 4 and not y - 4.
 */
#include "pictures/arrowheads.h"

namespace purlane {

void DrawArrowheadUp(Framebuffer& screen, std::int16_t x, std::int16_t y) {
  screen.Line(x, y, x - 3, y + 4);
  screen.Line(x, y, x + 3, y + 4);
}

void DrawArrowheadDown(Framebuffer& screen, std::int16_t x, std::int16_t y) {
  screen.Line(x, y, x - 3, y - 4);
  screen.Line(x, y, x + 3, y - 4);
}

void DrawArrowheadRight(Framebuffer& screen, std::int16_t x, std::int16_t y) {
  screen.Line(x, y, x - 6, y + 3);
  screen.Line(x, y, x - 6, y - 3);
}

void DrawArrowheadLeft(Framebuffer& screen, std::int16_t x, std::int16_t y) {
  screen.Line(x, y, x + 6, y + 3);
  screen.Line(x, y, x + 6, y - 3);
}

}  // namespace purlane
