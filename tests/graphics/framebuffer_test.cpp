/*
 * Draws on an in-memory screen of 640 x 480 pixels and sixteen colours and reads the result back
 * pixel by pixel. Drawn turns a screen into the set of its lit points, so a single comparison
 * catches missing and stray pixels alike. The drawing colour set by SetColour holds for later
 * lines, bars, rectangles and text, while PutPixel takes its own. Rectangles and texts are also
 * kept in lists, which Clear empties along with the pixels.
 */
#include "platform/graphics/framebuffer.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/font.h"

namespace purlane {
namespace {

using Points = std::set<std::pair<int, int>>;

// Every pixel that is not 0, as (x, y).
Points Drawn(const Framebuffer& screen) {
  // The set keeps neither colours nor the order of drawing; tests that care about the colour ask
  // GetPixel as well.
  Points points;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      if (screen.GetPixel(x, y) != 0) points.emplace(x, y);
    }
  }
  return points;
}

class FramebufferTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts from a black screen.
  Framebuffer screen{testing::Font()};
};

TEST_F(FramebufferTest, StartsBlackWithTheStandardPaletteAndTheHighestColour) {
  EXPECT_EQ(screen.Width(), 640);
  EXPECT_EQ(screen.Height(), 480);
  EXPECT_EQ(screen.MaxX(), 639);
  EXPECT_EQ(screen.MaxY(), 479);
  EXPECT_TRUE(Drawn(screen).empty());
  EXPECT_EQ(screen.Colour(), 15);
  EXPECT_EQ(screen.MaxColour(), 15);
  EXPECT_EQ(screen.BackgroundColour(), 0);
  // The PC's colours: brown is not dark yellow, the bright ones are a third lighter.
  const std::vector<std::pair<int, Rgb>> colours = {
      {0, {0, 0, 0}},           {1, {0, 0, 0xAA}},       {6, {0xAA, 0x55, 0}},
      {7, {0xAA, 0xAA, 0xAA}},  {8, {0x55, 0x55, 0x55}}, {10, {0x55, 0xFF, 0x55}},
      {14, {0xFF, 0xFF, 0x55}}, {15, {0xFF, 0xFF, 0xFF}}};
  for (const auto& [colour, rgb] : colours) EXPECT_EQ(screen.ColourRgb(colour), rgb) << colour;
}

TEST_F(FramebufferTest, PaletteEntriesTakeHardwareColours) {
  // Small letters add 0x55 and capitals 0xAA: in 001010 the set bits are b and G, which gives {0,
  // 0xAA, 0x55}.
  screen.SetPaletteEntry(10, 10);  // rgbRGB 001010: green 2/3 and blue 1/3
  EXPECT_EQ(screen.PaletteEntry(10), 10);
  EXPECT_EQ(screen.ColourRgb(10), (Rgb{0, 0xAA, 0x55}));
  screen.SetPaletteEntry(3, 63);
  EXPECT_EQ(screen.ColourRgb(3), (Rgb{0xFF, 0xFF, 0xFF}));
  screen.SetPaletteEntry(16, 1);  // no such entry: nothing changes
  for (int entry = 0; entry < 16; ++entry) {
    if (entry == 3 || entry == 10) continue;
    EXPECT_EQ(screen.PaletteEntry(entry), kStandardPalette[static_cast<std::size_t>(entry)]);
  }
}

TEST_F(FramebufferTest, PixelsOutsideTheScreenAreClippedAndReadAsZero) {
  screen.PutPixel(0, 0, 3);
  screen.PutPixel(639, 479, 12);
  screen.PutPixel(640, 0, 5);
  screen.PutPixel(-1, 10, 5);
  screen.PutPixel(10, 480, 5);
  screen.PutPixel(20, 20, 0x1F);  // the low four bits
  EXPECT_EQ(screen.GetPixel(0, 0), 3);
  EXPECT_EQ(screen.GetPixel(639, 479), 12);
  EXPECT_EQ(screen.GetPixel(20, 20), 15);
  EXPECT_EQ(screen.GetPixel(640, 0), 0);
  EXPECT_EQ(screen.GetPixel(-1, 10), 0);
  // The whole set is compared because a pixel past an edge could land elsewhere: in a buffer
  // stored row by row, (640, 0) without clipping would be (0, 1).
  EXPECT_EQ(Drawn(screen), (Points{{0, 0}, {639, 479}, {20, 20}}));
}

