/*
 * Checks how a picture of 640 by 480 pixels becomes 80 by 25 character cells: pixels turn into
 * braille dots or half blocks, text into real characters, and a rectangle around text into a
 * frame. Pixels count from 0 and cells from 1, and a cell covers 8 by 19.2 pixels, which is where
 * the expected positions come from. The tests draw on a Framebuffer, render it and compare cells,
 * rendering again after each change to the screen; the last one goes through a view onto a memory
 * console instead.
 */
#include "views/terminal_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/font.h"
#include "testing/memory_console.h"

namespace purlane {
namespace {

// Counts the whole Unicode braille block, the empty pattern 0x2800 included, so a count of 0 also
// means that blank cells are not written as empty braille.
int BrailleCells(const PictureCells& cells) {
  int count = 0;
  for (const PictureCell& cell : cells) count += cell.Char >= 0x2800 && cell.Char <= 0x28FF;
  return count;
}

// Reads along one row only. Nothing here stops at the right edge, so the caller keeps column +
// length - 1 within 80.
std::u32string Text(const PictureCells& cells, int column, int row, int length) {
  std::u32string text;
  for (int c = column; c < column + length; ++c) text += CellAt(cells, c, row).Char;
  return text;
}

TEST(TerminalViewTest, EachCellIsTwoByFourBrailleDotsOfFourByAboutFivePixels) {
  struct Case {
    int X, Y;
    int Column, Row;
    char32_t Char;
  };
  // The dots of a cell are 0x01, 0x02, 0x04, 0x40 down the left and 0x08, 0x10, 0x20, 0x80 down
  // the right. A dot is 4.8 pixels high and its first pixel is rounded down: 2 * 4.8 = 9.6, so y 9
  // is already the third dot, and 4 * 4.8 = 19.2, so y 19 is already text row 2.
  const std::vector<Case> cases = {
      {0, 0, 1, 1, U'\u2801'},       {3, 3, 1, 1, U'\u2801'},       {4, 0, 1, 1, U'\u2808'},
      {0, 5, 1, 1, U'\u2802'},       {0, 9, 1, 1, U'\u2804'},       {0, 15, 1, 1, U'\u2840'},
      {7, 18, 1, 1, U'\u2880'},      {7, 19, 1, 2, U'\u2808'},      {8, 0, 2, 1, U'\u2801'},
      {639, 479, 80, 25, U'\u2880'}, {320, 240, 41, 13, U'\u2804'},
  };
  for (const Case& c : cases) {
    Framebuffer screen(testing::Font());
    // Two pixels side by side, in the same dot: a lone one is left out.
    screen.PutPixel(c.X, c.Y, 12);
    // Flipping the lowest bit pairs 0 with 1, 7 with 6 and 639 with 638, so the neighbour never
    // leaves the 4-pixel dot or the screen.
    screen.PutPixel(c.X ^ 1, c.Y, 12);
    const PictureCells cells = RenderPictureCells(screen);
    EXPECT_EQ(BrailleCells(cells), 1) << c.X << "," << c.Y;
    const PictureCell& cell = CellAt(cells, c.Column, c.Row);
    EXPECT_EQ(cell.Char, c.Char) << c.X << "," << c.Y;
    EXPECT_EQ(cell.Foreground, 12);
    EXPECT_EQ(cell.Background, 0);
  }
  // A blank screen is blank cells.
  EXPECT_EQ(BrailleCells(RenderPictureCells(Framebuffer(testing::Font()))), 0);
}

TEST(TerminalViewTest, WithoutBrailleACellIsAnUpperAndALowerHalfBlock) {
  struct Case {
    std::vector<std::pair<int, int>> Pixels;
    char32_t Char;
  };
  // The cell's 19 pixel rows split near the middle: y 8 still counts as the upper half and y 10 as
  // the lower. Pixels in both halves give the full block.
  const std::vector<Case> cases = {
      {{{0, 0}}, U'▀'},  {{{7, 8}}, U'▀'},          {{{0, 10}}, U'▄'},
      {{{3, 18}}, U'▄'}, {{{1, 2}, {6, 15}}, U'█'},
  };
  for (const Case& c : cases) {
    Framebuffer screen(testing::Font());
    for (const auto& [x, y] : c.Pixels) {
      screen.PutPixel(x, y, 14);
      screen.PutPixel(x ^ 1, y, 14);
    }
    const PictureCells cells = RenderPictureCells(screen, CellStyle::Blocks);
    EXPECT_EQ(CellAt(cells, 1, 1), (PictureCell{c.Char, 14, 0})) << c.Pixels[0].second;
    // The cells below and to the right must stay blank, so a pixel at the cell's edge, such as x 7
    // or y 18, does not spill over.
    EXPECT_EQ(CellAt(cells, 1, 2).Char, U' ');
    EXPECT_EQ(CellAt(cells, 2, 1).Char, U' ');
  }
  EXPECT_EQ(CellStyleForTerminal("linux"), CellStyle::Blocks);
  EXPECT_EQ(CellStyleForTerminal("linux-16color"), CellStyle::Blocks);
  EXPECT_EQ(CellStyleForTerminal("xterm-256color"), CellStyle::Braille);
  // A null name, which is what getenv returns for an unset variable, must be accepted too.
  EXPECT_EQ(CellStyleForTerminal(nullptr), CellStyle::Braille);
}

TEST(TerminalViewTest, ACellShowsTheColourMostOfItsPixelsHaveAndOnlyItsDots) {
  Framebuffer screen(testing::Font());
  screen.SetColour(4);
  // Three pixels of colour 4 in the left dot outvote two of colour 9 in the right one. The cell
  // has one foreground, so the losing dot is dropped, not recoloured: 0x2801, not 0x2809.
  screen.Line(0, 0, 2, 0);
  screen.PutPixel(4, 0, 9);
  screen.PutPixel(5, 0, 9);
  EXPECT_EQ(CellAt(RenderPictureCells(screen), 1, 1), (PictureCell{U'\u2801', 4, 0}));
  screen.SetPaletteEntry(4, 1);  // red shown as blue
  // The pixels still hold 4; the palette is applied when the cells are rendered, so the same
  // drawing now shows as 1.
  EXPECT_EQ(CellAt(RenderPictureCells(screen), 1, 1).Foreground, 1);
}

TEST(TerminalViewTest, ADottedGridLeavesOnlyItsCrossingsAndLinesStay) {
  Framebuffer screen(testing::Font());
  // A grid line of a pixel every third, across and down, crossing at (300, 201).
  for (int x = 0; x < 640; x += 3) screen.PutPixel(x, 201, 8);
  for (int y = 0; y < 480; y += 3) screen.PutPixel(300, y, 8);
  // This gives the crossing two pixels side by side. Sharing a dot is not enough: (0, 201) and (3,
  // 201) fall in the same one, yet that cell must stay blank. The crossing is at column 300 / 8 =
  // 37.5, so 38, and row 201 / 19.2 = 10.5, so 11.
  screen.PutPixel(301, 201, 8);
  screen.SetColour(14);
  screen.Line(0, 400, 639, 400);
  const PictureCells cells = RenderPictureCells(screen);
  int lit = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const PictureCell& cell = CellAt(cells, column, row);
      if (cell.Char == U' ') continue;
      ++lit;
      EXPECT_TRUE(row == 21 || (column == 38 && row == 11)) << column << "," << row;
    }
  }
  EXPECT_EQ(lit, 81);  // the line's 80 cells and the crossing
  EXPECT_EQ(CellAt(cells, 38, 11).Foreground, 8);
}

