#include "pictures/full_scale.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "garment/units.h"
#include "pictures/figure_face.h"
#include "pictures/picture.h"
#include "pictures/schematic.h"

namespace purlane {

SheetSize PaperSize(Paper paper) {
  return paper == Paper::Letter ? SheetSize{215.9, 279.4} : SheetSize{210, 297};
}

const char* PaperName(Paper paper) { return paper == Paper::Letter ? "Letter" : "A4"; }

// In millimetres. A reduction other than 2 is taken as full scale.
double ChartingSheetWidth(int reduction) { return reduction == 2 ? 300 : 600; }

namespace {

// Everything below is in millimetres on the sheet.
constexpr double kPointsPerMm = 72 / kMillimetresPerInch;
constexpr double kMargin = 10;       // round the drawing
constexpr double kSheetMargin = 12;  // round a printed sheet's share of it
constexpr double kFont = 3.5;
constexpr double kSmallFont = 2.8;
constexpr double kLineStep = 5.5;
constexpr double kFirstLane = 8;  // from the piece to its first dimension line
constexpr double kLaneStep = 10;
constexpr double kArrow = 2.5;
constexpr double kMark = 6;  // half an alignment cross
// Channels run from 0 to 1, as cairo takes them, hence the divisions by 255 below.
struct Ink {
  double R, G, B;
};
constexpr Ink kOutlineInk{0, 0, 0};
constexpr Ink kDimensionInk{0, 0x5A / 255.0, 0x78 / 255.0};
constexpr Ink kLabelInk{0, 0x30 / 255.0, 0x50 / 255.0};
constexpr Ink kTitleInk{0x30 / 255.0, 0x20 / 255.0, 0x10 / 255.0};
constexpr Ink kDetailInk{0x70 / 255.0, 0x70 / 255.0, 0x70 / 255.0};
constexpr Ink kSquareInk{kCalibrationInk[0] / 255.0, kCalibrationInk[1] / 255.0,
                         kCalibrationInk[2] / 255.0};

void Use(cairo_t* cr, const Ink& ink) { cairo_set_source_rgb(cr, ink.R, ink.G, ink.B); }

// The format must take exactly one double; a result longer than 63 characters is cut.
std::string Decimal(double value, const char* format) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Label(const Dimension& d) {
  std::string text = d.Figure + " = " + CentimetreText(d.To - d.From);
  if (!d.Count.empty()) text += ", " + d.Count;
  return text;
}

// Room and Paint both skip lines that fail this. DimensionLine divides by the line's length, so a
// line of no length must not reach it.
bool Shown(const Dimension& d) { return d.To - d.From > 0; }

// At 0 the line stands 8 mm from the piece, at 1 it stands 18 mm away; values outside that range
// are clamped.
double Lane(const Dimension& d) { return kFirstLane + std::clamp(d.At, 0.0, 1.0) * kLaneStep; }

// The front's neck depth and placket stand beside its other heights in the
// picture; at true size they are marked in the opening they measure, just
// right of the centre line, so no lane of lines widens the drawing for them.
bool InTheOpening(const Dimension& d) { return d.Place == DimensionPlace::Right && d.At >= 1; }
constexpr double kOpeningLane = 3;  // from the centre line

// What the sheet shows, placed: the piece's centre line and cast-on edge, the
// title lines above it.
struct Layout {
  const FigureFace* Face = nullptr;
  Schematic Drawing;
  int Reduction = 1;
  double PerInch = 0;  // mm on the sheet
  double Width = 0, Height = 0;
  double CentreX = 0, HemY = 0;
  double TitleY = 0;
  std::vector<std::string> Title;

