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

#include <array>
#include <cstdlib>

#include "platform/console.h"
#include "views/picture_view.h"

namespace purlane {

struct PictureCell {
  char32_t Char = U' ';
  int Foreground = 7;  // 0..15
  int Background = 0;  // 0..7
  friend bool operator==(const PictureCell&, const PictureCell&) = default;
};

using PictureCells = std::array<PictureCell, kScreenColumns * kScreenRows>;

// Columns and rows count from 1, as on the console.
inline PictureCell& CellAt(PictureCells& cells, int column, int row) {
  return cells[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
}
inline const PictureCell& CellAt(const PictureCells& cells, int column, int row) {
  return cells[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
}

// Braille dots, or, for terminals whose fonts have none, the upper and lower
// half blocks of code page 437 (a dot for a block of 8 x 9.6 pixels).
enum class CellStyle { Braille, Blocks };

PictureCells RenderPictureCells(const Framebuffer& screen, CellStyle style = CellStyle::Braille);

// The style that a terminal of this type (TERM) can show.
CellStyle CellStyleForTerminal(const char* term);

// Shows the cells on a console and reads its keys. The console's screen is
// the picture's while it is shown: the caller redraws its page afterwards.
class TerminalPictureView : public PictureView {
 public:
  explicit TerminalPictureView(Console& console,
                               CellStyle style = CellStyleForTerminal(std::getenv("TERM")))
      : console_(console), style_(style) {}
  void Show(const Framebuffer& screen) override;

 protected:
  Keystroke NextKey() override { return console_.ReadKey(); }

 private:
  Console& console_;
  CellStyle style_;
};

}  // namespace purlane
