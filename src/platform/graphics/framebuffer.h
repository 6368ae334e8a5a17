#pragma once
// The graphics screen the pictures are drawn on: 640 x 480 pixels of 16
// colours, in memory. Colour numbers 0..15 name palette entries; each entry
// holds a hardware colour of the 64 the PC graphics card knows (two bits each
// of red, green and blue, laid out rgbRGB: bit 0 blue 2/3, 1 green 2/3, 2 red
// 2/3, 3 blue 1/3, 4 green 1/3, 5 red 1/3). The standard palette gives the 16
// colours of the text console.
//
// Pixel coordinates grow to the right and downward from (0, 0) to (639, 479).
// Drawing outside the screen is clipped; reading outside it gives 0.
//
// Graphics text is drawn in a bitmap console font (graphics/console_font.h);
// every piece of text drawn is also remembered with its place, so that a
// view on the terminal can show it as text (graphics/terminal_view.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/console_font.h"

namespace purlane {

inline constexpr int kGraphicsWidth = 640;
inline constexpr int kGraphicsHeight = 480;
inline constexpr int kGraphicsColours = 16;

struct Rgb {
  std::uint8_t Red = 0, Green = 0, Blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour a hardware colour value (0..63) shows as.
Rgb HardwareColourRgb(int hardwareColour);

// The standard palette: entry i holds this hardware colour.
inline constexpr std::array<int, kGraphicsColours> kStandardPalette = {
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// A saved rectangle of pixels (GetImage), to be put back with PutImage.
struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // row by row, colour numbers
};

enum class PutMode {
  Copy,        // the image as it was saved
  Invert,      // every pixel value bitwise inverted (15 - value)
  ExclusiveOr  // each pixel exclusive-or the one on the screen
};

// A piece of graphics text as it was drawn.
struct TextMark {
  int X = 0, Y = 0;  // top left corner
  std::string Text;  // code page 437
  int Colour = 0;
};

// A rectangle outline as it was drawn.
struct RectangleMark {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Colour = 0;
};

class Framebuffer {
 public:
  // All pixels 0, the standard palette, drawing colour 15 (the highest).
  explicit Framebuffer(const ConsoleFont& font);

  int Width() const { return kGraphicsWidth; }
  int Height() const { return kGraphicsHeight; }
  int MaxX() const { return kGraphicsWidth - 1; }
  int MaxY() const { return kGraphicsHeight - 1; }

  // Every pixel becomes the background colour; the remembered text and
  // rectangles are forgotten. The palette and the drawing colour stay.
  void Clear();

  // Colours.
  void SetColour(int colour);  // the drawing colour, 0..15 (others: low four bits)
  int Colour() const { return colour_; }
  int BackgroundColour() const { return 0; }
  int MaxColour() const { return kGraphicsColours - 1; }
  void SetPaletteEntry(int entry, int hardwareColour);  // entry 0..15, colour 0..63
  int PaletteEntry(int entry) const;
  Rgb ColourRgb(int colour) const;  // what a colour number shows as now

  // Pixels.
  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;

  // In the drawing colour. Lines include both ends; a rectangle's outline runs
  // through both corners; a bar fills them and everything between.
  void Line(int x1, int y1, int x2, int y2);
  void Rectangle(int left, int top, int right, int bottom);
  void Bar(int left, int top, int right, int bottom);

  // Images. The corners are taken in either order; parts outside the screen
  // read as 0 and are not drawn.
  Image GetImage(int left, int top, int right, int bottom) const;
  void PutImage(int left, int top, const Image& image, PutMode mode);
  // Bytes of storage an image of this area takes (two 16-bit sizes and a byte
  // per pixel), as the drawing code may want to know before saving one.
  static std::size_t ImageSize(int left, int top, int right, int bottom);

  // Graphics text in the drawing colour, its top left corner at (x, y); only
  // the glyphs' set pixels are drawn.
  void Text(int x, int y, std::string_view cp437);
  int TextWidth(std::string_view cp437) const;
  int TextHeight() const;
  const ConsoleFont& Font() const { return font_; }

  // What was drawn as text and as rectangles since the last Clear, in order.
  const std::vector<TextMark>& Texts() const { return texts_; }
  const std::vector<RectangleMark>& Rectangles() const { return rectangles_; }

  // The pixels, row by row.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  const ConsoleFont& font_;
  std::vector<std::uint8_t> pixels_;
  std::array<int, kGraphicsColours> palette_ = kStandardPalette;
  int colour_ = kGraphicsColours - 1;
  std::vector<TextMark> texts_;
  std::vector<RectangleMark> rectangles_;
};

}  // namespace purlane
