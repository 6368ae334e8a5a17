/*
 * Draws into a row-by-row array with one colour number per byte; the numbers become RGB on
 * request, through a palette that can change without touching the pixels. Lines, outlines and text
 * end in PutPixel, which drops what falls outside the screen, while bars and images clip for
 * themselves and write the array directly. Outlines and text also leave marks in lists that grow
 * until Clear empties them.
 */
#include "platform/graphics/framebuffer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace purlane {
namespace {

bool OnScreen(int x, int y) {
  return x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight;
}

// Meant for points OnScreen accepts: (2, 1) gives 642, but (640, 0) would land on the start of the
// next row.
std::size_t At(int x, int y) { return static_cast<std::size_t>(y * kGraphicsWidth + x); }

}  // namespace

Rgb HardwareColourRgb(int hardwareColour) {
  // Each primary has a 2/3 bit (bits 0..2: blue, green, red) and a 1/3 bit
  // (bits 3..5, in the same order).
  const auto level = [hardwareColour](int primary) {
    const int high = (hardwareColour >> primary) & 1;
    const int low = (hardwareColour >> (primary + 3)) & 1;
    // Both bits together give 0xFF. Value 20 has bits 2 and 4 set, so red is 0xAA, green 0x55 and
    // blue 0: brown.
    return static_cast<std::uint8_t>(high * 0xAA + low * 0x55);
  };
  return Rgb{level(2), level(1), level(0)};
}

// The font is held by reference, so it must outlive this object.
Framebuffer::Framebuffer(const ConsoleFont& font)
    : font_(font), pixels_(static_cast<std::size_t>(kGraphicsWidth * kGraphicsHeight), 0) {}

void Framebuffer::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(BackgroundColour()));
  texts_.clear();
  rectangles_.clear();
}

void Framebuffer::SetColour(int colour) { colour_ = colour & (kGraphicsColours - 1); }

void Framebuffer::SetPaletteEntry(int entry, int hardwareColour) {
  // A bad entry is ignored here, whereas PaletteEntry wraps it to the low four bits.
  if (entry < 0 || entry >= kGraphicsColours) return;
  palette_[static_cast<std::size_t>(entry)] = hardwareColour & 63;
}

int Framebuffer::PaletteEntry(int entry) const {
  return palette_[static_cast<std::size_t>(entry & (kGraphicsColours - 1))];
}

Rgb Framebuffer::ColourRgb(int colour) const { return HardwareColourRgb(PaletteEntry(colour)); }

void Framebuffer::PutPixel(int x, int y, int colour) {
  if (OnScreen(x, y)) pixels_[At(x, y)] = static_cast<std::uint8_t>(colour & 15);
}

int Framebuffer::GetPixel(int x, int y) const { return OnScreen(x, y) ? pixels_[At(x, y)] : 0; }

void Framebuffer::Line(int x1, int y1, int x2, int y2) {
  // Coordinates are 16-bit, as on the PC; a wilder figure cannot make the
  // walk below endless.
  const auto sixteen = [](int& value) { value = std::clamp(value, -32768, 32767); };
  sixteen(x1), sixteen(y1), sixteen(x2), sixteen(y2);
  // Bresenham's, the same pixels whichever end it starts from.
  if (std::make_pair(y1, x1) > std::make_pair(y2, x2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long dx = std::labs(static_cast<long>(x2) - x1);
  // Kept negative, so that error can hold the balance of both axes in one sum.
  const long dy = -std::labs(static_cast<long>(y2) - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  // From (0, 0) to (2, 1), dx is 2, dy is -1 and error starts at 1; the walk sets (0, 0), (1, 1)
  // and (2, 1).
  long error = dx + dy;
  long x = x1, y = y1;
  for (;;) {
    PutPixel(static_cast<int>(x), static_cast<int>(y), colour_);
    if (x == x2 && y == y2) return;
    // Taken once, before either step changes error: both tests must judge the same value, and when
    // both pass the move is diagonal.
    const long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

void Framebuffer::Rectangle(int left, int top, int right, int bottom) {
  Line(left, top, right, top);
  Line(right, top, right, bottom);
  Line(right, bottom, left, bottom);
  Line(left, bottom, left, top);
  // The mark keeps the corners sorted but not clipped, so it can reach beyond the screen.
  rectangles_.push_back(RectangleMark{std::min(left, right), std::min(top, bottom),
                                      std::max(left, right), std::max(top, bottom), colour_});
}

void Framebuffer::Bar(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // A bar wholly off the screen ends up with its start past its end, such as left 700 and right
  // 639, and the loops draw nothing.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, MaxX());
  bottom = std::min(bottom, MaxY());
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) pixels_[At(x, y)] = static_cast<std::uint8_t>(colour_);
  }
}

Image Framebuffer::GetImage(int left, int top, int right, int bottom) const {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Image image;
  image.Width = right - left + 1;
  image.Height = bottom - top + 1;
  image.Pixels.reserve(static_cast<std::size_t>(image.Width) * image.Height);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // GetPixel fills in for places off the screen, so the image always has its full Width times
      // Height pixels.
      image.Pixels.push_back(static_cast<std::uint8_t>(GetPixel(x, y)));
    }
  }
  return image;
}

void Framebuffer::PutImage(int left, int top, const Image& image, PutMode mode) {
  // Negative sizes are refused first, since the cast below would turn them into huge ones.
  if (image.Width < 0 || image.Height < 0 ||
      image.Pixels.size() < static_cast<std::size_t>(image.Width) * image.Height) {
    return;  // not an image GetImage made
  }
  for (int row = 0; row < image.Height; ++row) {
    for (int column = 0; column < image.Width; ++column) {
      const int x = left + column;
      const int y = top + row;
      // Skipping single pixels keeps the visible part of a partly hidden image in its right place.
      if (!OnScreen(x, y)) continue;
      const std::uint8_t value =
          image.Pixels[static_cast<std::size_t>(row) * image.Width + column] & 15;
      std::uint8_t& pixel = pixels_[At(x, y)];
      switch (mode) {
        case PutMode::Copy: pixel = value; break;
        case PutMode::Invert: pixel = static_cast<std::uint8_t>(~value & 15); break;
        // Putting the same image twice in this mode restores what was there before.
        case PutMode::ExclusiveOr: pixel = static_cast<std::uint8_t>(pixel ^ value); break;
      }
    }
  }
}

std::size_t Framebuffer::ImageSize(int left, int top, int right, int bottom) {
  const std::size_t width = static_cast<std::size_t>(std::abs(right - left)) + 1;
  const std::size_t height = static_cast<std::size_t>(std::abs(bottom - top)) + 1;
  return 4 + width * height;
}

void Framebuffer::Text(int x, int y, std::string_view cp437) {
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto code = static_cast<unsigned char>(cp437[i]);
    // Each byte moves one glyph width to the right, with no wrapping and no special meaning for a
    // newline. While no font is loaded the width is 0 and nothing is drawn, yet the mark below is
    // still added.
    const int left = x + static_cast<int>(i) * font_.Width();
    for (int row = 0; row < font_.Height(); ++row) {
      for (int column = 0; column < font_.Width(); ++column) {
        if (font_.PixelSet(code, column, row)) PutPixel(left + column, y + row, colour_);
      }
    }
  }
  texts_.push_back(TextMark{x, y, std::string(cp437), colour_});
}

int Framebuffer::TextWidth(std::string_view cp437) const {
  return static_cast<int>(cp437.size()) * font_.Width();
}

int Framebuffer::TextHeight() const { return font_.Height(); }

}  // namespace purlane
