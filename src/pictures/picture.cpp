#include "pictures/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "garment/sizes.h"
#include "pictures/arrowheads.h"

namespace purlane {
namespace {

constexpr int kEdge = 4;        // kept free around the screen
constexpr int kGap = 10;        // from the piece to its first dimension line
constexpr int kLabelGap = 6;    // from a dimension line to its figures, clear of its ticks
constexpr int kLabelSpace = 6;  // pixels between two figures one above the other
constexpr int kTick = 4;        // half the stroke across each end of a dimension line
constexpr int kBoxWidth = 66;   // the print-or-return box, frame included
constexpr int kBoxHeight = 26;
constexpr int kFinestGrid = 4;  // pixels: a grid any finer would be a grey wash
constexpr int kGridDots = 3;    // pixels from one dot of a grid line to the next

// Pixel numbers stay 16-bit whatever the measurements, so that nothing can
// overflow on the way to the screen.
int Pixel(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, -30000.0, 30000.0)));
}

struct LabelSize {
  int Width = 0;
  int Height = 0;
};

LabelSize SizeOf(const Framebuffer& screen, const Dimension& d) {
  LabelSize size;
  size.Width = std::max(screen.TextWidth(d.Figure), screen.TextWidth(d.Count));
  size.Height = screen.TextHeight() * (d.Count.empty() ? 1 : 2);
  return size;
}

bool Shown(const Dimension& d) { return d.To - d.From > 0; }

bool Beside(const Dimension& d) { return d.Place != DimensionPlace::Inside; }

// How far out from the piece each lane of dimension lines stands on each
// side, and how much room the lines and figures take there.
struct Surround {
  // [place][lane]: the distance of the line from the piece.
  std::array<std::array<int, 2>, 4> Lane{};
  std::array<int, 4> Extent{};  // the room taken, figures included
};

// The room beside the piece is at least what the inch figures take, so that
// the piece, its lines and its scale stand where they do in inches whatever
// unit its figures are in.
Surround SurroundOf(const Framebuffer& screen, const Schematic& s) {
  std::array<std::array<int, 2>, 4> widest{};  // a label's reach out from its line
  for (const Dimension& d : s.Dimensions) {
    if (!Shown(d) || !Beside(d)) continue;
    LabelSize size = SizeOf(screen, d);
    size.Width = std::max(size.Width, screen.TextWidth(InchText(d.Length)));
    const int place = static_cast<int>(d.Place);
    const int lane = std::clamp(static_cast<int>(d.At), 0, 1);
    const bool vertical = d.Place == DimensionPlace::Left || d.Place == DimensionPlace::Right;
    widest[place][lane] = std::max(widest[place][lane], vertical ? size.Width : size.Height);
  }
  Surround around;
  for (int place = 0; place < 4; ++place) {
    around.Lane[place][0] = kGap;
    around.Lane[place][1] = kGap + kLabelGap + widest[place][0] + kGap;
    int extent = 0;
    for (int lane = 0; lane < 2; ++lane)
      if (widest[place][lane] > 0)
        extent = around.Lane[place][lane] + kLabelGap + widest[place][lane];
    around.Extent[place] = extent;
  }
  return around;
}

int Room(const Surround& around, DimensionPlace place) {
  return around.Extent[static_cast<int>(place)];
}

PixelRect DrawingArea(const Framebuffer& screen) {
  return {kEdge, kEdge + screen.TextHeight() + kEdge, screen.MaxX() - kEdge, kBoxY - kEdge};
}

// Pixels per inch at which the piece and everything around it fits the area.
std::optional<double> FittingScale(const Framebuffer& screen, const Schematic& s) {
  if (!(s.HalfWidth > 0) || !(s.Height > 0)) return std::nullopt;
  const Surround around = SurroundOf(screen, s);
  const PixelRect area = DrawingArea(screen);
  // Both sides as wide as the wider, so that the piece can stand in the middle;
  // two pixels spare for rounding.
  const int side =
      std::max(Room(around, DimensionPlace::Left), Room(around, DimensionPlace::Right));
  const double width = area.Right - area.Left + 1 - 2 * side - 2;
  const double height = area.Bottom - area.Top + 1 - Room(around, DimensionPlace::Above) -
                        Room(around, DimensionPlace::Below) - 2;
  return std::min(width / (2 * s.HalfWidth), height / s.Height);
}

