#include "views/terminal_view.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics/png_encoder.h"
#include "platform/utf8.h"
#include "views/terminal_images.h"

namespace purlane {
namespace {

// The cell row or column (from 1) of `cells` that holds pixel `at` of `pixels`.
int CellOf(int at, int pixels, int cells) { return std::clamp(at * cells / pixels + 1, 1, cells); }

// The console colour nearest to what a picture colour shows as; backgrounds
// have only the first eight.
int NearestConsoleColour(const Rgb& rgb, int colours) {
  int best = 0;
  long bestDistance = std::numeric_limits<long>::max();
  for (int colour = 0; colour < colours; ++colour) {
    const Rgb c = HardwareColourRgb(kStandardPalette[static_cast<std::size_t>(colour)]);
    const long r = rgb.Red - c.Red, g = rgb.Green - c.Green, b = rgb.Blue - c.Blue;
    const long distance = r * r + g * g + b * b;
    if (distance < bestDistance) best = colour, bestDistance = distance;
  }
  return best;
}

struct PixelBox {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;  // inclusive
  bool Holds(const PixelBox& other) const {
    return other.Left > Left && other.Right < Right && other.Top > Top && other.Bottom < Bottom;
  }
};

// A piece of graphics text still to be seen, and where it goes on the console.
struct Label {
  std::string Text;
  PixelBox Box;
  int On = 0, Off = 0;  // colour of its letters and around them
  int Column = 0, Row = 0;
};

// Whether the text is still on the screen as drawn (or inverted since): its
// letters' pixels share one colour, and the rest of its box is mostly another.
bool StillShown(const Framebuffer& screen, const TextMark& mark, Label& label) {
  const ConsoleFont& font = screen.Font();
  int on = -1;
  std::array<int, kGraphicsColours> off{};
  for (std::size_t i = 0; i < mark.Text.size(); ++i) {
    const auto code = static_cast<unsigned char>(mark.Text[i]);
    for (int row = 0; row < font.Height(); ++row) {
      for (int column = 0; column < font.Width(); ++column) {
        const int value =
            screen.GetPixel(mark.X + static_cast<int>(i) * font.Width() + column, mark.Y + row);
        if (!font.PixelSet(code, column, row)) {
          ++off[static_cast<std::size_t>(value)];
        } else if (on < 0) {
          on = value;
        } else if (on != value) {
          return false;
        }
      }
    }
  }
  if (on < 0) return false;  // only blanks
  label.On = on;
  label.Off = static_cast<int>(std::max_element(off.begin(), off.end()) - off.begin());
  return label.On != label.Off;
}

bool RectangleShown(const Framebuffer& screen, const RectangleMark& mark) {
  for (int x = mark.Left; x <= mark.Right; ++x) {
    if (screen.GetPixel(x, mark.Top) != mark.Colour) return false;
    if (screen.GetPixel(x, mark.Bottom) != mark.Colour) return false;
  }
  for (int y = mark.Top; y <= mark.Bottom; ++y) {
    if (screen.GetPixel(mark.Left, y) != mark.Colour) return false;
    if (screen.GetPixel(mark.Right, y) != mark.Colour) return false;
  }
  return true;
}

class Renderer {
 public:
  Renderer(const Framebuffer& screen, CellStyle style, int columns, int rows)
      : screen_(screen), style_(style), columns_(columns), rows_(rows) {
    cells_.Columns = columns;
    cells_.Rows = rows;
    cells_.Cells.assign(static_cast<std::size_t>(columns * rows), PictureCell{});
    taken_.assign(cells_.Cells.size(), false);
  }

  PictureCells Render() {
    PlaceLabels();
    PlaceFrames();
    DrawDots();
    for (const Frame& frame : frames_) DrawFrame(frame);
    for (const Label& label : labels_) DrawLabel(label);
    return cells_;
  }

 private:
  struct Frame {
    PixelBox Box;
    int Colour = 0;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // cells
    std::vector<const Label*> Inside;
  };

  void Exclude(const PixelBox& box) {
    for (int y = std::max(box.Top, 0); y <= std::min(box.Bottom, kGraphicsHeight - 1); ++y) {
      for (int x = std::max(box.Left, 0); x <= std::min(box.Right, kGraphicsWidth - 1); ++x) {
        excluded_[static_cast<std::size_t>(y * kGraphicsWidth + x)] = true;
      }
    }
  }

  bool Free(int column, int row, int length) const {
    for (int c = column; c < column + length; ++c) {
      if (taken_[static_cast<std::size_t>((row - 1) * columns_ + (c - 1))]) return false;
    }
    return true;
  }