  // Inches to the right of the centre line; the left half has negative values.
  double X(double inches) const { return CentreX + inches * PerInch; }
  // Heights are measured up from the hem while sheet y grows downwards, hence the subtraction: at
  // full scale 10 inches up is 254 mm less than HemY.
  double Y(double inches) const { return HemY - inches * PerInch; }
};

// The room the dimension lines take on one side of the piece.
double Room(const Schematic& s, DimensionPlace place) {
  double room = 4;
  for (const Dimension& d : s.Dimensions)
    if (Shown(d) && d.Place == place && !InTheOpening(d))
      room = std::max(room, Lane(d) + kFont + 3);
  return room;
}

Layout LayOut(const FigureFace& face, Schematic drawing, const GarmentInfo& garment,
              const VectorRequest& request, std::string& note) {
  Layout l;
  l.Face = &face;
  l.Reduction = request.Reduction;
  l.PerInch = kMillimetresPerInch / request.Reduction;
  l.Title.push_back(PictureTitle(drawing.Piece, garment));
  l.Title.push_back(request.Reduction == 2
                        ? "Half scale, 1:2: 1 cm on the sheet is 2 cm knitted."
                        : "Full scale, 1:1: the piece as large as it is knitted.");
  l.Title.push_back(
      "The outline as knitted; dash-dot: the centre line; the "
      "line above the rib: the start, "
      "RC000.");
  if (!drawing.Note.empty()) l.Title.push_back(drawing.Note);
  const double pieceWidth = 2 * drawing.HalfWidth * l.PerInch;
  const double sheetWidth = ChartingSheetWidth(request.Reduction);
  if (pieceWidth > sheetWidth) {
    std::string name = PieceName(drawing.Piece);
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    note = "The " + name + " is " + Decimal(pieceWidth / 10, "%.1f") +
           " cm wide at 1:" + std::to_string(request.Reduction) + ", wider than a " +
           (request.Reduction == 2 ? "half" : "full") + "-scale charting sheet's " +
           Decimal(sheetWidth / 10, "%.0f") + " cm.";
    l.Title.push_back(note);
  }
  double titleWidth = 0;
  for (const std::string& line : l.Title)
    titleWidth = std::max(titleWidth, TextWidth(face, line, kFont));
  const double side =
      std::max(Room(drawing, DimensionPlace::Left), Room(drawing, DimensionPlace::Right));
  const double above = Room(drawing, DimensionPlace::Above);
  const double below = Room(drawing, DimensionPlace::Below);
  l.Width = 2 * kMargin + std::max(titleWidth, 2 * side + pieceWidth);
  l.CentreX = l.Width / 2;
  l.TitleY = kMargin + kFont;
  const double titleHeight = kLineStep * static_cast<double>(l.Title.size()) + kLineStep;
  l.HemY = kMargin + titleHeight + above + drawing.Height * l.PerInch;
  l.Height = l.HemY + below + kMargin;
  l.Drawing = std::move(drawing);
  return l;
}

void ShowText(cairo_t* cr, double x, double y, const std::string& text, double size) {
  // The size stays set in the context afterwards, so each text sets its own.
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// A text centred on (x, y), turned by `angle`, its baseline `lift` above the
// point (below for a negative lift).
void CentredText(cairo_t* cr, double x, double y, double angle, double lift,
                 const std::string& text) {
  // Keeps the shift, the turn and the font size from reaching what is drawn next.
  cairo_save(cr);
  cairo_set_font_size(cr, kFont);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The offsets are in the turned frame. At a quarter turn to the left the text reads upwards and
  // its "above" is the sheet's left, so a positive lift puts it left of a vertical line and a
  // negative one right of it.
  cairo_move_to(cr, -extents.x_advance / 2, -lift);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

// (dx, dy) is a unit vector pointing at the tip. For (1, 0) the other two corners lie 2.5 mm
// behind the tip and about 0.83 mm to either side.
void Arrowhead(cairo_t* cr, double x, double y, double dx, double dy) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x - dx * kArrow - dy * kArrow / 3, y - dy * kArrow + dx * kArrow / 3);
  cairo_line_to(cr, x - dx * kArrow + dy * kArrow / 3, y - dy * kArrow - dx * kArrow / 3);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void DimensionLine(cairo_t* cr, const Layout& l, const Dimension& d) {
  const Schematic& s = l.Drawing;
  const bool across = d.Place == DimensionPlace::Below || d.Place == DimensionPlace::Above ||
                      d.Place == DimensionPlace::Inside;
  double x0, y0, x1, y1;
  if (across) {
    const double y = d.Place == DimensionPlace::Below   ? l.HemY + Lane(d)
                     : d.Place == DimensionPlace::Above ? l.Y(s.Height) - Lane(d)
                                                        : l.Y(d.At);
    x0 = l.X(d.From), x1 = l.X(d.To), y0 = y1 = y;
  } else {
    const double x = InTheOpening(d)                   ? l.CentreX + kOpeningLane
                     : d.Place == DimensionPlace::Left ? l.X(-s.HalfWidth) - Lane(d)
                                                       : l.X(s.HalfWidth) + Lane(d);
    x0 = x1 = x, y0 = l.Y(d.From), y1 = l.Y(d.To);
  }
  Use(cr, kDimensionInk);
  cairo_set_line_width(cr, 0.25);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  const double length = std::hypot(x1 - x0, y1 - y0);
  const double dx = (x1 - x0) / length, dy = (y1 - y0) / length;
  Arrowhead(cr, x1, y1, dx, dy);
  Arrowhead(cr, x0, y0, -dx, -dy);
  Use(cr, kLabelInk);
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  const std::string text = Label(d);
  switch (d.Place) {
    case DimensionPlace::Below: CentredText(cr, mx, my, 0, -(kFont + 1), text); break;
    case DimensionPlace::Above:
    case DimensionPlace::Inside: CentredText(cr, mx, my, 0, 1.5, text); break;
    case DimensionPlace::Left: CentredText(cr, mx, my, -std::numbers::pi / 2, 1.5, text); break;
    case DimensionPlace::Right:
      CentredText(cr, mx, my, -std::numbers::pi / 2, -(kFont + 1), text);
      break;
  }
}

// The closed outline: the right half, from the centre line at the top, then
// the left as its mirror image back to the start.
std::vector<SheetPoint> OutlineOf(const Layout& l) {
  std::vector<SheetPoint> points;
  const Polyline& half = l.Drawing.RightHalf;
  for (const auto& p : half) points.push_back({l.X(p.X), l.Y(p.Y)});
  for (std::size_t i = half.size(); i-- > 0;) points.push_back({l.X(-half[i].X), l.Y(half[i].Y)});
  return points;
}

// The drawing itself, at the sheet's origin.
void Paint(cairo_t* cr, const Layout& l) {
  const Schematic& s = l.Drawing;
  l.Face->Use(cr);
  Use(cr, kTitleInk);
  for (std::size_t i = 0; i < l.Title.size(); ++i)
    ShowText(cr, kMargin, l.TitleY + kLineStep * static_cast<double>(i), l.Title[i], kFont);

  // The start line, where the main knitting's rows are counted from.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  Use(cr, kDetailInk);
  cairo_set_line_width(cr, 0.3);
  for (const Polyline& line : s.Details) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      const double x = l.X(line[i].X), y = l.Y(line[i].Y);
      i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    if (!line.empty())
      ShowText(cr, l.X(line.front().X) + 2, l.Y(line.front().Y) - 1.5, "start, RC000", kSmallFont);
  }
  // The centre line, a little beyond the piece as a drafter draws it.
  const double dashes[] = {6, 1.5, 1, 1.5};
  cairo_set_dash(cr, dashes, 4, 0);
  cairo_move_to(cr, l.CentreX, l.HemY + 4);
  cairo_line_to(cr, l.CentreX, l.Y(s.Height) - 4);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);

