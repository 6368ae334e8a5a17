// Pictures read back from the framebuffer, over garments of every kind: the
// piece fits, it is drawn to the scale it says, its halves mirror each other,
// the figures stand clear of each other and of the box.

#include "pictures/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "pattern/knitting.h"
#include "pictures/drawing_services.h"
#include "support/font.h"
#include "support/picture_for.h"
#include "support/sessions.h"

namespace purlane {
namespace {

struct Garment {
  std::string name;
  GarmentInfo info;
  Measurements sizes;
};

Garment Standard(const char* name, std::string_view code, BodyStyle body, NeckStyle neck) {
  const Session s = testing::StandardSession(testing::SizeTableOf(code), body, neck, 7, 10);
  Garment g{name, s.Garment, s.Sizes};
  g.info.GarmentName = "Test";
  return g;
}

// A size no table has: a broad, long garment in a fine yarn.
Garment ExtremeCustom() {
  Garment g = Standard("custom 60 inch chest", "M48", BodyStyle::SetInSleeves, NeckStyle::VNeck);
  g.info.SizeCode = kCustomSizeCode;
  g.sizes.Chest = 60;
  g.sizes.ChestEase = 4;
  g.sizes.BodyToUnderarm = 26;
  g.sizes.ArmholeDepth = 12;
  g.sizes.ShoulderWidth = 7;
  g.sizes.SleeveUnderarmCircumference = 24;
  g.sizes.SleeveToUnderarm = 22;
  g.info.StitchGauge = 9.5;
  g.info.RowGauge = 13;
  return g;
}

std::vector<Garment> Garments() {
  return {
      Standard("M40 set-in crew", "M40", BodyStyle::SetInSleeves, NeckStyle::CrewNeck),
      Standard("W12 set-in U", "W12", BodyStyle::SetInSleeves, NeckStyle::UNeck),
      Standard("W8 set-in V", "W 8", BodyStyle::SetInSleeves, NeckStyle::VNeck),
      Standard("M34 set-in placket", "M34", BodyStyle::SetInSleeves, NeckStyle::PlacketNeck),
      Standard("C2 dropped crew", "C 2", BodyStyle::DroppedShoulder, NeckStyle::CrewNeck),
      Standard("C10 set-in V", "C10", BodyStyle::SetInSleeves, NeckStyle::VNeck),
      Standard("M48 dropped placket", "M48", BodyStyle::DroppedShoulder, NeckStyle::PlacketNeck),
      Standard("M48 set-in U", "M48", BodyStyle::SetInSleeves, NeckStyle::UNeck),
      ExtremeCustom(),
  };
}

constexpr Piece kPieces[] = {Piece::Back, Piece::Front, Piece::Sleeve};

struct Extent {
  int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;
};

Extent ExtentOf(const Framebuffer& screen, int colour) {
  Extent e;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (screen.GetPixel(x, y) == colour) {
        e.Left = std::min(e.Left, x), e.Right = std::max(e.Right, x);
        e.Top = std::min(e.Top, y), e.Bottom = std::max(e.Bottom, y);
      }
  return e;
}

// The highest outline pixel in a column, or -1.
int TopOfColumn(const Framebuffer& screen, int x) {
  for (int y = 0; y < 480; ++y)
    if (screen.GetPixel(x, y) == PictureColour::Outline) return y;
  return -1;
}

std::string What(const Garment& g, Piece piece) { return g.name + ", " + PieceName(piece); }

// Each piece of each garment of the table drawn, with its shape in inches.
template <typename Check>
void ForEachPicture(Check check) {
  for (const Garment& g : Garments()) {
    for (Piece piece : kPieces) {
      Framebuffer screen(testing::Font());
      const PictureLayout layout = DrawPiece(screen, piece, testing::PictureFor(g.sizes, g.info));
      check(g, piece, screen, layout, DrawingOf(piece, testing::PictureFor(g.sizes, g.info)));
    }
  }
}

TEST(Pictures, EachPieceFitsItsAreaAndLeavesTheBoxFree) {
  for (const Garment& g : Garments()) {
    for (Piece piece : kPieces) {
      Framebuffer screen(testing::Font());
      const PictureLayout layout = DrawPiece(screen, piece, testing::PictureFor(g.sizes, g.info));
      const std::string what = What(g, piece);
      const int th = screen.TextHeight();
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          if (screen.GetPixel(x, y) == 0) continue;
          const bool inArea = x >= layout.Area.Left && x <= layout.Area.Right &&
                              y >= layout.Area.Top && y <= layout.Area.Bottom;
          const bool titleRow = y < layout.Area.Top && y < th + 8;
          const bool legend = y > layout.Area.Bottom && x > layout.Box.Right;
          ASSERT_TRUE(inArea || titleRow || legend) << what << ": pixel at " << x << "," << y;
        }
      EXPECT_TRUE(layout.Piece.Inside(layout.Area)) << what;
      EXPECT_FALSE(layout.Box.Overlaps(layout.Area)) << what;
      EXPECT_GT(layout.Scale, 0) << what;
    }
  }
}

TEST(Pictures, OnePieceScaleForTheThreeWrittenOnThePicture) {
  for (const Garment& g : Garments()) {
    std::vector<double> scales;
    for (Piece piece : kPieces) {
      Framebuffer screen(testing::Font());
      const PictureLayout layout = DrawPiece(screen, piece, testing::PictureFor(g.sizes, g.info));
      scales.push_back(layout.Scale);
      bool written = false;
      for (const TextMark& t : screen.Texts())
        written = written || t.Text.find("scale: " + std::to_string(std::lround(layout.Scale)) +
                                         " px = 1 in") != std::string::npos;
      EXPECT_TRUE(written) << What(g, piece);
      EXPECT_EQ(screen.Texts().front().Text, PictureTitle(piece, g.info));
    }
    EXPECT_EQ(scales[0], scales[1]) << g.name;
    EXPECT_EQ(scales[0], scales[2]) << g.name;
  }
}

TEST(Pictures, WidthAndHeightsInPixelsAreTheFiguresTimesTheScale) {
  ForEachPicture([](const Garment& g, Piece piece, const Framebuffer& screen,
                    const PictureLayout& layout, const Schematic& s) {
    const std::string what = What(g, piece);
    const Extent outline = ExtentOf(screen, PictureColour::Outline);
    EXPECT_NEAR(outline.Right - outline.Left, 2 * s.HalfWidth * layout.Scale, 1) << what;
    EXPECT_NEAR(outline.Bottom - outline.Top, s.Height * layout.Scale, 1) << what;
    EXPECT_EQ(outline.Bottom, layout.HemY) << what;
    // The top of the ribbing.
    const Extent rib = ExtentOf(screen, PictureColour::Detail);
    ASSERT_EQ(rib.Top, rib.Bottom) << what;
    EXPECT_NEAR(layout.HemY - rib.Top, s.Details[0][0].Y * layout.Scale, 1) << what;
    // Every dimension line as long as its figure says.
    for (const Dimension& d : s.Dimensions) {
      const double inches = std::stod(d.Figure);
      EXPECT_NEAR(inches, d.To - d.From, 0.0051) << what << " " << d.Figure;
    }
    // The body's side is straight from the hem to the underarm (to the
    // shoulder for a dropped one), as knitted.
    const GarmentShape garment = testing::PictureFor(g.sizes, g.info).Shape;
    const PieceShape& shape = garment.Of(piece);
    if (piece != Piece::Sleeve) {
      int straight = 0;
      for (int y = layout.HemY;
           y >= 0 && screen.GetPixel(outline.Right, y) == PictureColour::Outline; --y)
        ++straight;
      const bool droppedShoulder = g.info.BodyStyle == BodyStyle::DroppedShoulder;
      const double side = droppedShoulder ? shape.Armhole.To : shape.ToUnderarm.To;
      EXPECT_NEAR(straight - 1, side * layout.Scale, 1) << what;
    } else if (s.Counted) {
      // The sleeve's side is straight from where its increases end, as its
      // instructions knit it ("K straight to RC188"), up to the underarm.
      const PatternFigures f = CalculatePattern(g.info, g.sizes);
      const int increased =
          std::max(StepEnd(f.Sleeve.Increases.First), StepEnd(f.Sleeve.Increases.Second));
      const double straight = (f.Sleeve.UnderarmRow - increased) / g.info.RowGauge;
      const int underarm =
          layout.HemY - static_cast<int>(std::lround(shape.ToUnderarm.To * layout.Scale));
      int run = 0;
      for (int y = underarm + 1; screen.GetPixel(outline.Right, y) == PictureColour::Outline; ++y)
        ++run;
      // The steep increase line's first pixels stay in the side's column.
      const double rowsPerColumn = (shape.ToUnderarm.Length() - straight) /
                                   ((shape.UpperArm.Length() - shape.Width.Length()) / 2);
      EXPECT_GE(run, straight * layout.Scale - 1) << what;
      EXPECT_LE(run, straight * layout.Scale + rowsPerColumn + 1) << what;
    }
  });
}

TEST(Pictures, BackAndFrontOutlinesMirrorAboutTheCentre) {
  for (const Garment& g : Garments()) {
    for (Piece piece : kPieces) {
      Framebuffer screen(testing::Font());
      const PictureLayout layout = DrawPiece(screen, piece, testing::PictureFor(g.sizes, g.info));
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
          if (screen.GetPixel(x, y) == PictureColour::Outline) {
            ASSERT_EQ(screen.GetPixel(2 * layout.CentreX - x, y), PictureColour::Outline)
                << What(g, piece) << " at " << x << "," << y;
          }
    }
  }
}

TEST(Pictures, FiguresStandApartFromEachOtherAndClearOfTheBox) {
  for (const Garment& g : Garments()) {
    for (Piece piece : kPieces) {
      Framebuffer screen(testing::Font());
      const PictureLayout layout = DrawPiece(screen, piece, testing::PictureFor(g.sizes, g.info));
      const std::string what = What(g, piece);
      ASSERT_FALSE(layout.Labels.empty()) << what;
      for (std::size_t i = 0; i < layout.Labels.size(); ++i) {
        EXPECT_FALSE(layout.Labels[i].Overlaps(layout.Box)) << what << " label " << i;
        EXPECT_TRUE(layout.Labels[i].Inside(layout.Area)) << what << " label " << i;
        // Two blanks apart side by side, six pixels one above the other.
        const PixelRect& l = layout.Labels[i];
        const PixelRect around{l.Left - screen.TextWidth("  "), l.Top - 6,
                               l.Right + screen.TextWidth("  "), l.Bottom + 6};
        for (std::size_t j = i + 1; j < layout.Labels.size(); ++j)
          EXPECT_FALSE(around.Overlaps(layout.Labels[j]))
              << what << " labels " << i << " and " << j;
      }
    }
  }
}

// Each figure stands beside its own line, not at the tick where it meets the
// next one (the placket's two depths, the cap and the sleeve), so that a
// knitter can tell which line it measures.
TEST(Pictures, EachFigureStandsBesideItsOwnLine) {
  ForEachPicture([](const Garment& g, Piece piece, const Framebuffer&, const PictureLayout& layout,
                    const Schematic& s) {
    std::size_t label = 0;
    for (const Dimension& d : s.Dimensions) {
      if (!(d.To - d.From > 0)) continue;
      ASSERT_LT(label, layout.Labels.size()) << What(g, piece);
      const PixelRect& r = layout.Labels[label++];
      const bool vertical = d.Place == DimensionPlace::Left || d.Place == DimensionPlace::Right;
      // In pixels along the line: its two ends, and the figures' middle
      // at least a tick's length (4) inside them.
      const double from = d.From * layout.Scale, to = d.To * layout.Scale;
      const double middle = vertical ? layout.HemY - (r.Top + r.Bottom) / 2.0
                                     : (r.Left + r.Right) / 2.0 - layout.CentreX;
      const double end = std::min(4.0, (to - from) / 2) - 1;
      EXPECT_GE(middle, from + end) << What(g, piece) << " " << d.Figure;
      EXPECT_LE(middle, to - end) << What(g, piece) << " " << d.Figure;
    }
  });
}

// Crew, U and V fronts of one garment differ, and only where the neck is.
TEST(Pictures, NecksDifferWhereTheNeckIs) {
  std::vector<Framebuffer> fronts;
  std::vector<PictureLayout> layouts;
  for (NeckStyle neck : {NeckStyle::CrewNeck, NeckStyle::UNeck, NeckStyle::VNeck}) {
    Garment g = Standard("M40", "M40", BodyStyle::SetInSleeves, neck);
    fronts.emplace_back(testing::Font());
    layouts.push_back(DrawPiece(fronts.back(), Piece::Front, testing::PictureFor(g.sizes, g.info)));
  }
  const Garment m40 = Standard("M40", "M40", BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  const PictureLayout& l = layouts[0];
  const int neckHalf = static_cast<int>(std::ceil(m40.sizes.BackNeckWidth / 2 * l.Scale)) + 1;
  const int centre = l.CentreX;
  for (std::size_t a = 0; a < fronts.size(); ++a)
    for (std::size_t b = a + 1; b < fronts.size(); ++b) {
      int differences = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          const bool inA = fronts[a].GetPixel(x, y) == PictureColour::Outline;
          const bool inB = fronts[b].GetPixel(x, y) == PictureColour::Outline;
          if (inA == inB) continue;
          ++differences;
          EXPECT_LE(std::abs(x - centre), neckHalf) << a << " vs " << b << " at " << x << "," << y;
          EXPECT_LT(y, l.HemY - (m40.sizes.BodyToUnderarm) * l.Scale)
              << a << " vs " << b << " at " << x << "," << y;
        }
      EXPECT_GT(differences, 10) << a << " vs " << b;
    }
  // The U and the V go deeper than the crew.
  EXPECT_GT(TopOfColumn(fronts[1], centre), TopOfColumn(fronts[0], centre) + 20);
  EXPECT_NEAR(TopOfColumn(fronts[2], centre), TopOfColumn(fronts[1], centre), 1);
}

// The opening of a front's neck at a height: the pixels between the outline's
// two nearest points left and right of the centre, or 0.
int NeckOpening(const Framebuffer& screen, int centre, int y) {
  int right = centre, left = centre;
  while (right < 640 && screen.GetPixel(right, y) != PictureColour::Outline) ++right;
  while (left >= 0 && screen.GetPixel(left, y) != PictureColour::Outline) --left;
  return right < 640 && left >= 0 ? right - left : 0;
}

// The decreases of a U (1s-6r-10x for Men's 40) and of a V are spread over
// most of the neck's depth: its sides widen all the way up to the row where
// the decreases end, as the instructions knit it, and go straight above it.
TEST(Pictures, TheUAndTheVWidenUntilTheirDecreasesEnd) {
  for (NeckStyle neck : {NeckStyle::UNeck, NeckStyle::VNeck}) {
    const Garment g = Standard("M40", "M40", BodyStyle::SetInSleeves, neck);
    Framebuffer screen(testing::Font());
    const PictureLayout layout =
        DrawPiece(screen, Piece::Front, testing::PictureFor(g.sizes, g.info));
    const PatternFigures f = CalculatePattern(g.info, g.sizes);
    const double rib =
        DrawingOf(Piece::Front, testing::PictureFor(g.sizes, g.info)).Details[0][0].Y;
    const int bottom = TopOfColumn(screen, layout.CentreX);
    const int widest =
        layout.HemY -
        static_cast<int>(std::lround(
            (rib + StepEnd(f.FrontNeck.Decreases.Second) / g.info.RowGauge) * layout.Scale));
    ASSERT_GT(bottom - widest, 40) << static_cast<int>(neck);
    int last = 0;
    for (int k = 1; k <= 4; ++k) {
      const int opening = NeckOpening(screen, layout.CentreX, bottom - (bottom - widest) * k / 5);
      // Two pixels a fifth at least: the two sides' pixels each move a
      // whole one.
      EXPECT_GT(opening, last + 2)
          << static_cast<int>(neck) << ": a fifth " << k << " of the way up";
      last = opening;
    }
    EXPECT_NEAR(NeckOpening(screen, layout.CentreX, widest + 1),
                NeckOpening(screen, layout.CentreX, widest - 3), 1)
        << static_cast<int>(neck);
  }
}

// The back neck is as deep as the rows its short rows take in the
// instructions ("shortrow 6 stitches in 2 rows"), at every gauge, for a child
// as for the largest men's size.
TEST(Pictures, TheBackNeckIsAsDeepAsItsShortRows) {
  struct Case {
    const char* code;
    Real stitchGauge, rowGauge;
  };
  for (const Case& c :
       {Case{"C 2", 7, 10}, Case{"C 2", 5, 7.5}, Case{"W 8", 7, 10}, Case{"W 8", 5, 7.5},
        Case{"M40", 7, 10}, Case{"M40", 5, 7.5}, Case{"M48", 7, 10}, Case{"M48", 5, 7.5}}) {
    Garment g = Standard(c.code, c.code, BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
    g.info.StitchGauge = c.stitchGauge;
    g.info.RowGauge = c.rowGauge;
    Framebuffer screen(testing::Font());
    const PictureLayout layout =
        DrawPiece(screen, Piece::Back, testing::PictureFor(g.sizes, g.info));
    const PatternFigures f = CalculatePattern(g.info, g.sizes);
    const int rows = RowsOfSequences(f.BackNeck.Sides);
    ASSERT_GT(rows, 0) << c.code << " at " << c.rowGauge << " rows an inch";
    const int drawn =
        TopOfColumn(screen, layout.CentreX) - ExtentOf(screen, PictureColour::Outline).Top;
    EXPECT_NEAR(drawn, rows / c.rowGauge * layout.Scale, 1)
        << c.code << " at " << c.rowGauge << " rows an inch, " << rows << " rows";
  }
}

TEST(Pictures, DrawingLeavesTheGarmentAsItWas) {
  Garment g = ExtremeCustom();
  const Garment before = g;
  for (Piece piece : kPieces) {
    Framebuffer screen(testing::Font());
    DrawPiece(screen, piece, testing::PictureFor(g.sizes, g.info));
  }
  EXPECT_EQ(std::memcmp(&g.sizes, &before.sizes, sizeof g.sizes), 0);
  EXPECT_EQ(g.info.StitchGauge, before.info.StitchGauge);
  EXPECT_TRUE(g.info.SizeCode == before.info.SizeCode);
}

// Without gauges the figures are inches only, and the picture says why.
TEST(Pictures, CountsComeWithTheGauges) {
  for (Real gauge : {7.0, 0.0}) {
    Garment g = Standard("M40", "M40", BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
    g.info.StitchGauge = gauge;
    Framebuffer screen(testing::Font());
    DrawPiece(screen, Piece::Back, testing::PictureFor(g.sizes, g.info));
    int counts = 0, notes = 0;
    for (const TextMark& t : screen.Texts()) {
      counts +=
          t.Text.find(" sts") != std::string::npos || t.Text.find(" rows") != std::string::npos;
      notes += t.Text.rfind("No stitch or row counts", 0) == 0;
    }
    EXPECT_EQ(counts > 0, gauge > 0) << gauge;
    EXPECT_EQ(notes, gauge > 0 ? 0 : 1) << gauge;
  }
}

// A printed picture is dark ink on white paper, never the screen's black: the
// file holds the colour numbers of the drawing in the paper's colours.
TEST(Pictures, OnPaperTheLinesAndFiguresAreDarkOnWhiteAndTheGridLight) {
  const auto lightness = [](int colour) {
    const Rgb c = kPaperColours[static_cast<std::size_t>(colour)];
    return (299 * c.Red + 587 * c.Green + 114 * c.Blue) / 1000;
  };
  EXPECT_EQ(kPaperColours[0], (Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(kPaperColours[PictureColour::Outline], (Rgb{0, 0, 0}));
  struct Ink {
    const char* what;
    int colour;
  };
  for (const Ink& ink :
       {Ink{"outline", PictureColour::Outline}, Ink{"figures", PictureColour::Label},
        Ink{"dimension lines", PictureColour::Dimension}, Ink{"title", PictureColour::Title},
        Ink{"scale", PictureColour::Legend}, Ink{"ribbing", PictureColour::Detail}})
    EXPECT_LT(lightness(ink.colour), 128) << ink.what;
  EXPECT_GT(lightness(PictureColour::Grid), 160);
  EXPECT_LT(lightness(PictureColour::Grid), 230) << "a grid too light to see on paper";
  for (std::size_t a = 0; a < kPaperColours.size(); ++a)
    for (std::size_t b = a + 1; b < kPaperColours.size(); ++b)
      EXPECT_NE(kPaperColours[a], kPaperColours[b]) << a << " and " << b;

  const Garment g = Standard("M40", "M40", BodyStyle::SetInSleeves, NeckStyle::VNeck);
  for (Piece piece : kPieces) {
    Framebuffer screen(testing::Font());
    DrawPiece(screen, piece, testing::PictureFor(g.sizes, g.info));
    const OutcomeOf<std::string> png = PicturePng(piece, testing::PictureFor(g.sizes, g.info));
    ASSERT_TRUE(png.Ok()) << png.Message();
    EXPECT_TRUE(png.Value() == EncodePng(screen, kPaperColours).Value()) << PieceName(piece);
    EXPECT_FALSE(png.Value() == EncodePng(screen).Value())
        << PieceName(piece) << " in the screen's colours";
  }
}

TEST(Pictures, TitleNamesThePieceTheGarmentAndTheSize) {
  Garment g = Standard("", "M40", BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  g.info.GarmentName = "Aran";
  EXPECT_EQ(PictureTitle(Piece::Back, g.info), "Back: Aran, Men's 40");
  g.info.SizeCode = "C 2";
  EXPECT_EQ(PictureTitle(Piece::Front, g.info), "Front: Aran, Child's 2");
  g.info.GarmentName = "";
  g.info.SizeCode = kCustomSizeCode;
  EXPECT_EQ(PictureTitle(Piece::Sleeve, g.info), "Sleeve: custom size");
}

TEST(Pictures, FiguresHaveTwoDecimalsAtMost) {
  EXPECT_EQ(InchText(21), "21 in");
  EXPECT_EQ(InchText(21.5), "21.5 in");
  EXPECT_EQ(InchText(8.125), "8.13 in");
  EXPECT_EQ(InchText(0.004), "0 in");
}

// A piece of a garment that may make no sense, drawn: the box left empty, the
// outline within its area, no figures on top of each other.
void ExpectDrawnWithinBounds(Piece piece, const Garment& g, const std::string& what) {
  Framebuffer screen(testing::Font());
  const PictureLayout layout = DrawPiece(screen, piece, testing::PictureFor(g.sizes, g.info));
  for (int y = layout.Box.Top; y <= layout.Box.Bottom; ++y)
    for (int x = layout.Box.Left; x <= layout.Box.Right; ++x)
      ASSERT_EQ(screen.GetPixel(x, y), 0) << what << " at " << x << "," << y;
  const Extent outline = ExtentOf(screen, PictureColour::Outline);
  EXPECT_GE(outline.Left, layout.Area.Left) << what;
  EXPECT_LE(outline.Right, layout.Area.Right) << what;
  EXPECT_GE(outline.Top, layout.Area.Top) << what;
  EXPECT_LE(outline.Bottom, layout.Area.Bottom) << what;
  for (std::size_t i = 0; i < layout.Labels.size(); ++i)
    for (std::size_t j = i + 1; j < layout.Labels.size(); ++j)
      EXPECT_FALSE(layout.Labels[i].Overlaps(layout.Labels[j])) << what << " " << i << "," << j;
}

// Garments that make no sense are drawn within the screen or refused with a
// reason, never drawn outside it.
TEST(Pictures, SenselessGarmentsAreDrawnWithinTheScreenOrRefused) {
  struct Case {
    const char* name;
    void (*change)(Garment&);
    bool bodyRefused, sleeveRefused;
  };
  const std::vector<Case> cases = {
      {"zero gauges", [](Garment& g) { g.info.StitchGauge = g.info.RowGauge = 0; }, false, false},
      {"negative gauges", [](Garment& g) { g.info.StitchGauge = g.info.RowGauge = -3; }, false,
       false},
      {"tiny gauges", [](Garment& g) { g.info.StitchGauge = g.info.RowGauge = 0.01; }, false,
       false},
      {"huge gauges", [](Garment& g) { g.info.StitchGauge = g.info.RowGauge = 9999; }, false,
       false},
      {"zero measurements", [](Garment& g) { g.sizes = Measurements{}; }, true, true},
      {"a chest of 200 inches", [](Garment& g) { g.sizes.Chest = 200; }, false, false},
      {"every measurement 99999",
       [](Garment& g) {
         for (Real* r :
              {&g.sizes.Chest, &g.sizes.ChestEase, &g.sizes.ShoulderWidth, &g.sizes.BackNeckWidth,
               &g.sizes.PlacketWidth, &g.sizes.BodyToUnderarm, &g.sizes.ArmholeDepth,
               &g.sizes.ShoulderSlope, &g.sizes.WristCircumference,
               &g.sizes.SleeveUnderarmCircumference, &g.sizes.SleeveToUnderarm, &g.sizes.SleeveCap})
           *r = 99999;
       },
       false, false},
      {"a neck wider than the chest", [](Garment& g) { g.sizes.BackNeckWidth = 80; }, false, false},
      {"negative lengths",
       [](Garment& g) { g.sizes.BodyToUnderarm = g.sizes.ArmholeDepth = g.sizes.SleeveCap = -5; },
       false, false},
      {"a negative chest", [](Garment& g) { g.sizes.Chest = -50; }, true, false},
  };
  for (const Case& c : cases) {
    for (NeckStyle neck : kNeckStyles) {
      for (BodyStyle body : kBodyStyles) {
        Garment g = Standard(c.name, "M40", body, neck);
        c.change(g);
        for (Piece piece : kPieces) {
          const std::string what = std::string(c.name) + ", " + PieceName(piece);
          const bool refused = piece == Piece::Sleeve ? c.sleeveRefused : c.bodyRefused;
          const Outcome drawable = CheckDrawable(piece, testing::PictureFor(g.sizes, g.info));
          EXPECT_EQ(!drawable, refused) << what << ": " << drawable.Message();
          if (!drawable) {
            EXPECT_FALSE(drawable.Message().empty());
            continue;
          }
          ExpectDrawnWithinBounds(piece, g, what);
        }
      }
    }
  }
}

// Garments of random measurements and gauges, some of them nonsense: each
// piece is refused with a reason or drawn within its area, the box left
// empty and no figures on top of each other.
TEST(Pictures, RandomGarmentsAreDrawnWithinBoundsOrRefused) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> length(-5, 120), gauge(-2, 30);
  for (int k = 0; k < 300; ++k) {
    Garment g = Standard("random", "M40", BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
    Measurements& m = g.sizes;
    for (Real* r : {&m.Chest, &m.ChestEase, &m.ShoulderWidth, &m.BackNeckWidth, &m.PlacketWidth,
                    &m.BodyToUnderarm, &m.ArmholeDepth, &m.ShoulderSlope, &m.WristCircumference,
                    &m.SleeveUnderarmCircumference, &m.SleeveToUnderarm, &m.SleeveCap})
      *r = random() % 4 == 0 ? 0 : length(random);
    g.info.StitchGauge = gauge(random);
    g.info.RowGauge = gauge(random);
    g.info.BodyStyle = kBodyStyles[random() % 2];
    g.info.NeckStyle = kNeckStyles[random() % 4];
    for (Piece piece : kPieces) {
      const std::string what = "garment " + std::to_string(k) + ", " + PieceName(piece);
      if (const Outcome drawable = CheckDrawable(piece, testing::PictureFor(g.sizes, g.info));
          !drawable) {
        EXPECT_FALSE(drawable.Message().empty()) << what;
        continue;
      }
      ExpectDrawnWithinBounds(piece, g, what);
    }
  }
}

}  // namespace
}  // namespace purlane