TEST_F(FramebufferTest, LinesRunThroughBothEndsInTheDrawingColour) {
  struct Case {
    int X1, Y1, X2, Y2;
    Points Expected;
  };
  const std::vector<Case> cases = {
      {5, 5, 5, 5, {{5, 5}}},
      {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {10, 10, 7, 13, {{10, 10}, {9, 11}, {8, 12}, {7, 13}}},
      // An arrowhead's barb: 3 across, 4 down.
      {100, 100, 97, 104, {{100, 100}, {99, 101}, {98, 102}, {98, 103}, {97, 104}}},
  };
  for (const Case& c : cases) {
    Framebuffer one(testing::Font());
    one.SetColour(9);
    one.Line(c.X1, c.Y1, c.X2, c.Y2);
    EXPECT_EQ(Drawn(one), c.Expected) << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2;
    for (const auto& [x, y] : c.Expected) EXPECT_EQ(one.GetPixel(x, y), 9);
    // Drawn the other way round: the same pixels.
    Framebuffer back(testing::Font());
    // The barb needs a fixed rule for ties. Two rows down its x is exactly 98.5, and it must
    // become 98 from either end; rounding along the direction of travel would give 99 one way.
    back.Line(c.X2, c.Y2, c.X1, c.Y1);
    EXPECT_EQ(Drawn(back), c.Expected);
  }
}

TEST_F(FramebufferTest, LinesFarOffTheScreenDrawOnlyWhatIsOnIt) {
  screen.Line(-100000, 240, 100000, 240);
  screen.Line(320, -5, 320, 100000);
  const Points drawn = Drawn(screen);
  // A full row and a full column share the pixel (320, 240), hence 640 + 480 - 1 = 1119.
  EXPECT_EQ(drawn.size(), 640u + 480u - 1u);
  EXPECT_TRUE(drawn.count({0, 240}) && drawn.count({639, 240}) && drawn.count({320, 479}));
}

TEST_F(FramebufferTest, RectangleIsItsOutlineAndBarFillsIt) {
  screen.SetColour(10);
  screen.Rectangle(100, 50, 165, 75);
  int outline = 0;
  // The scan reaches five pixels beyond the rectangle on every side, so spill outside the outline
  // shows too.
  for (int y = 45; y <= 80; ++y) {
    for (int x = 95; x <= 170; ++x) {
      const bool across = (y == 50 || y == 75) && x >= 100 && x <= 165;
      const bool down = (x == 100 || x == 165) && y >= 50 && y <= 75;
      const bool edge = across || down;
      EXPECT_EQ(screen.GetPixel(x, y), edge ? 10 : 0) << x << "," << y;
      outline += edge;
    }
  }
  // Both corners are included: 165 - 100 + 1 = 66 pixels across, and 75 - 50 - 1 = 24 rows between
  // the two edges, 180 in all.
  EXPECT_EQ(outline, 2 * 66 + 2 * 24);
  ASSERT_EQ(screen.Rectangles().size(), 1u);
  EXPECT_EQ(screen.Rectangles()[0].Right, 165);

  Framebuffer bar(testing::Font());
  bar.SetColour(4);
  bar.Bar(12, 8, 10, 6);  // corners in either order
  EXPECT_EQ(Drawn(bar).size(), 9u);
  EXPECT_EQ(bar.GetPixel(11, 7), 4);
  // Only columns 630 to 639 and rows 470 to 479 are on the screen, which adds 100 pixels.
  bar.Bar(630, 470, 700, 500);
  EXPECT_EQ(Drawn(bar).size(), 9u + 10u * 10u);
}

TEST_F(FramebufferTest, ImagesPutBackAsTheyWereInvertedOrByExclusiveOr) {
  // A 3 x 2 patch of colours 0, 1, 5 / 10, 15, 6 at (20, 30).
  const std::vector<int> patch = {0, 1, 5, 10, 15, 6};
  for (int i = 0; i < 6; ++i) screen.PutPixel(20 + i % 3, 30 + i / 3, patch[i]);
  const Image image = screen.GetImage(22, 31, 20, 30);  // corners in either order
  ASSERT_EQ(image.Width, 3);
  ASSERT_EQ(image.Height, 2);
  EXPECT_EQ(std::vector<int>(image.Pixels.begin(), image.Pixels.end()), patch);
  EXPECT_EQ(Framebuffer::ImageSize(20, 30, 22, 31), 4u + 6u);

  struct Case {
    PutMode Mode;
    int Under;  // what the screen holds where the image goes
    std::vector<int> Expected;
  };
  // Copy and Invert ignore what lies beneath; Invert turns colour c into 15 - c, so 6 becomes 9.
  // ExclusiveOr mixes the two: 5 over 9 is 0101 ^ 1001 = 1100, or 12. Over 0 it equals Copy.
  const std::vector<Case> cases = {
      {PutMode::Copy, 9, {0, 1, 5, 10, 15, 6}},
      {PutMode::Invert, 9, {15, 14, 10, 5, 0, 9}},
      {PutMode::ExclusiveOr, 9, {9, 8, 12, 3, 6, 15}},
      {PutMode::ExclusiveOr, 0, {0, 1, 5, 10, 15, 6}},
  };
  for (const Case& c : cases) {
    Framebuffer target(testing::Font());
    target.SetColour(c.Under);
    target.Bar(200, 100, 202, 101);
    target.PutImage(200, 100, image, c.Mode);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(target.GetPixel(200 + i % 3, 100 + i / 3), c.Expected[i])
          << static_cast<int>(c.Mode) << " pixel " << i;
    }
    EXPECT_EQ(target.GetPixel(203, 100), 0);
  }

  // An area read over itself by exclusive-or clears it.
  screen.PutImage(20, 30, screen.GetImage(20, 30, 22, 31), PutMode::ExclusiveOr);
  EXPECT_TRUE(Drawn(screen).empty());
}

