#pragma once
// The graphics screen as a PNG picture: 640 x 480, 16 colours from the palette
// in force. The same screen always gives the same bytes (no time or other
// varying chunk), so a printed picture can be compared with a saved one.

#include <ostream>
#include <string>

#include "platform/graphics/framebuffer.h"
#include "platform/outcome.h"

namespace purlane {

std::string EncodePng(const Framebuffer& screen);
// Writes EncodePng's bytes; fails when the stream does.
Outcome WritePng(const Framebuffer& screen, std::ostream& out);

}  // namespace purlane