// A number with two decimals at most: 4.72, 2.5, 12.
std::string PlainFigure(double value) {
  const std::string text = InchText(value);
  return text.substr(0, text.size() - 3);
}

// The scale is whole pixels per inch when an inch has one; in centimetres it
// is written as it falls, "4.72 px = 1 cm".
std::string ScaleText(double scale, LengthUnit unit) {
  if (unit == LengthUnit::Inch) {
    if (scale >= 1) return "scale: " + std::to_string(Pixel(scale)) + " px = 1 in";
    return "scale: 1 px = " + InchText(1 / scale);
  }
  const double perUnit = scale / PerInch(unit);
  if (perUnit >= 1)
    return "scale: " + PlainFigure(perUnit) + " px = 1 " + std::string(UnitSymbol(unit));
  return "scale: 1 px = " + FigureText(1 / scale, unit);
}

std::string GridText(double inches, LengthUnit unit) {
  if (unit != LengthUnit::Inch) return "1 square = " + FigureText(inches, unit);
  if (inches == 1) return "1 square = 1 inch";
  return "1 square = " + PlainFigure(inches) + " inches";
}

// The side of a grid square, in inches: whole inches, or 2, 5, 10, 20 ...
// when an inch is too small to see. Centimetre squares start at 2 cm: a
// garment at 640 x 480 has 10 to 20 pixels an inch, so 1 cm squares would be
// 4 to 8 pixels with a dot of their lines every 3, a grey wash behind the
// outline, where 2 cm (0.79 in) reads as the inch squares do.
double GridInches(double scale, LengthUnit unit) {
  const bool inches = unit == LengthUnit::Inch;
  double side = ToInches(inches ? 1 : 2, unit);
  for (int i = inches ? 0 : 1, n = 0; side * scale < kFinestGrid && n < 40; ++i, ++n)
    side *= (i % 3 == 1) ? 2.5 : 2;  // 1, 2, 5, 10, 20, 50 ...
  return side;
}

class PieceDrawing {
 public:
  PieceDrawing(Framebuffer& screen, const Schematic& s, double scale)
      : screen_(screen), s_(s), scale_(scale), around_(SurroundOf(screen, s)) {}

  PictureLayout Draw(const std::string& title) {
    layout_.Scale = scale_;
    layout_.Title = title;
    layout_.Area = DrawingArea(screen_);
    layout_.Box = {kBoxX, kBoxY, kBoxX + kBoxWidth - 1, kBoxY + kBoxHeight};
    Place();
    screen_.SetColour(PictureColour::Title);
    screen_.Text(kEdge + 4, kEdge, Fitted(title, screen_.MaxX() - 2 * (kEdge + 4)));
    Grid();
    // The outline goes over the dimension lines, where one ends on it.
    for (const Dimension& d : s_.Dimensions)
      if (Shown(d)) DimensionLine(d);
    Outline();
    Details();
    Labels();
    Legend();
    return layout_;
  }

 private:
  int X(double inches) const { return layout_.CentreX + Pixel(inches * scale_); }
  int Y(double inches) const { return layout_.HemY - Pixel(inches * scale_); }

  // The piece in the middle of what is left of the area once its lines and
  // figures have their room.
  void Place() {
    const PixelRect& area = layout_.Area;
    layout_.CentreX = (area.Left + area.Right + 1) / 2;
    const int above = Room(around_, DimensionPlace::Above);
    const int below = Room(around_, DimensionPlace::Below);
    const int height = Pixel(s_.Height * scale_);
    const int free = (area.Bottom - area.Top + 1) - above - below - height;
    layout_.HemY = area.Top + above + std::max(0, free / 2) + height;
    const int half = Pixel(s_.HalfWidth * scale_);
    layout_.Piece = {layout_.CentreX - half, layout_.HemY - height, layout_.CentreX + half,
                     layout_.HemY};
  }

  std::string Fitted(const std::string& text, int width) const {
    std::string cut = text;
    while (!cut.empty() && screen_.TextWidth(cut) > width) cut.pop_back();
    return cut;
  }

