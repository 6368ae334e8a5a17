// What a picture costs: the time to draw each piece beside the time to encode
// it as PNG, in this run, and the bytes the terminal's view of a picture sends
// beside the bytes of the first complete text page. Prints figures.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "harness.h"
#include "pictures/drawing_services.h"
#include "pictures/picture.h"
#include "platform/graphics/png_encoder.h"
#include "support/picture_for.h"

namespace {

using purlane::e2e::Terminal;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Sorts its own copy, so the caller's list keeps its order. The list must hold at least one value:
// 41 times give index 20, with 20 values on either side.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each call of `work` is timed by itself, so one run held up by the machine spoils one entry and
// hardly moves the median. `runs` must be at least 1, since Median indexes into the list.
template <typename Work>
double MedianMilliseconds(int runs, Work work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Median(times);
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

// The legend and the cursor's resting place must both match: output arrives in pieces, and the
// text can be on the screen before the cursor is put in its field.
bool PageComplete(const Terminal& t) {
  return t.Row(22).find("Legal Keystrokes") != std::string::npos && t.CursorColumn() == 41 &&
         t.CursorRow() == 7;
}

}  // namespace

int main() {
  using namespace purlane;
  const OutcomeOf<const ConsoleFont*> picture = PictureFont();
  if (!picture) {
    std::fprintf(stderr, "bench_pictures: %s\n", picture.Message().c_str());
    return 1;
  }
  const ConsoleFont* font = picture.Value();
  GarmentInfo garment;
  Measurements sizes;
  Real back = 0, shoulder = 0;
  ApplyStandardSize(garment, sizes, back, shoulder, 'M', "48");
  garment.StitchGauge = 7;
  garment.RowGauge = 10;
  garment.NeckStyle = NeckStyle::PlacketNeck;

  constexpr int kRuns = 41;
  std::printf("Pictures of a Men's 48 (640 x 480, median of %d runs)\n", kRuns);
  bool allMet = true;
  for (Piece piece : {Piece::Back, Piece::Front, Piece::Sleeve}) {
    Framebuffer screen(*font);
    const double draw = MedianMilliseconds(
        kRuns, [&] { DrawPiece(screen, piece, testing::PictureFor(sizes, garment)); });
    std::size_t bytes = 0;
    const double encode =
        MedianMilliseconds(kRuns, [&] { bytes = EncodePng(screen).Value().size(); });
    allMet = allMet && draw < encode;
    std::printf(
        "  %-6s drawn in %.2f ms, encoded in %.2f ms (%zu bytes of PNG): drawing is %.2f "
        "of encoding (target below 1): %s\n",
        PieceName(piece), draw, encode, bytes, draw / encode, Verdict(draw < encode));
  }

  // The terminal's view: no desktop, so the picture is drawn in the terminal.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Terminal t;
  if (!t.WaitFor([&] { return PageComplete(t); }, 20s)) {
    std::fprintf(stderr, "bench_pictures: the page did not appear\n%s", t.Screen().c_str());
    return 1;
  }
  t.Settle(100ms);
  const std::size_t firstPage = t.Output().size();
  std::vector<std::size_t> views;
  for (int i = 0; i < 3; ++i) {
    t.Press("F3");
    t.WaitForText(" Back ");
    t.Settle(100ms);
    const std::size_t before = t.Output().size();
    t.Press("Enter");
    t.WaitForText("return");
    t.Settle(100ms);
    views.push_back(t.Output().size() - before);
    t.Press("Esc");
    t.WaitForText(" Back ");
    t.Press("Esc");
    t.Settle(100ms);
  }
  t.Press("F10");
  t.WaitForExit();
  const std::size_t most = *std::max_element(views.begin(), views.end());
  const bool met = most <= 4 * firstPage;
  allMet = allMet && met;
  std::printf("Terminal view of the back (xterm-256color, 80 x 25)\n");
  std::printf(
      "  first complete text page %zu bytes; the picture at most %zu bytes = %.2f times "
      "the page (target at most 4): %s\n",
      firstPage, most, static_cast<double>(most) / static_cast<double>(firstPage), Verdict(met));
  return 0;
}
