#pragma once
// A garment piece drawn to scale on the graphics screen: the title line, a
// grid of squares in the figures' unit, the outline, the dimension lines with their figures,
// and the scale. The bottom left corner is left empty for the print-or-return
// box.

#include <string>
#include <vector>

#include "garment/records.h"
#include "pictures/schematic.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/png_encoder.h"

namespace purlane {

// The print-or-return box's top left corner; it is 66 x 26 pixels. It stands
// high enough above the bottom for the terminal's view to frame its two words
// on rows of their own.
inline constexpr int kBoxX = 8;
inline constexpr int kBoxY = 416;

// The colours of a picture.
namespace PictureColour {
inline constexpr int Grid = 8;       // dark grey, faint on black
inline constexpr int Outline = 15;   // white
inline constexpr int Detail = 7;     // the top of the ribbing
inline constexpr int Dimension = 3;  // dimension lines and arrowheads
inline constexpr int Label = 11;     // their figures
inline constexpr int Title = 14;
inline constexpr int Legend = 14;  // the scale
}  // namespace PictureColour

// The same colour numbers as printed and filed: white paper, the lines and
// figures in dark ink, the grid light grey. The screen's black would print as
// a sheet of toner. No two numbers share a colour, so the screen's picture can
// still be told from a file.
inline constexpr PngColours kPaperColours = {{
    {0xFF, 0xFF, 0xFF},  // 0 the paper
    {0x00, 0x00, 0x80},  // 1
    {0x00, 0x64, 0x00},  // 2
    {0x00, 0x5A, 0x78},  // 3 dimension lines and arrowheads
    {0x90, 0x00, 0x00},  // 4
    {0x70, 0x00, 0x70},  // 5
    {0x70, 0x40, 0x00},  // 6
    {0x70, 0x70, 0x70},  // 7 the top of the ribbing
    {0xC0, 0xC0, 0xC0},  // 8 the grid
    {0x00, 0x30, 0xB0},  // 9
    {0x00, 0x70, 0x00},  // 10
    {0x00, 0x30, 0x50},  // 11 the figures
    {0xB0, 0x00, 0x00},  // 12
    {0x90, 0x00, 0x90},  // 13
    {0x30, 0x20, 0x10},  // 14 the title and the scale
    {0x00, 0x00, 0x00},  // 15 the outline
}};

struct PixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // both corners included
  bool Overlaps(const PixelRect& o) const {
    return Left <= o.Right && o.Left <= Right && Top <= o.Bottom && o.Top <= Bottom;
  }
  bool Inside(const PixelRect& o) const {
    return Left >= o.Left && Right <= o.Right && Top >= o.Top && Bottom <= o.Bottom;
  }
};

// Where everything went, for whoever wants to check the picture.
struct PictureLayout {
  double Scale = 0;       // pixels per inch, the same for the three pieces
  double GridInches = 1;  // the side of a grid square, in inches whatever its unit
  int CentreX = 0;        // the piece's centre line
  int HemY = 0;           // its cast-on edge
  PixelRect Area;         // what the piece, its lines and figures stay within
  PixelRect Piece;        // the outline's extent
  PixelRect Box;          // kept free for the print-or-return box
  std::vector<PixelRect> Labels;
  std::string Title;
};

// "Back: Aran, Men's 40".
std::string PictureTitle(Piece piece, const GarmentInfo& garment);

// The scale at which the largest of the three pieces fits the drawing area:
// whole pixels per inch when at least one fits an inch.
double PictureScale(const Framebuffer& screen, const PictureSource& source,
                    LengthUnit unit = LengthUnit::Inch);

// Clears the screen and draws the piece, its figures and grid in `unit`; it
// must be drawable (CheckDrawable).
PictureLayout DrawPiece(Framebuffer& screen, Piece piece, const PictureSource& source,
                        LengthUnit unit = LengthUnit::Inch);

}  // namespace purlane