  // Squares from the centre line and the hem, behind the piece only.
  void Grid() {
    layout_.GridInches = GridInches(scale_, s_.Unit);
    const double step = layout_.GridInches * scale_;
    const PixelRect& area = layout_.Area;
    const int across = static_cast<int>(std::ceil(s_.HalfWidth / layout_.GridInches));
    const int up = static_cast<int>(std::ceil(s_.Height / layout_.GridInches));
    const int left = std::max(area.Left, layout_.CentreX - Pixel(across * step));
    const int right = std::min(area.Right, layout_.CentreX + Pixel(across * step));
    const int top = std::max(area.Top, layout_.HemY - Pixel(up * step));
    const int bottom = std::min(area.Bottom, layout_.HemY);
    // Dotted, so that the grid stays light and the outline outweighs it
    // wherever both fall in one cell of the terminal's view.
    for (int k = 0; k <= across && layout_.CentreX + Pixel(k * step) <= right; ++k)
      for (int y = bottom; y >= top; y -= kGridDots)
        for (int x : {layout_.CentreX + Pixel(k * step), layout_.CentreX - Pixel(k * step)})
          screen_.PutPixel(x, y, PictureColour::Grid);
    for (int k = 0; k <= up && layout_.HemY - Pixel(k * step) >= top; ++k)
      for (int x = 0; layout_.CentreX + x <= right; x += kGridDots)
        for (int sx : {layout_.CentreX + x, layout_.CentreX - x})
          if (sx >= left) screen_.PutPixel(sx, layout_.HemY - Pixel(k * step), PictureColour::Grid);
  }

  // The right half as given, then its mirror image pixel for pixel, so that
  // the two halves are the same however the lines fall on the pixels.
  void Outline() {
    screen_.SetColour(PictureColour::Outline);
    const Polyline& half = s_.RightHalf;
    for (std::size_t i = 1; i < half.size(); ++i)
      screen_.Line(X(half[i - 1].X), Y(half[i - 1].Y), X(half[i].X), Y(half[i].Y));
    const PixelRect& piece = layout_.Piece;
    for (int y = std::max(0, piece.Top); y <= std::min(screen_.MaxY(), piece.Bottom); ++y)
      for (int x = layout_.CentreX + 1; x <= std::min(screen_.MaxX(), piece.Right); ++x)
        if (screen_.GetPixel(x, y) == PictureColour::Outline)
          screen_.PutPixel(2 * layout_.CentreX - x, y, PictureColour::Outline);
  }

  // Lines across the piece, stopping a pixel short of the outline.
  void Details() {
    screen_.SetColour(PictureColour::Detail);
    for (const Polyline& line : s_.Details) {
      if (line.size() != 2) continue;
      const int left = X(line[0].X) + 1, right = X(line[1].X) - 1;
      if (left <= right) screen_.Line(left, Y(line[0].Y), right, Y(line[1].Y));
    }
  }

  int LineOffset(const Dimension& d) const {
    const int lane = std::clamp(static_cast<int>(d.At), 0, 1);
    return around_.Lane[static_cast<int>(d.Place)][lane];
  }

  // Where the dimension line runs: a horizontal one at y from x1 to x2, or a
  // vertical one at x from y1 (top) to y2.
  struct Run {
    bool Vertical = false;
    int At = 0, From = 0, To = 0;
  };
  Run RunOf(const Dimension& d) const {
    const PixelRect& piece = layout_.Piece;
    switch (d.Place) {
      case DimensionPlace::Left: return {true, piece.Left - LineOffset(d), Y(d.To), Y(d.From)};
      case DimensionPlace::Right: return {true, piece.Right + LineOffset(d), Y(d.To), Y(d.From)};
      case DimensionPlace::Below: return {false, piece.Bottom + LineOffset(d), X(d.From), X(d.To)};
      case DimensionPlace::Above: return {false, piece.Top - LineOffset(d), X(d.From), X(d.To)};
      case DimensionPlace::Inside: return {false, Y(d.At), X(d.From), X(d.To)};
    }
    return {};
  }

  void DimensionLine(const Dimension& d) {
    const Run run = RunOf(d);
    screen_.SetColour(PictureColour::Dimension);
    const auto at = static_cast<std::int16_t>(run.At);
    const auto from = static_cast<std::int16_t>(run.From);
    const auto to = static_cast<std::int16_t>(run.To);
    if (run.Vertical) {
      screen_.Line(run.At, run.From, run.At, run.To);
      screen_.Line(run.At - kTick, run.From, run.At + kTick, run.From);
      screen_.Line(run.At - kTick, run.To, run.At + kTick, run.To);
      DrawArrowheadUp(screen_, at, from);
      DrawArrowheadDown(screen_, at, to);
    } else {
      screen_.Line(run.From, run.At, run.To, run.At);
      screen_.Line(run.From, run.At - kTick, run.From, run.At + kTick);
      screen_.Line(run.To, run.At - kTick, run.To, run.At + kTick);
      DrawArrowheadLeft(screen_, from, at);
      DrawArrowheadRight(screen_, to, at);
    }
  }