  for (const Dimension& d : s.Dimensions)
    if (Shown(d)) DimensionLine(cr, l, d);

  // The outline last, over the lines that end on it.
  Use(cr, kOutlineInk);
  cairo_set_line_width(cr, 0.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const std::vector<SheetPoint> outline = OutlineOf(l);
  for (std::size_t i = 0; i < outline.size(); ++i)
    i == 0 ? cairo_move_to(cr, outline[i].X, outline[i].Y)
           : cairo_line_to(cr, outline[i].X, outline[i].Y);
  cairo_close_path(cr);
  cairo_stroke(cr);
}

// Cairo calls this with each piece of output. The closure is the string being filled, which must
// live until the surface is finished.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Outcome Finished(cairo_surface_t* surface) {
  // Finishing writes out what cairo still holds, so the bytes are complete only after this, and
  // the status is read afterwards to catch a failure in that last step.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return Outcome::Success();
  return Outcome::Failure(std::string("The drawing cannot be made: ") +
                          cairo_status_to_string(status) + ".");
}

// One sheet, as large as the drawing.
Outcome DrawSvg(const Layout& l, std::string& bytes) {
  Surface surface(cairo_svg_surface_create_for_stream(Append, &bytes, l.Width, l.Height),
                  cairo_surface_destroy);
  // The surface was given its size as plain numbers; this makes the document read them as
  // millimetres, so Paint needs no scaling here.
  cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_MM);
  {
    // The block ends the context before the surface is finished.
    Context cr(cairo_create(surface.get()), cairo_destroy);
    Paint(cr.get(), l);
  }
  return Finished(surface.get());
}

