#pragma once
// A bitmap console font, read from a PC screen font file (PSF version 1 or 2,
// gzip-compressed or plain) such as the ones the console-setup package
// installs in /usr/share/consolefonts. Glyphs are found through the file's
// Unicode table, so the code page 437 text of the program maps to the right
// glyph whatever order the font keeps them in; a font without a table is taken
// to be in code page 437 order.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/outcome.h"

namespace purlane {

// The font the pictures use: 8 x 8 pixels, the size of the PC's graphics text.
inline constexpr const char* kConsoleFontPath = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";

class ConsoleFont {
 public:
  // Reads a font file; on failure says which file and why, and leaves the font
  // as it was.
  Outcome Load(const std::filesystem::path& path);

  bool Loaded() const { return width_ > 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Whether the pixel (column, row) of the glyph for a code page 437 byte is
  // set. A character the font has no glyph for shows as the font's replacement
  // glyph, or as nothing.
  bool PixelSet(unsigned char cp437, int column, int row) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int bytesPerRow_ = 0;
  std::vector<std::uint8_t> glyphs_;
  std::array<int, 256> cp437Glyphs_{};  // -1: none
};

}  // namespace purlane
