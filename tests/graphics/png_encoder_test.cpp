/*
 * Encodes a screen as PNG and decodes the bytes again with libpng, so the encoder is judged by
 * what a reader sees. One test compares every pixel for both ways of choosing colours; the other
 * compares whole byte strings, since equal screens must give equal files, and hands WritePng a
 * stream that fails.
 */
#include "platform/graphics/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/font.h"

namespace purlane {
namespace {

struct Decoded {
  int Width = 0, Height = 0;
  std::vector<Rgb> Pixels;
  bool HasTime = false;
};

// Reads a PNG back through libpng, as any picture viewer would, to RGB.
Decoded Decode(const std::string& bytes) {
  png_image image{};
  // libpng refuses the image unless the version is filled in first.
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  // On failure the result keeps its zero size, which the width check in the pixel test turns into
  // a failure.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  // PNG_IMAGE_SIZE depends on the format, so this comes before the buffer is made; asking for RGB
  // also has libpng resolve the palette.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return out;
  out.Width = static_cast<int>(image.width);
  out.Height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.Pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
  out.HasTime = bytes.find("tIME") != std::string::npos;
  return out;
}

// Every pixel comes back in its colour: the palette's in force, or the
// colours given for the file, which leave the screen as it is.
TEST(PngEncoderTest, EveryPixelComesBackInThePalettesColoursOrInTheColoursGiven) {
  Framebuffer screen(testing::Font());
  for (int colour = 0; colour < 16; ++colour) {
    // Sixteen bars of 40 columns fill the 640, so each colour occurs in the picture.
    screen.SetColour(colour);
    screen.Bar(colour * 40, 0, colour * 40 + 39, 479);
  }
  screen.SetColour(15);
  screen.Line(0, 0, 639, 479);
  screen.Text(9, 301, "Back");
  screen.SetPaletteEntry(10, 10);  // the colour of the box, as the picture shows it
  PngColours given{};
  for (std::size_t colour = 0; colour < given.size(); ++colour)
    given[colour] =
        Rgb{static_cast<std::uint8_t>(255 - colour * 16), 0x12, static_cast<std::uint8_t>(colour)};
  const std::vector<std::uint8_t> before = screen.Pixels();

  for (bool asShown : {true, false}) {
    const Decoded decoded =
        Decode(asShown ? EncodePng(screen).Value() : EncodePng(screen, given).Value());
    ASSERT_EQ(decoded.Width, 640);
    ASSERT_EQ(decoded.Height, 480);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int colour = screen.GetPixel(x, y);
        // ASSERT stops at the first wrong pixel instead of reporting up to 307200 of them.
        ASSERT_EQ(decoded.Pixels[static_cast<std::size_t>(y * 640 + x)],
                  asShown ? screen.ColourRgb(colour) : given[static_cast<std::size_t>(colour)])
            << x << "," << y << (asShown ? " as shown" : " in the colours given");
      }
    }
  }
  EXPECT_EQ(screen.ColourRgb(10), (Rgb{0, 0xAA, 0x55}));
  EXPECT_TRUE(screen.Pixels() == before);
}

TEST(PngEncoderTest, TheSameScreenGivesTheSameBytesAndAFailingStreamIsAFailure) {
  Framebuffer screen(testing::Font());
  screen.Rectangle(100, 50, 165, 75);
  const std::string first = EncodePng(screen).Value();
  EXPECT_EQ(first.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // A stored time would make two encodings of one screen differ.
  EXPECT_FALSE(Decode(first).HasTime);
  EXPECT_EQ(EncodePng(screen).Value(), first);

  std::ostringstream out;
  ASSERT_TRUE(WritePng(screen, out).Ok());
  EXPECT_EQ(out.str(), first);

  std::ostringstream broken;
  // With badbit set beforehand, every write to the stream fails.
  broken.setstate(std::ios::badbit);
  const Outcome written = WritePng(screen, broken);
  EXPECT_FALSE(written.Ok());
  EXPECT_FALSE(written.Message().empty());
}

}  // namespace
}  // namespace purlane