  void PlaceLabels() {
    for (const TextMark& mark : screen_.Texts()) {
      Label label;
      if (!StillShown(screen_, mark, label)) continue;
      label.Text = mark.Text.substr(0, static_cast<std::size_t>(columns_));
      const int length = static_cast<int>(label.Text.size());
      label.Box = PixelBox{mark.X, mark.Y, mark.X + screen_.TextWidth(mark.Text) - 1,
                           mark.Y + screen_.TextHeight() - 1};
      label.Column = std::clamp(Column(mark.X), 1, columns_ - length + 1);
      const int wanted = Row(mark.Y + screen_.TextHeight() / 2);
      // The nearest row where it runs into no other text: below first, then above.
      label.Row = 0;
      for (int step = 0; step < 2 * rows_ && label.Row == 0; ++step) {
        const int row = wanted + (step % 2 == 1 ? (step + 1) / 2 : -step / 2);
        if (row >= 1 && row <= rows_ && Free(label.Column, row, length)) label.Row = row;
      }
      if (label.Row == 0) continue;
      for (int c = label.Column; c < label.Column + length; ++c) {
        taken_[static_cast<std::size_t>((label.Row - 1) * columns_ + (c - 1))] = true;
      }
      Exclude(label.Box);
      labels_.push_back(label);
    }
  }

  // A rectangle holding text and nothing else, save the light colour around
  // inverted text, reads better as a frame of line characters.
  void PlaceFrames() {
    for (const RectangleMark& mark : screen_.Rectangles()) {
      // One in the background colour is no frame to be seen.
      if (mark.Colour == screen_.BackgroundColour() || !RectangleShown(screen_, mark)) continue;
      Frame frame;
      frame.Box = PixelBox{mark.Left, mark.Top, mark.Right, mark.Bottom};
      frame.Colour = mark.Colour;
      std::array<bool, kGraphicsColours> allowed{};
      allowed[0] = true;
      for (const Label& label : labels_) {
        if (!frame.Box.Holds(label.Box)) continue;
        frame.Inside.push_back(&label);
        allowed[static_cast<std::size_t>(label.Off)] = true;
      }
      if (frame.Inside.empty()) continue;
      bool onlyText = true;
      for (int y = mark.Top + 1; y < mark.Bottom && onlyText; ++y) {
        for (int x = mark.Left + 1; x < mark.Right && onlyText; ++x) {
          const bool inside =
              std::any_of(frame.Inside.begin(), frame.Inside.end(), [x, y](const Label* label) {
                return x >= label->Box.Left && x <= label->Box.Right && y >= label->Box.Top &&
                       y <= label->Box.Bottom;
              });
          if (!inside && !allowed[static_cast<std::size_t>(screen_.GetPixel(x, y))]) {
            onlyText = false;
          }
        }
      }
      if (!onlyText) continue;
      frame.Left = Column(mark.Left);
      frame.Right = Column(mark.Right);
      frame.Top = Row(mark.Top);
      frame.Bottom = Row(mark.Bottom);
      for (const Label* label : frame.Inside) {
        frame.Left = std::min(frame.Left, label->Column - 1);
        frame.Right = std::max(frame.Right, label->Column + static_cast<int>(label->Text.size()));
        frame.Top = std::min(frame.Top, label->Row - 1);
        frame.Bottom = std::max(frame.Bottom, label->Row + 1);
      }
      frame.Left = std::max(frame.Left, 1);
      frame.Top = std::max(frame.Top, 1);
      frame.Right = std::min(frame.Right, columns_);
      frame.Bottom = std::min(frame.Bottom, rows_);
      Exclude(frame.Box);
      frames_.push_back(frame);
    }
  }

