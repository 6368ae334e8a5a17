// What the terminal costs: bytes sent for the first page and for every step
// of a walk through the screens (typing, the page drawn again, the selection
// windows, the measurements, the picture and its box, help, the knit-along),
// each beside the fewest bytes the terminal's strings could do it with
// (helpers/terminal_floor.h), and the time from start to the first complete
// page. It runs the real program in a pseudo-terminal and prints figures.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "helpers/terminal_floor.h"
#include "support/scratch.h"

extern char** environ;

namespace {

using purlane::e2e::Launch;
using purlane::e2e::Terminal;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool PageComplete(const Terminal& t) {
  return t.Row(22).find("Legal Keystrokes") != std::string::npos && t.CursorColumn() == 41 &&
         t.CursorRow() == 7;
}

// The program started and ended without a terminal: what starting costs at all.
double VersionRun() {
  const auto start = Clock::now();
  char program[] = PURLANE_BINARY;
  char option[] = "--version";
  char* argv[] = {program, option, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0) {
    waitpid(pid, nullptr, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  return Milliseconds(Clock::now() - start);
}

struct Bytes {
  std::vector<std::size_t> each;
  double Mean() const {
    return static_cast<double>(std::accumulate(each.begin(), each.end(), std::size_t{0})) /
           static_cast<double>(each.size());
  }
  std::size_t Most() const { return *std::max_element(each.begin(), each.end()); }
};

// Bytes the program sends in answer to `act`, once it has gone quiet.
template <typename Act>
std::size_t Cost(Terminal& t, Act act) {
  t.Settle(100ms);
  const std::size_t before = t.Output().size();
  act();
  t.Settle(100ms);
  return t.Output().size() - before;
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

using purlane::TerminalCell;
using purlane::TerminalLook;
using purlane::bench::Shot;

TerminalLook AsLook(const purlane::e2e::ScreenCell& cell) {
  // The harness gives PC colours; xterm-256color numbers them the ANSI way.
  static constexpr std::array<short, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  const auto ansi = [](int pc) {
    return pc < 0 ? short{-1}
                  : static_cast<short>(kAnsi[static_cast<std::size_t>(pc & 7)] + (pc & 8));
  };
  return TerminalLook{ansi(cell.Foreground), ansi(cell.Background), cell.Bold, cell.Blink,
                      cell.Reverse};
}

Shot Take(const Terminal& t) {
  Shot shot;
  shot.columns = t.Columns();
  shot.rows = t.Rows();
  for (int r = 1; r <= shot.rows; ++r) {
    for (int c = 1; c <= shot.columns; ++c) {
      const purlane::e2e::ScreenCell cell = t.At(c, r);
      shot.cells.push_back(TerminalCell{cell.Char, AsLook(cell)});
    }
  }
  shot.column = t.CursorColumn() - 1;
  shot.row = t.CursorRow() - 1;
  shot.pen = AsLook(t.Pen());
  return shot;
}

// A terminal just opened: blank in its own colours, the cursor at the top left.
Shot Fresh(int columns, int rows) {
  Shot shot;
  shot.columns = columns;
  shot.rows = rows;
  shot.cells.assign(static_cast<std::size_t>(columns * rows), TerminalCell{});
  return shot;
}

double Ratio(std::size_t bytes, std::size_t floor) {
  return static_cast<double>(bytes) / static_cast<double>(std::max<std::size_t>(1, floor));
}

}  // namespace

int main() {
  const std::optional<purlane::TerminalStrings> strings =
      purlane::TerminalStrings::Load("xterm-256color", 1);
  if (!strings) {
    std::fprintf(stderr, "bench_terminal: xterm-256color is not known here\n");
    return 1;
  }
  const purlane::bench::TerminalFloor floor(*strings);
  // Any program takes the screen and the keypad before it draws.
  const std::size_t setup = strings->EnterScreen.size() + strings->KeypadOn.size();

  constexpr int kStarts = 5;
  std::vector<double> toPage, toVersion;
  std::size_t firstPage = 0;
  std::size_t firstPageFloor = 0;
  for (int i = 0; i < kStarts; ++i) {
    const auto start = Clock::now();
    Terminal t;
    if (!t.WaitFor([&] { return PageComplete(t); }, 20s)) {
      std::fprintf(stderr, "bench_terminal: the page did not appear\n%s", t.Screen().c_str());
      return 1;
    }
    toPage.push_back(Milliseconds(Clock::now() - start));
    t.Settle(100ms);
    firstPage = t.Output().size();
    if (i == 0) firstPageFloor = setup + floor.Cost(Fresh(t.Columns(), t.Rows()), Take(t));
    toVersion.push_back(VersionRun());
  }

  purlane::testing::ScratchFolder state;
  Launch launch;
  launch.Environment = {"XDG_STATE_HOME=" + state.path().string(), "DISPLAY=", "WAYLAND_DISPLAY="};
  Terminal t(launch);
  t.WaitFor([&] { return PageComplete(t); }, 20s);
  t.Press("CtrlEnd");  // an empty name field to type into

  // Every step of a walk through the screens, each against its own floor.
  struct Measured {
    std::string name;
    Bytes bytes;
    double worst = 0;  // the most bytes over the floor
    std::size_t worstFloor = 0;
  };
  std::vector<Measured> steps;
  const auto step = [&](const std::string& name, const std::string& key,
                        const std::function<bool()>& done) {
    t.Settle(100ms);
    const Shot before = Take(t);
    const std::size_t bytes = Cost(t, [&] {
      if (key.size() == 1 && key != "\033") {
        t.Type(key);
      } else {
        t.Press(key);
      }
      if (!t.WaitFor(done))
        std::fprintf(stderr, "bench_terminal: %s did not show\n%s", name.c_str(),
                     t.Screen().c_str());
    });
    const std::size_t least = floor.Cost(before, Take(t));
    auto found =
        std::find_if(steps.begin(), steps.end(), [&](const Measured& m) { return m.name == name; });
    if (found == steps.end()) found = steps.insert(steps.end(), Measured{name, {}, 0, 0});
    found->bytes.each.push_back(bytes);
    if (Ratio(bytes, least) > found->worst) {
      found->worst = Ratio(bytes, least);
      found->worstFloor = least;
    }
  };
  const auto shows = [&](const char* text) {
    return [&t, text] { return t.Screen().find(text) != std::string::npos; };
  };
  for (int i = 0; i < 20; ++i)
    step("typed character", "x", [&t, i] { return t.CursorColumn() == 42 + i; });
  for (int i = 0; i < 10; ++i) step("Esc: the page drawn again", "Esc", [] { return true; });
  for (int i = 0; i < 8; ++i) t.Press("Down");
  for (int i = 0; i < 3; ++i) {
    step("Enter: the size window", "Enter", [&] { return t.Text(34, 10, 1) == "\u2554"; });
    for (int j = 0; j < 3; ++j) {
      step("Down in a window", "Down", [&t, j] { return t.CursorRow() == 11 + (j + 1) % 3; });
    }
    step("Enter: the second size list", "Enter", shows("\u2551 34  \u2551"));
    step("Down in the second list", "Down", [] { return true; });
    step("Esc: both size lists closed", "Esc", shows("Legal Keystrokes"));
  }
  for (int i = 0; i < 3; ++i) {
    step("F2: the measurements", "F2", shows("Current Measurements"));
    step("Down on the measurements", "Down", [] { return true; });
    step("Esc: back to the page", "Esc", shows("Garment Information"));
  }
  for (int i = 0; i < 2; ++i) {
    step("F3: the picture chooser", "F3", shows("Sleeve"));
    step("Enter: the picture", "Enter", shows("return"));
    for (int j = 0; j < 2; ++j) step("Down in the picture's box", "Down", [] { return true; });
    step("Esc: the picture closed", "Esc", shows("Sleeve"));
    step("Esc: the chooser closed", "Esc", shows("Legal Keystrokes"));
  }
  for (int i = 0; i < 2; ++i) {
    step("F1: help", "F1", shows("page 1 of 10"));
    step("PgDn: the next help page", "PgDn", shows("page 2 of 10"));
    step("Esc: help closed", "Esc", shows("Legal Keystrokes"));
  }
  for (int i = 0; i < 2; ++i) {
    step("F12: the knit-along", "F12", shows("RC"));
    step("Space in the knit-along", " ", [] { return true; });
    step("Esc: the knit-along left", "Esc", shows("Legal Keystrokes"));
  }
  const std::size_t resized = Cost(t, [&] { t.Resize(100, 30); });
  t.Press("F10");
  t.WaitForExit();

  const double typedLimit = 12;
  const double pageOverFloor = Ratio(firstPage, firstPageFloor);
  std::printf("Terminal output of every screen (xterm-256color, 80 x 25)\n");
  std::printf(
      "  first complete page: %zu bytes = %.2f times its floor of %zu (target at most 1.3): "
      "%s\n",
      firstPage, pageOverFloor, firstPageFloor, Verdict(pageOverFloor <= 1.3));
  std::printf("  reference: repaint after a resize %zu bytes\n", resized);
  bool allMet = true;
  std::printf("  %-32s %8s %8s %10s  (target: at most 1.15 times the floor)\n", "step", "mean",
              "most", "worst");
  for (const Measured& m : steps) {
    const bool met = m.worst <= 1.15;
    allMet &= met;
    std::printf("  %-32s %8.1f %8zu %5.2f of %-4zu %s\n", m.name.c_str(), m.bytes.Mean(),
                m.bytes.Most(), m.worst, m.worstFloor, Verdict(met));
  }
  const Measured& typed = steps.front();
  std::printf("  typed character: at most %zu bytes (target at most %.0f): %s\n",
              typed.bytes.Most(), typedLimit,
              Verdict(static_cast<double>(typed.bytes.Most()) <= typedLimit));
  const Measured& redraw = steps[1];
  std::printf(
      "  unchanged redraw: at most %zu bytes (target at most 1/20 of the first page, %zu): %s\n",
      redraw.bytes.Most(), firstPage / 20, Verdict(redraw.bytes.Most() <= firstPage / 20));
  std::printf("  every step within 1.15 times its floor: %s\n", Verdict(allMet));
  std::printf(
      "  start to first complete page: median %.1f ms of %d; reference: start and end "
      "with --version %.1f ms\n",
      Median(toPage), kStarts, Median(toVersion));
  return 0;
}