TEST(TerminalViewTest, TextStillOnTheScreenIsTextNearItsPlaceAndNeverRunsIntoOtherText) {
  Framebuffer screen(testing::Font());
  screen.SetColour(14);
  screen.Text(40, 192, "Back: Women's 12");
  screen.SetColour(11);
  screen.Text(56, 200, "15 in");  // would land on the same row: goes below
  screen.Text(400, 470, "bottom");
  screen.Text(400, 466, "last");  // no row below the last: goes above
  screen.Text(300, 100, "gone");
  // Four letters of 8 by 8 pixels fill 300 to 331 by 100 to 107; a pixel exclusive-ored with
  // itself is 0, so the whole word is wiped.
  screen.PutImage(300, 100, screen.GetImage(300, 100, 331, 107), PutMode::ExclusiveOr);
  const PictureCells cells = RenderPictureCells(screen);
  EXPECT_EQ(Text(cells, 6, 11, 16), U"Back: Women's 12");
  EXPECT_EQ(CellAt(cells, 6, 11).Foreground, 14);
  EXPECT_EQ(CellAt(cells, 6, 11).Background, 0);
  EXPECT_EQ(Text(cells, 8, 12, 5), U"15 in");
  EXPECT_EQ(CellAt(cells, 8, 12).Foreground, 11);
  EXPECT_EQ(Text(cells, 51, 25, 6), U"bottom");
  // The text drawn later gives way, even though y 466 is above y 470: both belong in row 25, and
  // "last" moves up to 24.
  EXPECT_EQ(Text(cells, 51, 24, 4), U"last");
  // The letters' own pixels make no dots, and erased text shows as nothing.
  EXPECT_EQ(BrailleCells(cells), 0);
  EXPECT_EQ(Text(cells, 38, 6, 4), U"    ");
}