  // True when the figures can stand there: within the area, clear of the
  // piece (unless they belong inside it), of the lines and of other figures.
  bool Free(const PixelRect& r, bool inside) const {
    if (!r.Inside(layout_.Area) || r.Overlaps(layout_.Box)) return false;
    if (!inside && r.Overlaps(layout_.Piece)) return false;
    // Two blanks between figures side by side: with one, "5.5 in 5.25 in"
    // reads as one figure.
    const int blank = screen_.TextWidth("  ");
    for (const PixelRect& other : layout_.Labels)
      if (r.Overlaps({other.Left - blank, other.Top - kLabelSpace, other.Right + blank,
                      other.Bottom + kLabelSpace}))
        return false;
    for (int y = r.Top; y <= r.Bottom; ++y)
      for (int x = r.Left; x <= r.Right; ++x) {
        const int colour = screen_.GetPixel(x, y);
        if (colour == PictureColour::Outline || colour == PictureColour::Dimension) return false;
      }
    return true;
  }

  // Where the figures would stand: beside the middle of their line.
  PixelRect Wanted(const Dimension& d) const {
    const LabelSize size = SizeOf(screen_, d);
    const Run run = RunOf(d);
    const int middle = (run.From + run.To) / 2;
    PixelRect wanted;
    if (run.Vertical) {
      wanted.Top = middle - size.Height / 2;
      wanted.Left = d.Place == DimensionPlace::Left ? run.At - kLabelGap - size.Width
                                                    : run.At + kLabelGap + 1;
    } else {
      wanted.Left = middle - size.Width / 2;
      wanted.Top = d.Place == DimensionPlace::Above ? run.At - kLabelGap - size.Height
                                                    : run.At + kLabelGap + 1;
    }
    wanted.Right = wanted.Left + size.Width - 1;
    wanted.Bottom = wanted.Top + size.Height - 1;
    return wanted;
  }

  // The nearest free place for the figures, sliding along the line from its
  // middle, and away from the piece when that finds no room: left of a line
  // on the left, above one above, and so on. Beside its own line only, so
  // that the figures of two lines end to end never stand at the tick between
  // them; or anywhere along it, when the line is too crowded for that.
  std::optional<PixelRect> Search(const Dimension& d, bool besideOnly, int outs = 4) const {
    const LabelSize size = SizeOf(screen_, d);
    const Run run = RunOf(d);
    const int middle = (run.From + run.To) / 2;
    const PixelRect wanted = Wanted(d);
    const bool inside = d.Place == DimensionPlace::Inside;
    const int away = d.Place == DimensionPlace::Left || d.Place == DimensionPlace::Above ? -1 : 1;
    const int lineEnd = std::min(kTick, (run.To - run.From) / 2);
    const auto besideLine = [&](int along) {
      return middle + along >= run.From + lineEnd && middle + along <= run.To - lineEnd;
    };
    for (int out = 0; out < outs; ++out) {
      for (int shift = 0; shift <= 480; ++shift) {
        const int along = shift % 2 == 0 ? shift / 2 : -(shift + 1) / 2;
        if (besideOnly && !besideLine(along)) continue;
        const int across = away * out * (run.Vertical ? size.Width : size.Height) / 2;
        PixelRect r = wanted;
        r.Left += run.Vertical ? across : along;
        r.Right += run.Vertical ? across : along;
        r.Top += run.Vertical ? along : across;
        r.Bottom += run.Vertical ? along : across;
        if (Free(r, inside)) return r;
      }
    }
    return std::nullopt;
  }

