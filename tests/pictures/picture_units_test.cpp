// Pictures in centimetres: the figures are the inch figures' lengths in cm,
// the squares and the scale are centimetres, and everything else is drawn
// where the inch picture draws it.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "pictures/picture.h"
#include "support/font.h"
#include "support/picture_for.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using Garment = testing::StandardGarment;

// A grown-up's and a child's garment, each body, and one without gauges.
constexpr Garment kGarments[] = {
    {"M40", BodyStyle::SetInSleeves, NeckStyle::VNeck, 7, 10},
    {"C 2", BodyStyle::DroppedShoulder, NeckStyle::CrewNeck, 7, 10},
    {"W18", BodyStyle::SetInSleeves, NeckStyle::PlacketNeck, 4, 5.5},
    {"M48", BodyStyle::DroppedShoulder, NeckStyle::UNeck, 0, 0},
};

constexpr Piece kPieces[] = {Piece::Back, Piece::Front, Piece::Sleeve};

Session NamedSession(const Garment& g) {
  Session s = testing::SessionOf(g);
  s.Garment.GarmentName = "Units";
  return s;
}

std::string What(const Garment& g, Piece piece) {
  return std::string(g.Size) + " " + PieceName(piece) + (g.Stitches > 0 ? "" : " (no gauges)");
}

TEST(PictureUnits, EachFigureIsItsInchFigureInCentimetres) {
  const std::regex inch(R"(^(\d+(\.\d\d?)?) in$)"), cm(R"(^(\d+(\.\d)?) cm$)");
  for (const Garment& g : kGarments) {
    const Session s = NamedSession(g);
    for (Piece piece : kPieces) {
      const Schematic inches = DrawingOf(piece, testing::PictureFor(s.Sizes, s.Garment));
      const Schematic centimetres =
          DrawingOf(piece, testing::PictureFor(s.Sizes, s.Garment), LengthUnit::Centimetre);
      EXPECT_EQ(centimetres.Unit, LengthUnit::Centimetre);
      ASSERT_EQ(inches.Dimensions.size(), centimetres.Dimensions.size()) << What(g, piece);
      for (std::size_t i = 0; i < inches.Dimensions.size(); ++i) {
        const Dimension& a = inches.Dimensions[i];
        const Dimension& b = centimetres.Dimensions[i];
        std::smatch m, n;
        ASSERT_TRUE(std::regex_match(a.Figure, m, inch)) << What(g, piece) << ": " << a.Figure;
        ASSERT_TRUE(std::regex_match(b.Figure, n, cm)) << What(g, piece) << ": " << b.Figure;
        // Half the last decimal of each, the inch figure's times 2.54.
        EXPECT_LE(std::abs(std::stod(n[1]) - std::stod(m[1]) * 2.54), 0.05 + 0.005 * 2.54 + 1e-9)
            << What(g, piece) << ": " << a.Figure << " is not " << b.Figure;
        EXPECT_EQ(a.Count, b.Count) << What(g, piece);
        EXPECT_EQ(a.From, b.From);
        EXPECT_EQ(a.To, b.To);
        EXPECT_EQ(a.Place, b.Place);
      }
    }
  }
}

// The pixels of one colour, from the top left corner of their extent, within
// the rows from `top` down.
std::set<std::pair<int, int>> InkOf(const Framebuffer& screen, int colour, int top = 0) {
  std::set<std::pair<int, int>> ink;
  int left = 640, high = 480;
  for (int y = top; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (screen.GetPixel(x, y) == colour) {
        ink.insert({x, y});
        left = std::min(left, x);
        high = std::min(high, y);
      }
  std::set<std::pair<int, int>> moved;
  for (const auto& [x, y] : ink) moved.insert({x - left, y - high});
  return moved;
}

std::set<std::pair<int, int>> InkOfText(const std::string& text) {
  Framebuffer screen(testing::Font());
  screen.Clear();
  screen.SetColour(PictureColour::Legend);
  screen.Text(0, 0, text);
  return InkOf(screen, PictureColour::Legend);
}

TEST(PictureUnits, CentimetresMoveNothingButTheirFiguresAndSquares) {
  for (const Garment& g : kGarments) {
    if (g.Stitches == 0) continue;  // its note shares the legend's colour
    const Session s = NamedSession(g);
    for (Piece piece : kPieces) {
      Framebuffer inchScreen(testing::Font()), cmScreen(testing::Font());
      const PictureLayout a = DrawPiece(inchScreen, piece, testing::PictureFor(s.Sizes, s.Garment));
      const PictureLayout b = DrawPiece(cmScreen, piece, testing::PictureFor(s.Sizes, s.Garment),
                                        LengthUnit::Centimetre);
      const std::string what = What(g, piece);
      EXPECT_EQ(a.Scale, b.Scale) << what;
      EXPECT_EQ(a.CentreX, b.CentreX) << what;
      EXPECT_EQ(a.HemY, b.HemY) << what;
      EXPECT_EQ(a.Piece.Left, b.Piece.Left) << what;
      EXPECT_EQ(a.Piece.Top, b.Piece.Top) << what;
      for (int colour : {PictureColour::Outline, PictureColour::Dimension, PictureColour::Detail})
        EXPECT_EQ(InkOf(inchScreen, colour), InkOf(cmScreen, colour)) << what << ", " << colour;
      // Squares of 2 cm at these scales, and the scale per centimetre.
      EXPECT_NEAR(b.GridInches * 2.54, 2, 1e-9) << what;
      char perCm[32];
      std::snprintf(perCm, sizeof perCm, "%.2f", b.Scale / 2.54);
      std::string scale = perCm;
      while (scale.back() == '0') scale.pop_back();
      if (scale.back() == '.') scale.pop_back();
      EXPECT_EQ(InkOf(cmScreen, PictureColour::Legend, kBoxY),
                InkOfText("1 square = 2 cm    scale: " + scale + " px = 1 cm"))
          << what << ": " << scale;
    }
  }
}

// A piece too small for 2 cm squares to show is gridded in 5 or 10 cm; a large one
// keeps them.
TEST(PictureUnits, SquaresGrowWhenTwoCentimetresWouldBeAGreyWash) {
  Session s = NamedSession(kGarments[0]);
  s.Sizes.BodyToUnderarm = 400;  // a piece that only fits at under 4 px to 2 cm
  Framebuffer screen(testing::Font());
  const PictureLayout layout = DrawPiece(
      screen, Piece::Back, testing::PictureFor(s.Sizes, s.Garment), LengthUnit::Centimetre);
  const double side = layout.GridInches * 2.54;
  EXPECT_GE(layout.GridInches * layout.Scale, 4);
  EXPECT_GT(side, 2.5);
  EXPECT_NEAR(side, std::round(side), 1e-9);
}

}  // namespace
}  // namespace purlane
