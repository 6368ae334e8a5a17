#pragma once
// The picture drawn in the terminal, for when there is no desktop to open a
// window on: the 80 x 25 cells of the text console.
// - Lines and shapes become braille dots: each cell two dots wide and four
//   high, a dot for a block of 4 x 4.8 pixels (half blocks where the terminal
//   has no braille). A cell takes the nearest console colour of most of its
//   pixels and shows the dots of that colour only; a lone pixel (a dotted
//   grid's) is too fine to show.
// - Graphics text still to be seen on the screen becomes plain text near its
//   place, moved a row when it would run into other text; inverted text shows
//   as dark letters on the light colour.
// - A rectangle holding nothing but text becomes a frame of line characters
//   around that text, so a small box with its choices reads as one.

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/terminal_query.h"
#include "views/picture_view.h"

namespace purlane {

struct PictureCell {
  char32_t Char = U' ';
  int Foreground = 7;  // 0..15
  int Background = 0;  // 0..7
  friend bool operator==(const PictureCell&, const PictureCell&) = default;
};

// The picture as a grid of cells: the console's 80 x 25, or a larger window's.
struct PictureCells {
  int Columns = kScreenColumns;
  int Rows = kScreenRows;
  std::vector<PictureCell> Cells = std::vector<PictureCell>(kScreenColumns * kScreenRows);
  auto begin() const { return Cells.begin(); }
  auto end() const { return Cells.end(); }
  friend bool operator==(const PictureCells&, const PictureCells&) = default;
};

// Columns and rows count from 1, as on the console.
inline PictureCell& CellAt(PictureCells& cells, int column, int row) {
  return cells.Cells[static_cast<std::size_t>((row - 1) * cells.Columns + (column - 1))];
}
inline const PictureCell& CellAt(const PictureCells& cells, int column, int row) {
  return cells.Cells[static_cast<std::size_t>((row - 1) * cells.Columns + (column - 1))];
}

// Braille dots, or, for terminals whose fonts have none, the upper and lower
// half blocks of code page 437 (a dot for a block of 8 x 9.6 pixels).
enum class CellStyle { Braille, Blocks };

PictureCells RenderPictureCells(const Framebuffer& screen, CellStyle style = CellStyle::Braille);
// The same on a grid of any size; a cell covers 640 / columns x 480 / rows pixels.
PictureCells RenderPictureCells(const Framebuffer& screen, CellStyle style, int columns, int rows);

// The grid a window of `columns` x `rows` holds with the picture's shape on
// the console (80 x 25) kept: never smaller than the console's.
std::pair<int, int> PictureGridFor(int columns, int rows);

// The style that a terminal of this type (TERM) can show.
CellStyle CellStyleForTerminal(const char* term);

// Shows the picture on a console and reads its keys. The console's screen is
// the picture's while it is shown: the caller redraws its page afterwards.
// On a real terminal (`channel`) the picture is, by what the terminal can:
// - an image (kitty graphics, or sixel where the window has the room for
//   640 x 480 pixels), the texts and the box in it, pixel for pixel;
// - else the cells, on the whole window when it is larger than 80 x 25;
// and it is drawn again when the window changes size. Closing the view
// leaves no image behind.
class TerminalPictureView : public PictureView {
 public:
  explicit TerminalPictureView(Console& console,
                               CellStyle style = CellStyleForTerminal(std::getenv("TERM")),
                               TerminalChannel* channel = nullptr,
                               const TerminalGraphics& graphics = {});
  ~TerminalPictureView() override;
  TerminalPictureView(const TerminalPictureView&) = delete;
  TerminalPictureView& operator=(const TerminalPictureView&) = delete;
  void Show(const Framebuffer& screen) override;

  enum class Way { ConsoleCells, WindowCells, Kitty, Sixel };
  Way ShownAs() const { return way_; }

 protected:
  Keystroke NextKey() override;

 private:
  void TakeOff();

  Console& console_;
  CellStyle style_;
  TerminalChannel* channel_;
  TerminalGraphics graphics_;
  Way way_ = Way::ConsoleCells;
  const Framebuffer* shown_ = nullptr;
  TerminalGeometry shownOn_;
};

// The terminal view for `console`: when it is a real terminal, asked (once a
// run) what it can show.
std::unique_ptr<TerminalPictureView> OpenTerminalPictureView(Console& console);

}  // namespace purlane
