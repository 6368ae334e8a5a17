// What one row of the knit-along costs the terminal: the bytes sent for a
// Space, beside the cells that change on the screen with it (the digits, the
// bed, the text lines), over the back of an M40 V-neck. It runs the real
// program in a pseudo-terminal and prints figures.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "support/scratch.h"

namespace {

using purlane::e2e::Launch;
using purlane::e2e::ScreenCell;
using purlane::e2e::Terminal;
using namespace std::chrono_literals;

std::vector<ScreenCell> Cells(const Terminal& t) {
  std::vector<ScreenCell> cells;
  for (int r = 1; r <= t.Rows(); ++r)
    for (int c = 1; c <= t.Columns(); ++c) cells.push_back(t.At(c, r));
  return cells;
}

bool Same(const ScreenCell& a, const ScreenCell& b) {
  return a.Char == b.Char && a.Foreground == b.Foreground && a.Background == b.Background &&
         a.Bold == b.Bold && a.Blink == b.Blink && a.Reverse == b.Reverse;
}

}  // namespace

int main() {
  purlane::testing::ScratchFolder state;
  Launch launch;
  launch.Arguments = {"knit", "--piece",        "back", "--size",      "M40", "--neck",
                      "v",    "--stitch-gauge", "7",    "--row-gauge", "10",  "--no-bell"};
  launch.Environment = {"XDG_STATE_HOME=" + state.path().string()};
  Terminal t(launch);
  if (!t.WaitForText("ROW COUNTER RC000")) {
    std::fprintf(stderr, "bench_knit: the knit-along did not appear\n%s", t.Screen().c_str());
    return 1;
  }
  t.Settle();
  const int steps = 200;
  std::size_t bytes = 0;
  std::size_t changed = 0;
  std::size_t most = 0;
  for (int i = 0; i < steps; ++i) {
    const std::vector<ScreenCell> before = Cells(t);
    const std::size_t sent = t.Output().size();
    t.Type(" ");
    t.Settle(40ms);
    const std::vector<ScreenCell> after = Cells(t);
    std::size_t cells = 0;
    for (std::size_t c = 0; c < after.size(); ++c) cells += Same(before[c], after[c]) ? 0 : 1;
    const std::size_t step = t.Output().size() - sent;
    bytes += step;
    changed += cells;
    most = std::max(most, step);
  }
  t.Press("Esc");
  t.WaitForExit();
  std::printf(
      "Knit-along, one Space (xterm-256color, 80 x 25, the console's present output stage)\n");
  std::printf("  %d steps: mean %.1f bytes sent, at most %zu; mean %.1f cells changed\n", steps,
              static_cast<double>(bytes) / steps, most, static_cast<double>(changed) / steps);
  std::printf(
      "  bytes per changed cell: %.2f (a cell's character is 1 to 3 bytes of UTF-8,\n"
      "  and each run of changed cells costs a cursor move and its colours)\n",
      changed ? static_cast<double>(bytes) / static_cast<double>(changed) : 0.0);
  return 0;
}
