#pragma once
// The graphics screen as a PNG picture: 640 x 480, its 16 colour numbers as
// the PNG's palette indices, in the colours of the palette in force or in
// colours of the caller's (a picture for paper wants dark ink on white). The
// same screen always gives the same bytes (no time or other varying chunk), so
// a printed picture can be compared with a saved one.

#include <array>
#include <ostream>
#include <string>

#include "platform/graphics/framebuffer.h"
#include "platform/outcome.h"

namespace purlane {

// What each colour number shows as in the file.
using PngColours = std::array<Rgb, kGraphicsColours>;

// The PNG bytes, or why libpng could not make them: as the screen shows them,
// or in the caller's colours.
OutcomeOf<std::string> EncodePng(const Framebuffer& screen);
OutcomeOf<std::string> EncodePng(const Framebuffer& screen, const PngColours& colours);
// Writes EncodePng's bytes; fails when the stream does.
Outcome WritePng(const Framebuffer& screen, std::ostream& out);

}  // namespace purlane
