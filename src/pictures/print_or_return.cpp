/*
 * Draws a box with two words over the picture, flips its pixels in step with the flag that holds
 * the highlighted word, then wipes it and returns the flag.
 */
#include "pictures/print_or_return.h"

namespace purlane {

bool AskPrintOrReturn(Framebuffer& screen, PictureView& view, std::int16_t x, std::int16_t y) {
  const int colour = screen.Colour();
  screen.SetPaletteEntry(10, 10);
  screen.SetColour(10);
  const int background = screen.BackgroundColour();
  const int highest = screen.MaxColour();

  screen.Rectangle(x, y, x + 65, y + 25);
  screen.Text(x + 8, y + 4, "return");
  screen.Text(x + 8, y + 14, "print");
  for (int j = y + 1; j <= y + 12; ++j)
    for (int i = x + 1; i <= x + 64; ++i)
      screen.PutPixel(i, j, screen.GetPixel(i, j) == background ? highest : background);
  // Inverting the saved interior moves the highlight from one word to the
  // other; putting it back as it was moves it back.
  Image interior = screen.GetImage(x + 1, y + 1, x + 63, y + 24);

  bool print = false;
  for (bool done = false; !done;) {
    const Keystroke key = view.ReadKey(screen);
    if (key.Extended) {
      if (key.Char == Key::Up || key.Char == Key::Down) {
        screen.PutImage(x + 1, y + 1, interior, print ? PutMode::Copy : PutMode::Invert);
        print = !print;
      }
      // Extended keys stop here, so their codes are never compared with the letters below.
      continue;
    }
    switch (key.Char) {
      case Key::Esc:
      case 'R':
      case 'r':
        print = false;
        done = true;
        break;
      // Enter keeps the flag as the arrows left it, while Esc and R clear it even when print is
      // highlighted.
      case Key::Enter: done = true; break;
      case 'P':
      case 'p':
        print = true;
        done = true;
        break;
      default: break;
    }
  }

  // A pixel XORed with itself gives 0 (10 ^ 10 = 0), so the whole box, border included, ends as
  // colour 0.
  screen.PutImage(x, y, screen.GetImage(x, y, x + 65, y + 25), PutMode::ExclusiveOr);
  interior = Image();
  screen.SetColour(colour);
  return print;
}

}  // namespace purlane