// Where a drawing has ink, found by drawing it once more into a mask of
// kMaskPerMm pixels a millimetre.
constexpr double kMaskPerMm = 1;

class InkMap {
 public:
  // `draw` draws in millimetres on the mask's context.
  template <typename Draw>
  InkMap(double width, double height, Draw draw)
      : width_(std::max(1, static_cast<int>(std::ceil(width * kMaskPerMm)))),
        height_(std::max(1, static_cast<int>(std::ceil(height * kMaskPerMm)))),
        sums_(static_cast<std::size_t>(width_ + 1) * static_cast<std::size_t>(height_ + 1), 0) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kMaskPerMm, kMaskPerMm);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height_; ++y) {
      int row = 0;
      for (int x = 0; x < width_; ++x) {
        row += data != nullptr && data[y * stride + x] != 0 ? 1 : 0;
        Sum(x + 1, y + 1) = Sum(x + 1, y) + row;
      }
    }
    cairo_surface_destroy(surface);
  }

  // Whether anything is drawn in the rectangle (millimetres on the drawing).
  bool Any(const Area& a) const {
    const auto clampX = [this](double v) {
      return std::clamp(static_cast<int>(std::floor(v * kMaskPerMm)), 0, width_);
    };
    const auto clampY = [this](double v) {
      return std::clamp(static_cast<int>(std::floor(v * kMaskPerMm)), 0, height_);
    };
    const int x0 = clampX(a.Left), x1 = clampX(a.Right + 1 / kMaskPerMm);
    const int y0 = clampY(a.Top), y1 = clampY(a.Bottom + 1 / kMaskPerMm);
    if (x1 <= x0 || y1 <= y0) return false;
    return Sum(x1, y1) - Sum(x0, y1) - Sum(x1, y0) + Sum(x0, y0) > 0;
  }

  // The smallest rectangle round every drawn pixel.
  Area Bounds() const {
    Area box{static_cast<double>(width_), static_cast<double>(height_), 0, 0};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (Sum(x + 1, y + 1) - Sum(x, y + 1) - Sum(x + 1, y) + Sum(x, y) > 0) {
          box.Left = std::min(box.Left, x / kMaskPerMm);
          box.Top = std::min(box.Top, y / kMaskPerMm);
          box.Right = std::max(box.Right, (x + 1) / kMaskPerMm);
          box.Bottom = std::max(box.Bottom, (y + 1) / kMaskPerMm);
        }
    return box;
  }

 private:
  int& Sum(int x, int y) { return sums_[static_cast<std::size_t>(y) * (width_ + 1) + x]; }
  int Sum(int x, int y) const { return sums_[static_cast<std::size_t>(y) * (width_ + 1) + x]; }

  int width_, height_;
  std::vector<int> sums_;
};

