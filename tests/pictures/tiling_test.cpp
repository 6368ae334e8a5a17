// A PDF at true size is tiled on the sheets its drawing needs: each holds part
// of the piece, and what is printed to find one's way (which sheet it is, how
// to trim it, the 10 cm square) stays inside the corner crosses it is trimmed
// on, the square where nothing of the drawing is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "pictures/full_scale.h"
#include "support/picture_for.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using testing::StandardSession;

bool Inside(const Area& inner, const Area& outer) {
  return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
         inner.Bottom <= outer.Bottom;
}

bool Contains(const Area& a, double x, double y) {
  return x >= a.Left && x <= a.Right && y >= a.Top && y <= a.Bottom;
}

// Whether a point is inside the closed outline (ray casting).
bool InPiece(const std::vector<SheetPoint>& outline, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const SheetPoint& a = outline[i];
    const SheetPoint& b = outline[j];
    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

// Whether any of the piece, its outline or what it encloses, is on the area.
bool HoldsPartOfThePiece(const std::vector<SheetPoint>& outline, const Area& area) {
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const SheetPoint& a = outline[i];
    const SheetPoint& b = outline[(i + 1) % outline.size()];
    const int steps = 1 + static_cast<int>(std::hypot(b.X - a.X, b.Y - a.Y) / 0.5);
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      if (Contains(area, a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y))) return true;
    }
  }
  return InPiece(outline, (area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
}

TEST(Tiling, EverySheetHoldsPartOfThePieceAndItsLabelsStayInsideTheCrosses) {
  struct Style {
    BodyStyle Body;
    NeckStyle Neck;
    purlane::Piece Piece;
  };
  const Style styles[] = {
      {BodyStyle::SetInSleeves, NeckStyle::CrewNeck, Piece::Back},
      {BodyStyle::SetInSleeves, NeckStyle::VNeck, Piece::Front},
      {BodyStyle::DroppedShoulder, NeckStyle::PlacketNeck, Piece::Front},
      {BodyStyle::SetInSleeves, NeckStyle::CrewNeck, Piece::Sleeve},
      {BodyStyle::DroppedShoulder, NeckStyle::CrewNeck, Piece::Sleeve},
  };
  for (const SizeTable& size : kSizeTables) {
    for (const Style& style : styles) {
      const Session session = StandardSession(size, style.Body, style.Neck, 7, 10);
      for (int reduction : {1, 2}) {
        for (Paper paper : {Paper::A4, Paper::Letter}) {
          SCOPED_TRACE(std::string(size.Code) + " " + PieceName(style.Piece) +
                       " 1:" + std::to_string(reduction) + " " + PaperName(paper));
          const OutcomeOf<VectorDrawing> drawn =
              DrawTrueSize(style.Piece, testing::PictureFor(session.Sizes, session.Garment),
                           {.Format = VectorFormat::Pdf, .Reduction = reduction, .Paper = paper});
          ASSERT_TRUE(drawn.Ok()) << drawn.Message();
          const VectorDrawing& d = drawn.Value();
          ASSERT_EQ(d.Sheets, static_cast<int>(d.Tiles.size()));
          int squares = 0;
          for (const Tile& tile : d.Tiles) {
            SCOPED_TRACE("row " + std::to_string(tile.Row) + ", column " +
                         std::to_string(tile.Column));
            EXPECT_TRUE(HoldsPartOfThePiece(d.Outline, tile.Shows));
            EXPECT_EQ(tile.Labels.size(), d.Sheets > 1 ? 2u : 1u);
            for (const Area& label : tile.Labels) EXPECT_TRUE(Inside(label, tile.Part));
            if (tile.Labels.size() == 2) {
              const Area& a = tile.Labels[0];
              const Area& b = tile.Labels[1];
              EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom &&
                           b.Top < a.Bottom)
                  << "the sheet's two lines overlap";
            }
            if (tile.Square) {
              ++squares;
              EXPECT_TRUE(Inside(*tile.Square, tile.Part));
              EXPECT_NEAR(tile.Square->Right - tile.Square->Left, kCalibrationSide, 1e-9);
            }
          }
          EXPECT_GE(squares, 1);
        }
      }
    }
  }
}

}  // namespace
}  // namespace purlane