// The box as the pictures draw it: the rectangle, two words, the first
// highlighted by turning background pixels to the highest colour and the
// rest to the background.
void DrawBox(Framebuffer& screen, int x, int y) {
  screen.SetPaletteEntry(10, 10);
  screen.SetColour(10);
  // For a box at (100, 50) the border runs to (165, 75). The highlight below covers y 51 to 62,
  // which holds "return" at 54 to 61 and stops short of "print" at 64.
  screen.Rectangle(x, y, x + 65, y + 25);
  screen.Text(x + 8, y + 4, "return");
  screen.Text(x + 8, y + 14, "print");
  for (int j = y + 1; j <= y + 12; ++j) {
    for (int i = x + 1; i <= x + 64; ++i)
      screen.PutPixel(i, j, screen.GetPixel(i, j) == 0 ? 15 : 0);
  }
}

TEST(TerminalViewTest, ABoxOfWordsIsAFrameWithTheHighlightAsABarAndGoesWhenErased) {
  Framebuffer screen(testing::Font());
  DrawBox(screen, 100, 50);
  PictureCells cells = RenderPictureCells(screen);
  // "return" at (108, 54) is column 14, row 4; "print" goes below it.
  EXPECT_EQ(Text(cells, 13, 3, 9), U"┌───────┐");
  EXPECT_EQ(Text(cells, 13, 4, 9), U"│return │");
  EXPECT_EQ(Text(cells, 13, 5, 9), U"│print  │");
  // The sides stand where pixels 100 and 165 fall, columns 13 and 21. The bottom edge at y 75
  // would fall in row 4, but it moves down to row 6 so that both words fit inside.
  EXPECT_EQ(Text(cells, 13, 6, 9), U"└───────┘");
  EXPECT_EQ(CellAt(cells, 13, 3).Foreground, 2);  // palette 10 as set: green
  // The bar fills the frame from side to side, so it includes column 20, past the last letter of
  // "return". Highlight pixels of colour 15 become background 7.
  for (int column = 14; column <= 20; ++column) {
    EXPECT_EQ(CellAt(cells, column, 4).Background, 7) << column;
    EXPECT_EQ(CellAt(cells, column, 5).Background, 0) << column;
  }
  EXPECT_EQ(CellAt(cells, 14, 4).Foreground, 0);
  EXPECT_EQ(BrailleCells(cells), 0);

  // The inside inverted: the highlight moves to "print".
  const Image inside = screen.GetImage(101, 51, 163, 74);
  screen.PutImage(101, 51, inside, PutMode::Invert);
  cells = RenderPictureCells(screen);
  EXPECT_EQ(Text(cells, 13, 4, 9), U"│return │");
  EXPECT_EQ(Text(cells, 13, 5, 9), U"│print  │");
  for (int column = 14; column <= 20; ++column) {
    EXPECT_EQ(CellAt(cells, column, 4).Background, 0) << column;
    EXPECT_EQ(CellAt(cells, column, 5).Background, 7) << column;
  }
  EXPECT_EQ(BrailleCells(cells), 0);

  // Erased by exclusive-or over itself: nothing left.
  screen.PutImage(100, 50, screen.GetImage(100, 50, 165, 75), PutMode::ExclusiveOr);
  cells = RenderPictureCells(screen);
  // Comparing with default cells is stricter than counting braille: a leftover frame, bar or
  // colour would fail as well.
  EXPECT_EQ(cells, PictureCells{});
}