Area Grown(Area a, double by) { return {a.Left - by, a.Top - by, a.Right + by, a.Bottom + by}; }
Area Moved(Area a, double dx, double dy) {
  return {a.Left + dx, a.Top + dy, a.Right + dx, a.Bottom + dy};
}
bool Overlap(const Area& a, const Area& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The sheets' share of the drawing: a grid round what is drawn, centred on
// it, without the sheets on which nothing is.
std::vector<Tile> TilesOf(const InkMap& ink, double partWidth, double partHeight, int& across,
                          int& down) {
  const Area drawn = ink.Bounds();
  const double width = drawn.Right - drawn.Left, height = drawn.Bottom - drawn.Top;
  across = std::max(1, static_cast<int>(std::ceil(width / partWidth - 1e-9)));
  down = std::max(1, static_cast<int>(std::ceil(height / partHeight - 1e-9)));
  const double left = drawn.Left - (across * partWidth - width) / 2;
  const double top = drawn.Top - (down * partHeight - height) / 2;
  std::vector<Tile> tiles;
  for (int row = 0; row < down; ++row) {
    for (int column = 0; column < across; ++column) {
      Tile tile;
      tile.Row = row, tile.Column = column;
      tile.Shows = {left + column * partWidth, top + row * partHeight,
                    left + (column + 1) * partWidth, top + (row + 1) * partHeight};
      tile.Part = {kSheetMargin, kSheetMargin, kSheetMargin + partWidth, kSheetMargin + partHeight};
      if (ink.Any(tile.Shows)) tiles.push_back(tile);
    }
  }
  return tiles;
}

// Whether a place on the tile's sheet is clear of the labels already on it,
// and of the drawing as well.
bool ClearOfLabels(const Tile& tile, const Area& onSheet) {
  for (const Area& label : tile.Labels)
    if (Overlap(Grown(onSheet, 1.5), label)) return false;
  return true;
}
bool Clear(const InkMap& ink, const Tile& tile, const Area& onSheet) {
  const Area onDrawing =
      Moved(Grown(onSheet, 1.5), tile.Shows.Left - tile.Part.Left, tile.Shows.Top - tile.Part.Top);
  return !ink.Any(onDrawing) && ClearOfLabels(tile, onSheet);
}

// A line of small text along the top or bottom edge of the part, inside its
// crosses: at a corner, the middle or a line further in, the first place
// where nothing is drawn; or, on a sheet full to its edges, where no other
// label is.
Area PlaceLine(const InkMap& ink, const Tile& tile, double width, bool bottomFirst) {
  const Area& p = tile.Part;
  const double inset = 2, height = kSmallFont + 1;
  const double x[] = {p.Left + inset, p.Right - inset - width, (p.Left + p.Right - width) / 2};
  std::vector<Area> places;
  for (int edge = 0; edge < 2; ++edge) {
    const bool bottom = (edge == 0) == bottomFirst;
    for (int line = 0; line < 2; ++line) {
      const double y =
          bottom ? p.Bottom - inset - height * (line + 1) : p.Top + inset + height * line;
      for (double left : x) places.push_back({left, y, left + width, y + height});
    }
  }
  for (const Area& place : places)
    if (Clear(ink, tile, place)) return place;
  for (const Area& place : places)
    if (ClearOfLabels(tile, place)) return place;
  return places.front();
}

// The calibration square with its label above it, where nothing is drawn;
// the bottom right first, as far from the sheet's own line as it can be.
std::optional<Area> PlaceSquare(const InkMap& ink, const Tile& tile) {
  const Area& p = tile.Part;
  const double width = kCalibrationSide, height = kCalibrationSide + kSmallFont + 2;
  for (double top = p.Bottom - 3 - height; top >= p.Top + 3; top -= 2)
    for (double left = p.Right - 3 - width; left >= p.Left + 3; left -= 2) {
      const Area place{left, top, left + width, top + height};
      if (Clear(ink, tile, place)) return place;
    }
  return std::nullopt;
}

void ShowLine(cairo_t* cr, const Area& at, const std::string& text) {
  ShowText(cr, at.Left, at.Bottom - 1, text, kSmallFont);
}

// The drawing cut into the sheets' printable parts, row by row; each sheet
// has a cross at each corner of its part to trim to and butt the next one
// against, a line inside them saying which it is, and the 10 cm square where
// nothing is drawn.
Outcome DrawPdf(const Layout& l, Paper paper, VectorDrawing& drawing) {
  const SheetSize sheet = PaperSize(paper);
  const double partWidth = sheet.Width - 2 * kSheetMargin;
  const double partHeight = sheet.Height - 2 * kSheetMargin;
  const InkMap ink(l.Width, l.Height, [&l](cairo_t* cr) { Paint(cr, l); });
  int across = 1, down = 1;
  drawing.Tiles = TilesOf(ink, partWidth, partHeight, across, down);
  drawing.Sheets = static_cast<int>(drawing.Tiles.size());
  const std::string trim = "Trim on the crosses' lines; butt the next sheet's crosses to these.";
  const std::string squareLabel = "10 cm x 10 cm printed at 100%";
  const auto sheetLine = [&](std::size_t n) {
    const Tile& tile = drawing.Tiles[n];
    return l.Title[0] + ", 1:" + std::to_string(l.Reduction) + " - sheet " + std::to_string(n + 1) +
           " of " + std::to_string(drawing.Sheets) + ": row " + std::to_string(tile.Row + 1) +
           " of " + std::to_string(down) + ", column " + std::to_string(tile.Column + 1) + " of " +
           std::to_string(across);
  };
  for (std::size_t n = 0; n < drawing.Tiles.size(); ++n) {
    Tile& tile = drawing.Tiles[n];
    tile.Labels.push_back(
        PlaceLine(ink, tile, TextWidth(*l.Face, sheetLine(n), kSmallFont), false));
    if (drawing.Sheets > 1)
      tile.Labels.push_back(PlaceLine(ink, tile, TextWidth(*l.Face, trim, kSmallFont), true));
    tile.Square = PlaceSquare(ink, tile);
  }
  // One square at least, however full the sheets are.
  if (!drawing.Tiles.empty() && std::none_of(drawing.Tiles.begin(), drawing.Tiles.end(),
                                             [](const Tile& t) { return t.Square.has_value(); })) {
    const Area& p = drawing.Tiles[0].Part;
    drawing.Tiles[0].Square =
        Area{p.Right - 4 - kCalibrationSide, p.Bottom - 4 - kCalibrationSide - kSmallFont - 2,
             p.Right - 4, p.Bottom - 4};
  }
  if (drawing.Sheets > 1) {
    std::string tiled = "Tiled on " + std::to_string(drawing.Sheets) + " " + PaperName(paper) +
                        " sheets, " + std::to_string(across) + " across and " +
                        std::to_string(down) + " down";
    if (drawing.Sheets < across * down) tiled += ", without those on which nothing is drawn";
    drawing.Note = drawing.Note.empty() ? tiled + "." : drawing.Note + " " + tiled + ".";
  }

  Surface surface(
      cairo_pdf_surface_create_for_stream(Append, &drawing.Bytes, sheet.Width * kPointsPerMm,
                                          sheet.Height * kPointsPerMm),
      cairo_surface_destroy);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, l.Title[0].c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Purlane");
  Context context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = context.get();
  cairo_scale(cr, kPointsPerMm, kPointsPerMm);
  l.Face->Use(cr);
  for (std::size_t n = 0; n < drawing.Tiles.size(); ++n) {
    const Tile& tile = drawing.Tiles[n];
    const Area& p = tile.Part;
    if (tile.Square) {
      const Area& s = *tile.Square;
      Use(cr, kSquareInk);
      cairo_rectangle(cr, s.Left, s.Bottom - kCalibrationSide, kCalibrationSide, kCalibrationSide);
      cairo_fill(cr);
      Use(cr, kTitleInk);
      ShowText(cr, s.Left + 2, s.Top + kSmallFont, squareLabel, kSmallFont);
    }

    cairo_save(cr);
    cairo_rectangle(cr, p.Left, p.Top, partWidth, partHeight);
    cairo_clip(cr);
    cairo_translate(cr, p.Left - tile.Shows.Left, p.Top - tile.Shows.Top);
    Paint(cr, l);
    cairo_restore(cr);

    Use(cr, kOutlineInk);
    cairo_set_line_width(cr, 0.2);
    for (double x : {p.Left, p.Right}) {
      for (double y : {p.Top, p.Bottom}) {
        cairo_move_to(cr, x - kMark, y);
        cairo_line_to(cr, x + kMark, y);
        cairo_move_to(cr, x, y - kMark);
        cairo_line_to(cr, x, y + kMark);
      }
    }
    cairo_stroke(cr);
    Use(cr, kTitleInk);
    ShowLine(cr, tile.Labels[0], sheetLine(n));
    if (tile.Labels.size() > 1) ShowLine(cr, tile.Labels[1], trim);
    cairo_show_page(cr);
  }
  context.reset();
  return Finished(surface.get());
}

}  // namespace

OutcomeOf<VectorDrawing> DrawTrueSize(Piece piece, const PictureSource& source,
                                      const VectorRequest& request) {
  if (Outcome drawable = CheckDrawable(piece, source); !drawable) return drawable;
  VectorDrawing drawing;
  Outcome made = Outcome::Success();
  {
    const FigureFace face;
    const Layout layout =
        LayOut(face, DrawingOf(piece, source), source.Garment, request, drawing.Note);
    drawing.Outline = OutlineOf(layout);
    made = request.Format == VectorFormat::Svg ? DrawSvg(layout, drawing.Bytes)
                                               : DrawPdf(layout, request.Paper, drawing);
  }
  if (!made) return made;
  return drawing;
}

}  // namespace purlane
