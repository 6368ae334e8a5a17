#pragma once
// The heads of dimension lines: two short strokes back from the tip, in the
// drawing colour.

#include <cstdint>

#include "platform/graphics/framebuffer.h"

namespace purlane {

// Barbs 3 pixels to each side of the tip and 4 behind it.
void DrawArrowheadUp(Framebuffer& screen, std::int16_t x, std::int16_t y);
void DrawArrowheadDown(Framebuffer& screen, std::int16_t x, std::int16_t y);
// Barbs 6 pixels behind the tip and 3 to each side.
void DrawArrowheadRight(Framebuffer& screen, std::int16_t x, std::int16_t y);
void DrawArrowheadLeft(Framebuffer& screen, std::int16_t x, std::int16_t y);

}  // namespace purlane
