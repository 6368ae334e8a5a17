#pragma once
// The small box on a picture that asks whether to print it or to return.

#include <cstdint>

#include "platform/graphics/framebuffer.h"
#include "views/picture_view.h"

namespace purlane {

// The box is 66 x 26 pixels from its top left corner (x, y); the screen must
// be empty there. Up and Down move the highlight, Enter takes it, Esc and R
// return, P prints; other keys are ignored. The box is erased before it
// returns. True when the user chose to print.
bool AskPrintOrReturn(Framebuffer& screen, PictureView& view, std::int16_t x, std::int16_t y);

}  // namespace purlane