  // A pixel with no neighbour of its colour: a dotted grid's, too fine for
  // the cells, which would bury the lines under dots.
  bool Lone(int x, int y, int value) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx != 0 || dy != 0) && screen_.GetPixel(x + dx, y + dy) == value) return false;
      }
    }
    return true;
  }

  void DrawDots() {
    // Braille: 2 x 4 dots a cell; blocks: an upper and a lower half.
    const bool braille = style_ == CellStyle::Braille;
    const int across = braille ? 2 : 1;
    const int down = braille ? 4 : 2;
    static constexpr int kBraille[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    static constexpr char32_t kBlocks[4] = {U' ', U'\u2580', U'\u2584', U'\u2588'};
    const auto top = [this, down](int dot) { return dot * kGraphicsHeight / (rows_ * down); };
    const auto left = [this, across](int dot) {
      return dot * kGraphicsWidth / (columns_ * across);
    };
    for (int row = 1; row <= rows_; ++row) {
      for (int column = 1; column <= columns_; ++column) {
        // A cell shows one colour: the one most of its pixels have (on a tie
        // the later one), and only the dots of that colour, so that a faint
        // grid does not thicken a line that crosses it.
        std::array<int, kGraphicsColours> count{};
        const auto visit = [&](const auto& use) {
          for (int dotRow = 0; dotRow < down; ++dotRow) {
            const int dot = (row - 1) * down + dotRow;
            for (int dotColumn = 0; dotColumn < across; ++dotColumn) {
              const int acrossDot = (column - 1) * across + dotColumn;
              for (int y = top(dot); y < top(dot + 1); ++y) {
                for (int x = left(acrossDot); x < left(acrossDot + 1); ++x) {
                  const auto at = static_cast<std::size_t>(y * kGraphicsWidth + x);
                  const int value = screen_.Pixels()[at];
                  if (value != 0 && !excluded_[at] && !Lone(x, y, value)) {
                    use(value, dotRow, dotColumn);
                  }
                }
              }
            }
          }
        };
        visit([&count](int value, int, int) { ++count[static_cast<std::size_t>(value)]; });
        int colour = 0;
        for (int c = 1; c < kGraphicsColours; ++c) {
          if (count[static_cast<std::size_t>(c)] >= count[static_cast<std::size_t>(colour)]) {
            colour = c;
          }
        }
        if (count[static_cast<std::size_t>(colour)] == 0) continue;
        int bits = 0;
        visit([&](int value, int dotRow, int dotColumn) {
          if (value == colour) bits |= braille ? kBraille[dotRow][dotColumn] : 1 << dotRow;
        });
        const char32_t shown = braille ? static_cast<char32_t>(0x2800 + bits) : kBlocks[bits];
        CellAt(cells_, column, row) = PictureCell{
            shown, NearestConsoleColour(screen_.ColourRgb(colour), kGraphicsColours), 0};
      }
    }
  }

  void DrawFrame(const Frame& frame) {
    const int colour = NearestConsoleColour(screen_.ColourRgb(frame.Colour), kGraphicsColours);
    for (int row = frame.Top; row <= frame.Bottom; ++row) {
      for (int column = frame.Left; column <= frame.Right; ++column) {
        const bool top = row == frame.Top, bottom = row == frame.Bottom;
        const bool left = column == frame.Left, right = column == frame.Right;
        char32_t c = U' ';
        if ((top || bottom) && (left || right)) {
          c = top ? (left ? U'┌' : U'┐') : (left ? U'└' : U'┘');
        } else if (top || bottom) {
          c = U'─';
        } else if (left || right) {
          c = U'│';
        }
        CellAt(cells_, column, row) = PictureCell{c, colour, 0};
      }
    }
    // Inverted text in the frame is a bar across it, as on the picture.
    for (const Label* label : frame.Inside) {
      if (label->Off == 0 || label->Row <= frame.Top || label->Row >= frame.Bottom) continue;
      const int background = NearestConsoleColour(screen_.ColourRgb(label->Off), 8);
      for (int column = frame.Left + 1; column < frame.Right; ++column) {
        CellAt(cells_, column, label->Row) = PictureCell{U' ', 7, background};
      }
    }
  }

  void DrawLabel(const Label& label) {
    const int foreground = NearestConsoleColour(screen_.ColourRgb(label.On), kGraphicsColours);
    const int background = NearestConsoleColour(screen_.ColourRgb(label.Off), 8);
    for (std::size_t i = 0; i < label.Text.size(); ++i) {
      const auto code = static_cast<unsigned char>(label.Text[i]);
      CellAt(cells_, label.Column + static_cast<int>(i), label.Row) =
          PictureCell{Cp437ToUnicode(code), foreground, background};
    }
  }

  int Column(int x) const { return CellOf(x, kGraphicsWidth, columns_); }
  int Row(int y) const { return CellOf(y, kGraphicsHeight, rows_); }

  const Framebuffer& screen_;
  const CellStyle style_;
  const int columns_;
  const int rows_;
  PictureCells cells_;
  std::vector<bool> excluded_ =
      std::vector<bool>(static_cast<std::size_t>(kGraphicsWidth * kGraphicsHeight), false);
  std::vector<bool> taken_;
  std::vector<Label> labels_;
  std::vector<Frame> frames_;
};

}  // namespace

PictureCells RenderPictureCells(const Framebuffer& screen, CellStyle style) {
  return RenderPictureCells(screen, style, kScreenColumns, kScreenRows);
}

PictureCells RenderPictureCells(const Framebuffer& screen, CellStyle style, int columns, int rows) {
  return Renderer(screen, style, columns, rows).Render();
}

