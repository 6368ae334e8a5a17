#pragma once
// The picture as an image in the terminal, for the terminals that can show
// one: the kitty graphics protocol (the PNG, whose pixels the terminal shows
// as they are) and sixel graphics (the framebuffer's 16 colours, encoded by
// libsixel). Each is a string of bytes to send as it is, the image's top
// left corner at the cursor, which stays where it was.

#include <string>

#include "platform/graphics/framebuffer.h"
#include "platform/outcome.h"

namespace purlane {

// The id of the picture among the terminal's kitty images.
inline constexpr int kKittyPictureId = 4242;

// Transmits and shows the PNG; `columns` x `rows` cells to scale it into, or
// 0 x 0 for its own size, pixel for pixel.
std::string KittyPicture(const std::string& png, int columns = 0, int rows = 0);
// Takes the picture off the screen and out of the terminal's memory.
std::string KittyRemove();

// The framebuffer in the colours it shows, as sixel graphics.
OutcomeOf<std::string> SixelPicture(const Framebuffer& screen);

}  // namespace purlane
