// The print-or-return box and the arrowheads, read back pixel by pixel.

#include "pictures/print_or_return.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "pictures/arrowheads.h"
#include "support/font.h"
#include "testing/memory_console.h"

namespace purlane {
namespace {

using Pixels = std::vector<std::uint8_t>;

// Keeps every screen shown while a key was awaited.
class FilmedView : public PictureView {
 public:
  explicit FilmedView(std::vector<Keystroke> keys) : keys_(keys.begin(), keys.end()) {}
  // Copies the pixels, because the same framebuffer is drawn on again after a key and erased at
  // the end. frames[i] is the screen as it stood while key i, counted from 0, was awaited.
  void Show(const Framebuffer& screen) override { frames.push_back(screen.Pixels()); }
  std::vector<Pixels> frames;
  std::size_t KeysLeft() const { return keys_.size(); }

 protected:
  // A box that asks for more keys than it was given gets an exception, which fails the test
  // instead of leaving it waiting.
  Keystroke NextKey() override {
    if (keys_.empty()) throw KeysExhausted();
    Keystroke key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<Keystroke> keys_;
};

// One byte a pixel, row after row of 640: (100, 50) is byte 50 * 640 + 100 = 32100. Nothing checks
// the range, and an x past 639 would read from the next row.
int At(const Pixels& p, int x, int y) { return p[static_cast<std::size_t>(y * 640 + x)]; }

const Keystroke kUp{true, Key::Up}, kDown{true, Key::Down}, kEnter{false, Key::Enter},
    kEsc{false, Key::Esc};
Keystroke Plain(char c) { return {false, static_cast<unsigned char>(c)}; }

TEST(PrintOrReturn, TheBoxAt100By50IsFramedHighlightedAndErased) {
  Framebuffer screen(testing::Font());
  // A colour the box does not draw in, so that the check at the end can tell a restored colour
  // from one left at 10.
  screen.SetColour(3);
  FilmedView view({Plain('r')});
  EXPECT_FALSE(AskPrintOrReturn(screen, view, 100, 50));
  ASSERT_EQ(view.frames.size(), 1u);
  const Pixels& shown = view.frames[0];

  // The frame, in colour 10, on both corners.
  for (int x = 100; x <= 165; ++x) {
    EXPECT_EQ(At(shown, x, 50), 10) << x;
    EXPECT_EQ(At(shown, x, 75), 10) << x;
  }
  for (int y = 50; y <= 75; ++y) {
    EXPECT_EQ(At(shown, 100, y), 10) << y;
    EXPECT_EQ(At(shown, 165, y), 10) << y;
  }
  // "return" highlighted: rows 51 to 62, columns 101 to 164, the highest
  // colour where the screen was empty and the background where the word is.
  int lit = 0, letters = 0;
  // The box is 26 rows high. The frame takes rows 50 and 75, and each word has 12 of the 24
  // between.
  for (int y = 51; y <= 62; ++y)
    for (int x = 101; x <= 164; ++x) {
      const int p = At(shown, x, y);
      ASSERT_TRUE(p == 15 || p == 0) << x << "," << y << " is " << p;
      (p == 15 ? lit : letters)++;
    }
  // The bounds are loose, so the exact shape of the letters does not matter: of 12 * 64 = 768
  // pixels more than 384 must be lit and more than 20 dark.
  EXPECT_GT(letters, 20);
  EXPECT_GT(lit, 12 * 64 / 2);
  // Below the highlight "print" stands in colour 10 on the background.
  int print = 0;
  for (int y = 63; y <= 74; ++y)
    for (int x = 101; x <= 164; ++x) {
      const int p = At(shown, x, y);
      ASSERT_TRUE(p == 10 || p == 0) << x << "," << y << " is " << p;
      print += p == 10;
    }
  EXPECT_GT(print, 20);

  // Afterwards nothing of it is left, the drawing colour is back and palette
  // entry 10 keeps its new colour.
  for (int y = 50; y <= 75; ++y)
    for (int x = 100; x <= 165; ++x) ASSERT_EQ(screen.GetPixel(x, y), 0) << x << "," << y;
  for (std::uint8_t p : screen.Pixels()) ASSERT_EQ(p, 0);
  EXPECT_EQ(screen.Colour(), 3);
  EXPECT_EQ(screen.PaletteEntry(10), 10);
}

TEST(PrintOrReturn, KeysChooseAndEndTheBox) {
  struct Case {
    const char* name;
    std::vector<Keystroke> keys;
    bool print;
  };
  // The highlight starts on "return", and with two choices Up and Down both switch it: Up three
  // times gives print, return, print. Enter takes the highlighted choice, while a letter chooses
  // by itself, so R after Down is false though "print" is lit.
  const std::vector<Case> cases = {
      {"Down Down Enter", {kDown, kDown, kEnter}, false},
      {"Down Enter", {kDown, kEnter}, true},
      {"Up r", {kUp, Plain('r')}, false},
      {"p at once", {Plain('p')}, true},
      {"P at once", {Plain('P')}, true},
      {"R after Down", {kDown, Plain('R')}, false},
      {"Esc after Down", {kDown, kEsc}, false},
      {"Enter at once", {kEnter}, false},
      {"Up Up Up Enter", {kUp, kUp, kUp, kEnter}, true},
  };
  for (const Case& c : cases) {
    Framebuffer screen(testing::Font());
    FilmedView view(c.keys);
    EXPECT_EQ(AskPrintOrReturn(screen, view, 100, 50), c.print) << c.name;
    // Together with the exception for a missing key, this shows that the box ends on the last key,
    // neither earlier nor later.
    EXPECT_EQ(view.KeysLeft(), 0u) << c.name;
  }
}

TEST(PrintOrReturn, DownMovesTheHighlightToPrintAndBack) {
  Framebuffer screen(testing::Font());
  FilmedView view({kDown, kDown, kEnter});
  EXPECT_FALSE(AskPrintOrReturn(screen, view, 100, 50));
  ASSERT_EQ(view.frames.size(), 3u);
  auto litIn = [](const Pixels& p, int top, int bottom) {
    int lit = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = 101; x <= 163; ++x) lit += At(p, x, y) == 15;
    return lit;
  };
  // On "print": its rows are lit and the rows of "return" are not.
  EXPECT_GT(litIn(view.frames[1], 63, 74), 12 * 63 / 2);
  EXPECT_LT(litIn(view.frames[1], 51, 62), 12 * 63 / 2);
  // Back on "return": exactly the first screen again.
  EXPECT_EQ(view.frames[2], view.frames[0]);
}

TEST(PrintOrReturn, OtherKeysLeaveTheBoxAsItIs) {
  Framebuffer screen(testing::Font());
  FilmedView view({Plain('x'),
                   {true, Key::F1},
                   {true, Key::Left},
                   Plain(' '),
                   Plain('5'),
                   {true, Key::PgDn},
                   Plain('\t'),
                   Plain('p')});
  EXPECT_TRUE(AskPrintOrReturn(screen, view, 100, 50));
  ASSERT_EQ(view.frames.size(), 8u);
  // Frame i is the screen after i keys. The eighth key, p, ends the box, so no ninth frame follows
  // it.
  for (std::size_t i = 1; i < view.frames.size(); ++i)
    EXPECT_EQ(view.frames[i], view.frames[0]) << "after key " << i;
}

// Each arrowhead's two strokes, relative to the tip.
TEST(Arrowheads, TwoStrokesBackFromTheTip) {
  using Offsets = std::set<std::pair<int, int>>;
  struct Case {
    const char* name;
    void (*draw)(Framebuffer&, std::int16_t, std::int16_t);
    Offsets pixels;
  };
  // y grows downwards, so the head pointing up has its strokes at positive y: {-3, 4} is pixel
  // (317, 244). The tables cannot be had by mirroring one another: two rows from the tip the
  // strokes of "up" are 2 columns out, those of "down" only 1.
  const std::vector<Case> cases = {
      {"up",
       DrawArrowheadUp,
       {{0, 0}, {-1, 1}, {-2, 2}, {-2, 3}, {-3, 4}, {1, 1}, {2, 2}, {2, 3}, {3, 4}}},
      {"down",
       DrawArrowheadDown,
       {{0, 0}, {-1, -1}, {-1, -2}, {-2, -3}, {-3, -4}, {1, -1}, {1, -2}, {2, -3}, {3, -4}}},
      {"right",
       DrawArrowheadRight,
       {{0, 0},
        {-1, 1},
        {-2, 1},
        {-3, 2},
        {-4, 2},
        {-5, 3},
        {-6, 3},
        {-1, 0},
        {-2, -1},
        {-3, -1},
        {-4, -2},
        {-5, -2},
        {-6, -3}}},
      {"left",
       DrawArrowheadLeft,
       {{0, 0},
        {1, 1},
        {2, 1},
        {3, 2},
        {4, 2},
        {5, 3},
        {6, 3},
        {1, 0},
        {2, -1},
        {3, -1},
        {4, -2},
        {5, -2},
        {6, -3}}},
  };
  for (const Case& c : cases) {
    Framebuffer screen(testing::Font());
    screen.SetColour(11);
    c.draw(screen, 320, 240);
    Offsets drawn;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int p = screen.GetPixel(x, y);
        if (p == 0) continue;
        EXPECT_EQ(p, 11) << c.name;
        drawn.insert({x - 320, y - 240});
      }
    // The whole screen was scanned, so comparing the sets catches a stray pixel as well as a
    // missing one.
    EXPECT_EQ(drawn, c.pixels) << c.name;
  }
}

}  // namespace
}  // namespace purlane