std::pair<int, int> PictureGridFor(int columns, int rows) {
  // Scaled by the smaller of the two ratios, so the whole picture shows.
  if (columns * kScreenRows <= rows * kScreenColumns) {
    return {std::max(columns, kScreenColumns),
            std::max(columns * kScreenRows / kScreenColumns, kScreenRows)};
  }
  return {std::max(rows * kScreenColumns / kScreenRows, kScreenColumns),
          std::max(rows, kScreenRows)};
}

CellStyle CellStyleForTerminal(const char* term) {
  // The Linux console's fonts have the PC's block characters but no braille.
  const std::string_view name = term != nullptr ? term : "";
  return name == "linux" || name.starts_with("linux-") ? CellStyle::Blocks : CellStyle::Braille;
}

namespace {

// How often the window's size is looked at while a picture waits for a key.
constexpr int kSizeTurn = 50;

// Pixels of a cell: as the terminal said, else the window's pixels over its
// cells; 0 x 0 when neither is known.
std::pair<int, int> CellPixels(const TerminalGraphics& graphics, const TerminalGeometry& window) {
  if (graphics.CellWidth > 0 && graphics.CellHeight > 0)
    return {graphics.CellWidth, graphics.CellHeight};
  const auto per = [&window](int width, int height) -> std::pair<int, int> {
    if (width <= 0 || height <= 0 || window.Columns <= 0 || window.Rows <= 0) return {0, 0};
    return {width / window.Columns, height / window.Rows};
  };
  const std::pair<int, int> fromWindow = per(window.Width, window.Height);
  return fromWindow.first > 0 ? fromWindow : per(graphics.TextWidth, graphics.TextHeight);
}

// How many cells of `cell` pixels hold `pixels`, the last one perhaps in part.
int CellsFor(int pixels, int cell) { return cell > 0 ? (pixels + cell - 1) / cell : 0; }

// The cells as bytes for a terminal with `colours` colours, from the top left.
std::string CellBytes(const PictureCells& cells, int colours) {
  static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  std::string out;
  for (int row = 1; row <= cells.Rows; ++row) {
    out += "\033[" + std::to_string(row) + ";1H";
    std::string last;
    for (int column = 1; column <= cells.Columns; ++column) {
      const PictureCell& cell = CellAt(cells, column, row);
      std::string look = "\033[0";
      if (colours > 0) {
        const int foreground = kAnsi[static_cast<std::size_t>(cell.Foreground & 7)];
        if (cell.Foreground < 8) {
          look += ";3" + std::to_string(foreground);
        } else {
          look += colours >= 16 ? ";9" + std::to_string(foreground)
                                : ";1;3" + std::to_string(foreground);
        }
        look += ";4" + std::to_string(kAnsi[static_cast<std::size_t>(cell.Background & 7)]);
      }
      look += "m";
      if (look != last) out += look;
      last = look;
      out += EncodeUtf8(cell.Char);
    }
  }
  return out + "\033[0m";
}

void ShowOnConsole(Console& console, const PictureCells& cells) {
  for (int row = 1; row <= kScreenRows; ++row) {
    console.MoveTo(1, row);
    for (int column = 1; column <= kScreenColumns; ++column) {
      const PictureCell& cell = CellAt(cells, column, row);
      console.SetBackground(cell.Background);
      console.SetForeground(cell.Foreground);
      const int code = UnicodeToCp437(cell.Char);
      if (code > 0) {
        console.Write(std::string(1, static_cast<char>(code)));
      } else {
        console.WriteUnicode(cell.Char);
      }
      // The cursor stops at the last column; the next row starts afresh.
    }
  }
  console.SetBackground(0);
  console.SetForeground(7);
  console.MoveTo(kScreenColumns, kScreenRows);
}

}  // namespace

TerminalPictureView::TerminalPictureView(Console& console, CellStyle style,
                                         TerminalChannel* channel, const TerminalGraphics& graphics)
    : console_(console), style_(style), channel_(channel), graphics_(graphics) {}

TerminalPictureView::~TerminalPictureView() { TakeOff(); }

void TerminalPictureView::TakeOff() {
  if (channel_ == nullptr) return;
  if (way_ == Way::Kitty) channel_->WriteRaw(KittyRemove(), {});
  // What was drawn past the console's knowledge goes with its next refresh.
  if (way_ != Way::ConsoleCells) channel_->RepaintAll();
}