TEST_F(FramebufferTest, ImagesReachingOffTheScreenReadZeroAndDrawOnlyTheirPartOnIt) {
  screen.PutPixel(639, 0, 7);
  const Image image = screen.GetImage(638, -1, 641, 0);
  // Row -1 reads as four zeros. Row 0 runs over x 638 to 641, and the 7 at x 639 is its second
  // value.
  EXPECT_EQ(std::vector<int>(image.Pixels.begin(), image.Pixels.end()),
            (std::vector<int>{0, 0, 0, 0, 0, 7, 0, 0}));
  Framebuffer target(testing::Font());
  // The image's first column falls at x -1 and is cut off, which puts the 7, second in its row, at
  // (0, 479).
  target.PutImage(-1, 478, image, PutMode::Invert);
  EXPECT_EQ(Drawn(target), (Points{{0, 478}, {1, 478}, {2, 478}, {0, 479}, {1, 479}, {2, 479}}));
  EXPECT_EQ(target.GetPixel(0, 479), 8);  // the 7, inverted
  EXPECT_EQ(target.GetPixel(1, 479), 15);
}

TEST_F(FramebufferTest, TextIsTheFontsGlyphsInTheDrawingColourAndIsRemembered) {
  screen.SetColour(14);
  screen.Text(108, 54, "return");
  EXPECT_EQ(screen.TextWidth("return"), 48);
  EXPECT_EQ(screen.TextHeight(), 8);
  const ConsoleFont& font = screen.Font();
  for (int i = 0; i < 6; ++i) {
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const bool set = font.PixelSet(static_cast<unsigned char>("return"[i]), column, row);
        EXPECT_EQ(screen.GetPixel(108 + 8 * i + column, 54 + row), set ? 14 : 0);
      }
    }
  }
  // Nothing outside the text's box.
  for (const auto& [x, y] : Drawn(screen)) {
    // Six glyphs of 8 x 8 end at 108 + 48 = 156 and 54 + 8 = 62, both exclusive.
    EXPECT_TRUE(x >= 108 && x < 156 && y >= 54 && y < 62) << x << "," << y;
  }
  ASSERT_EQ(screen.Texts().size(), 1u);
  EXPECT_EQ(screen.Texts()[0].Text, "return");
  EXPECT_EQ(screen.Texts()[0].X, 108);
  EXPECT_EQ(screen.Texts()[0].Colour, 14);

  screen.Text(636, 476, "Wide");  // clipped, not wrapped
  // The drawing colour outlives Clear: it is still 14 below.
  screen.Clear();
  EXPECT_TRUE(Drawn(screen).empty());
  EXPECT_TRUE(screen.Texts().empty());
  EXPECT_TRUE(screen.Rectangles().empty());
  EXPECT_EQ(screen.Colour(), 14);
}

}  // namespace
}  // namespace purlane
