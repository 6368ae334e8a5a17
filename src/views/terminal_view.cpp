#include "views/terminal_view.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace purlane {
namespace {

// The cell row (from 1) that holds pixel row y.
int RowOf(int y) { return std::clamp(y * kScreenRows / kGraphicsHeight + 1, 1, kScreenRows); }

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
  Renderer(const Framebuffer& screen, CellStyle style) : screen_(screen), style_(style) {}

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
      if (taken_[static_cast<std::size_t>((row - 1) * kScreenColumns + (c - 1))]) return false;
    }
    return true;
  }

  void PlaceLabels() {
    for (const TextMark& mark : screen_.Texts()) {
      Label label;
      if (!StillShown(screen_, mark, label)) continue;
      label.Text = mark.Text.substr(0, kScreenColumns);
      const int length = static_cast<int>(label.Text.size());
      label.Box = PixelBox{mark.X, mark.Y, mark.X + screen_.TextWidth(mark.Text) - 1,
                           mark.Y + screen_.TextHeight() - 1};
      label.Column = std::clamp(mark.X / 8 + 1, 1, kScreenColumns - length + 1);
      const int wanted = RowOf(mark.Y + screen_.TextHeight() / 2);
      // The nearest row where it runs into no other text: below first, then above.
      label.Row = 0;
      for (int step = 0; step < 2 * kScreenRows && label.Row == 0; ++step) {
        const int row = wanted + (step % 2 == 1 ? (step + 1) / 2 : -step / 2);
        if (row >= 1 && row <= kScreenRows && Free(label.Column, row, length)) label.Row = row;
      }
      if (label.Row == 0) continue;
      for (int c = label.Column; c < label.Column + length; ++c) {
        taken_[static_cast<std::size_t>((label.Row - 1) * kScreenColumns + (c - 1))] = true;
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
      frame.Left = std::clamp(mark.Left / 8 + 1, 1, kScreenColumns);
      frame.Right = std::clamp(mark.Right / 8 + 1, 1, kScreenColumns);
      frame.Top = RowOf(mark.Top);
      frame.Bottom = RowOf(mark.Bottom);
      for (const Label* label : frame.Inside) {
        frame.Left = std::min(frame.Left, label->Column - 1);
        frame.Right = std::max(frame.Right, label->Column + static_cast<int>(label->Text.size()));
        frame.Top = std::min(frame.Top, label->Row - 1);
        frame.Bottom = std::max(frame.Bottom, label->Row + 1);
      }
      frame.Left = std::max(frame.Left, 1);
      frame.Top = std::max(frame.Top, 1);
      frame.Right = std::min(frame.Right, kScreenColumns);
      frame.Bottom = std::min(frame.Bottom, kScreenRows);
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
    const auto top = [down](int dot) { return dot * kGraphicsHeight / (kScreenRows * down); };
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        // A cell shows one colour: the one most of its pixels have (on a tie
        // the later one), and only the dots of that colour, so that a faint
        // grid does not thicken a line that crosses it.
        std::array<int, kGraphicsColours> count{};
        const auto visit = [&](const auto& use) {
          for (int dotRow = 0; dotRow < down; ++dotRow) {
            const int dot = (row - 1) * down + dotRow;
            for (int dotColumn = 0; dotColumn < across; ++dotColumn) {
              const int left = (column - 1) * 8 + dotColumn * 8 / across;
              for (int y = top(dot); y < top(dot + 1); ++y) {
                for (int x = left; x < left + 8 / across; ++x) {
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

  const Framebuffer& screen_;
  const CellStyle style_;
  PictureCells cells_{};
  std::vector<bool> excluded_ =
      std::vector<bool>(static_cast<std::size_t>(kGraphicsWidth * kGraphicsHeight), false);
  std::array<bool, kScreenColumns * kScreenRows> taken_{};
  std::vector<Label> labels_;
  std::vector<Frame> frames_;
};

}  // namespace

PictureCells RenderPictureCells(const Framebuffer& screen, CellStyle style) {
  return Renderer(screen, style).Render();
}

CellStyle CellStyleForTerminal(const char* term) {
  // The Linux console's fonts have the PC's block characters but no braille.
  const std::string_view name = term != nullptr ? term : "";
  return name == "linux" || name.starts_with("linux-") ? CellStyle::Blocks : CellStyle::Braille;
}

void TerminalPictureView::Show(const Framebuffer& screen) {
  const PictureCells cells = RenderPictureCells(screen, style_);
  for (int row = 1; row <= kScreenRows; ++row) {
    console_.MoveTo(1, row);
    for (int column = 1; column <= kScreenColumns; ++column) {
      const PictureCell& cell = CellAt(cells, column, row);
      console_.SetBackground(cell.Background);
      console_.SetForeground(cell.Foreground);
      const int code = UnicodeToCp437(cell.Char);
      if (code > 0) {
        console_.Write(std::string(1, static_cast<char>(code)));
      } else {
        console_.WriteUnicode(cell.Char);
      }
      // The cursor stops at the last column; the next row starts afresh.
    }
  }
  console_.SetBackground(0);
  console_.SetForeground(7);
  console_.MoveTo(kScreenColumns, kScreenRows);
}

}  // namespace purlane