void TerminalPictureView::Show(const Framebuffer& screen) {
  shown_ = &screen;
  Way way = Way::ConsoleCells;
  std::pair<int, int> grid{kScreenColumns, kScreenRows};
  std::pair<int, int> kittyCells{0, 0};
  CellArea covered;
  if (channel_ != nullptr) {
    shownOn_ = channel_->Geometry();
    const TerminalGeometry& window = shownOn_;
    const auto [cellWidth, cellHeight] = CellPixels(graphics_, window);
    const bool known = cellWidth > 0 && cellHeight > 0;
    const bool roomy = known && window.Columns * cellWidth >= kGraphicsWidth &&
                       window.Rows * cellHeight >= kGraphicsHeight;
    grid = PictureGridFor(window.Columns, window.Rows);
    // The cells under the picture at its own size.
    covered.Columns = CellsFor(kGraphicsWidth, cellWidth);
    covered.Rows = CellsFor(kGraphicsHeight, cellHeight);
    if (window.Columns < kScreenColumns || window.Rows < kScreenRows) {
      way = Way::ConsoleCells;  // the console asks for more room meanwhile
    } else if (graphics_.Kitty) {
      way = Way::Kitty;
      if (!known) {
        kittyCells = {kScreenColumns, kScreenRows};
      } else if (!roomy) {
        // Smaller, as large as the window takes with the picture's shape.
        const double scale = std::min(window.Columns * cellWidth / double(kGraphicsWidth),
                                      window.Rows * cellHeight / double(kGraphicsHeight));
        kittyCells = {std::max(1, int(kGraphicsWidth * scale / cellWidth)),
                      std::max(1, int(kGraphicsHeight * scale / cellHeight))};
      }
      if (kittyCells.first > 0)
        covered.Columns = kittyCells.first, covered.Rows = kittyCells.second;
    } else if (graphics_.Sixel && known && window.Columns * cellWidth >= kGraphicsWidth &&
               // A row to spare: an image down to the last row scrolls the screen.
               (window.Rows - 1) * cellHeight >= kGraphicsHeight &&
               (graphics_.SixelWidth == 0 || graphics_.SixelWidth >= kGraphicsWidth) &&
               (graphics_.SixelHeight == 0 || graphics_.SixelHeight >= kGraphicsHeight)) {
      way = Way::Sixel;
    } else if (grid.first > kScreenColumns && grid.second > kScreenRows) {
      way = Way::WindowCells;
      covered.Columns = grid.first;
      covered.Rows = grid.second;
    }
  }
  std::string bytes;
  if (way == Way::Kitty) {
    const OutcomeOf<std::string> png = EncodePng(screen);
    if (png) bytes = KittyRemove() + KittyPicture(png.Value(), kittyCells.first, kittyCells.second);
  } else if (way == Way::Sixel) {
    const OutcomeOf<std::string> sixel = SixelPicture(screen);
    if (sixel) bytes = sixel.Value();
  } else if (way == Way::WindowCells) {
    bytes =
        CellBytes(RenderPictureCells(screen, style_, grid.first, grid.second), channel_->Colours());
  }
  if (way != Way::ConsoleCells && bytes.empty()) way = Way::ConsoleCells;
  // Shown the same way before, the picture stands on a blank console already:
  // clearing it again would draw the blanks over the picture first.
  const bool again = way == way_;
  if (way != way_) TakeOff();
  way_ = way;

  if (way == Way::ConsoleCells) {
    ShowOnConsole(console_, RenderPictureCells(screen, style_));
    return;
  }
  // Under the picture the console is blank, so that it shows nothing else.
  console_.SetBackground(0);
  console_.SetForeground(7);
  if (!again) console_.Clear();
  // The picture's top left corner is where the console leaves the cursor.
  console_.MoveTo(1, 1);
  channel_->WriteRaw(bytes, covered);
  console_.MoveTo(kScreenColumns, kScreenRows);
}

Keystroke TerminalPictureView::NextKey() {
  if (channel_ == nullptr) return console_.ReadKey();
  for (;;) {
    if (console_.KeyWaiting()) return console_.ReadKey();
    // Waiting sees to the signals, a resize among them, before the size is read.
    console_.Wait(kSizeTurn);
    if (shown_ != nullptr && channel_->Geometry() != shownOn_) Show(*shown_);
  }
}

std::unique_ptr<TerminalPictureView> OpenTerminalPictureView(Console& console) {
  const CellStyle style = CellStyleForTerminal(std::getenv("TERM"));
  auto* channel = dynamic_cast<TerminalChannel*>(&console);
  if (channel == nullptr) return std::make_unique<TerminalPictureView>(console, style);
  return std::make_unique<TerminalPictureView>(console, style, channel, channel->Graphics());
}

}  // namespace purlane
