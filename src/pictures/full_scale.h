#pragma once
// A piece drawn at true size (or half of it) for a charting device: the
// outline as knitted, the centre line, the start line at the top of the rib
// and the finished measurements, as an SVG in millimetres or a PDF tiled on
// A4 or Letter sheets: only those on which something is drawn, each with
// alignment marks, its labels inside them and, where nothing is drawn, a
// 10 cm square to check the printer's scale by.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "garment/records.h"
#include "pattern/piece.h"
#include "pictures/schematic.h"
#include "platform/outcome.h"

namespace purlane {

enum class VectorFormat : std::uint8_t { Svg, Pdf };
enum class Paper : std::uint8_t { A4, Letter };

struct SheetSize {
  double Width = 0;  // mm
  double Height = 0;
};

SheetSize PaperSize(Paper paper);
// "A4", "Letter".
const char* PaperName(Paper paper);

// The charting device's sheet for a reduction (1 full scale, 2 half scale):
// as wide as this across the bed, and as long as the piece, since it rolls on
// as the rows are knitted.
double ChartingSheetWidth(int reduction);

// The side of the square on every printed sheet.
inline constexpr double kCalibrationSide = 100;  // mm
// Its colour, which nothing else on a sheet has, so it can be found again.
inline constexpr unsigned char kCalibrationInk[3] = {0xCC, 0xE6, 0xFF};

struct VectorRequest {
  VectorFormat Format = VectorFormat::Svg;
  int Reduction = 1;  // 1:1 or 1:2
  purlane::Paper Paper = Paper::A4;
};

// A rectangle in millimetres, from the top left.
struct Area {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct SheetPoint {
  double X = 0, Y = 0;  // mm, from the drawing's top left
};

// One printed sheet of a PDF: the part of the drawing it shows, and where
// that part and the sheet's own texts are on it.
struct Tile {
  int Row = 0, Column = 0;     // in the grid of sheets, from 0
  Area Shows;                  // on the drawing
  Area Part;                   // on the sheet: inside its corner crosses
  std::vector<Area> Labels;    // on the sheet: which sheet it is, and how to trim it
  std::optional<Area> Square;  // on the sheet: the 10 cm square with its label
};

struct VectorDrawing {
  std::string Bytes;
  // What the knitter should know before using it: the piece is wider than a
  // charting sheet, or tiled on several sheets. Empty when neither.
  std::string Note;
  int Sheets = 1;
  std::vector<SheetPoint> Outline;  // the piece's outline, closed, on the drawing
  std::vector<Tile> Tiles;          // a PDF's sheets, in order
};

// The piece as its instructions knit it (from its measurements when it has
// none), or why it cannot be drawn.
OutcomeOf<VectorDrawing> DrawTrueSize(Piece piece, const PictureSource& source,
                                      const VectorRequest& request);

}  // namespace purlane