TEST(TerminalViewTest, OnlyAVisibleRectangleAroundNothingButTextBecomesAFrame) {
  struct Case {
    const char* Name;
    int Colour;
    bool LineInside;
    bool Framed;
  };
  const std::vector<Case> cases = {
      {"text alone", 11, false, true},
      {"text and a line", 11, true, false},
      {"drawn in the background colour", 0, false, false},
  };
  for (const Case& c : cases) {
    Framebuffer screen(testing::Font());
    screen.SetColour(c.Colour);
    screen.Rectangle(100, 100, 300, 200);
    screen.SetColour(14);
    screen.Text(120, 120, "Rib");
    if (c.LineInside) screen.Line(110, 180, 290, 180);
    const PictureCells cells = RenderPictureCells(screen);
    EXPECT_EQ(Text(cells, 16, 7, 3), U"Rib") << c.Name;
    bool framed = false;
    for (const PictureCell& cell : cells) framed = framed || cell.Char == U'┌';
    EXPECT_EQ(framed, c.Framed) << c.Name;
    // The rectangle that stays a drawing stays dots.
    if (c.LineInside) {
      // The inner line covers only columns 14 to 37, 24 cells, so more than 40 means that the
      // rectangle's own edges are drawn too.
      EXPECT_GT(BrailleCells(cells), 40) << c.Name;
    }
  }
}

TEST(TerminalViewTest, ShownOnAConsoleAsItsCellsWithTheCursorOutOfTheWay) {
  Framebuffer screen(testing::Font());
  DrawBox(screen, 100, 50);
  screen.PutPixel(0, 0, 15);
  screen.PutPixel(1, 0, 15);
  MemoryConsole console;
  // The key is queued first because the view reads it from this console, which throws
  // KeysExhausted when its script has run out.
  console.Type("p");
  TerminalPictureView view(console);
  const Keystroke key = view.ReadKey(screen);
  EXPECT_EQ(key, (Keystroke{false, 'p'}));
  // Code page 437 characters arrive as themselves; braille has none there.
  EXPECT_EQ(console.Text(13, 3, 9), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(console.Text(14, 4, 6), "return");
  EXPECT_EQ(console.At(14, 4).Background, 7);
  EXPECT_EQ(console.At(14, 4).Foreground, 0);
  // The two pixels at the top left make a braille cell; with no such character in the code page,
  // its colour is what can be checked.
  EXPECT_EQ(console.At(1, 1).Foreground, 15);
  EXPECT_EQ(console.CursorColumn(), 80);
  EXPECT_EQ(console.CursorRow(), 25);
}

}  // namespace
}  // namespace purlane