  // Two short lines side by side (a narrow shoulder beside the back neck) can
  // each have their figures beside them when the first one's slide along
  // their line: tried before the second's go anywhere.
  std::optional<PixelRect> MakeRoom(const Dimension& d,
                                    const std::vector<const Dimension*>& placed) {
    for (std::size_t j = placed.size(); j-- > 0;) {
      const Dimension& other = *placed[j];
      if (other.Place != d.Place || other.At != d.At || !Beside(d)) continue;
      const PixelRect kept = layout_.Labels[j];
      layout_.Labels[j] = {-30000, -30000, -30000, -30000};
      const Run run = RunOf(other);
      const int lineEnd = std::min(kTick, (run.To - run.From) / 2);
      const PixelRect wanted = Wanted(other);
      const int middle = (run.From + run.To) / 2;
      for (int along = run.From + lineEnd - middle; along <= run.To - lineEnd - middle; ++along) {
        PixelRect r = wanted;
        (run.Vertical ? r.Top : r.Left) += along;
        (run.Vertical ? r.Bottom : r.Right) += along;
        if (!Free(r, false)) continue;
        layout_.Labels[j] = r;
        if (std::optional<PixelRect> mine = Search(d, true, 1)) return mine;
        layout_.Labels[j] = {-30000, -30000, -30000, -30000};
      }
      layout_.Labels[j] = kept;
    }
    return std::nullopt;
  }

  // Every line's figures placed, then written.
  void Labels() {
    std::vector<const Dimension*> placed;
    for (const Dimension& d : s_.Dimensions) {
      if (!Shown(d)) continue;
      std::optional<PixelRect> r = Search(d, true);
      if (!r) r = MakeRoom(d, placed);
      if (!r) r = Search(d, false);
      layout_.Labels.push_back(r.value_or(Wanted(d)));
      placed.push_back(&d);
    }
    for (std::size_t i = 0; i < placed.size(); ++i) Write(*placed[i], layout_.Labels[i]);
  }

  void Write(const Dimension& d, const PixelRect& at) {
    screen_.SetColour(0);
    screen_.Bar(at.Left, at.Top, at.Right, at.Bottom);
    screen_.SetColour(PictureColour::Label);
    const int width = at.Right - at.Left + 1;
    screen_.Text(at.Left + (width - screen_.TextWidth(d.Figure)) / 2, at.Top, d.Figure);
    if (!d.Count.empty())
      screen_.Text(at.Left + (width - screen_.TextWidth(d.Count)) / 2,
                   at.Top + screen_.TextHeight(), d.Count);
  }

  // The grid's square and the scale, to the right of the box.
  void Legend() {
    screen_.SetColour(PictureColour::Legend);
    const int x = kBoxX + kBoxWidth + 12;
    const int y = kBoxY + (kBoxHeight - screen_.TextHeight()) / 2;
    screen_.Text(x, y, GridText(layout_.GridInches, s_.Unit) + "    " + ScaleText(scale_, s_.Unit));
    if (!s_.Note.empty()) screen_.Text(x, y + screen_.TextHeight() + 2, s_.Note);
  }

  Framebuffer& screen_;
  const Schematic& s_;
  double scale_;
  Surround around_;
  PictureLayout layout_;
};

}  // namespace

std::string PictureTitle(Piece piece, const GarmentInfo& garment) {
  std::string name(garment.GarmentName.view());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // The page pads "Child's  2" to line up with "Child's 10"; a title does not.
  std::string size;
  for (char c : garment.SizeCode.view() == kCustomSizeCode ? std::string("custom size")
                                                           : SizeText(garment.SizeCode.view()))
    if (c != ' ' || (!size.empty() && size.back() != ' ')) size += c;
  std::string title = PieceName(piece);
  const char* joint = ": ";
  for (const std::string& part : {name, size}) {
    if (part.empty()) continue;
    title += joint + part;
    joint = ", ";
  }
  return title;
}

double PictureScale(const Framebuffer& screen, const PictureSource& source, LengthUnit unit) {
  std::optional<double> scale;
  for (Piece piece : {Piece::Back, Piece::Front, Piece::Sleeve}) {
    const std::optional<double> fits = FittingScale(screen, DrawingOf(piece, source, unit));
    if (fits && (!scale || *fits < *scale)) scale = fits;
  }
  if (!scale || !(*scale > 0)) return 1e-6;  // nothing fits: keep the lines on the screen
  return *scale >= 1 ? std::floor(*scale) : *scale;
}

PictureLayout DrawPiece(Framebuffer& screen, Piece piece, const PictureSource& source,
                        LengthUnit unit) {
  screen.Clear();
  const Schematic s = DrawingOf(piece, source, unit);
  PieceDrawing drawing(screen, s, PictureScale(screen, source, unit));
  return drawing.Draw(PictureTitle(piece, source.Garment));
}

}  // namespace purlane
