// What the terminal costs: bytes sent for the first page, a typed character,
// an unchanged redraw of the Garment Information page, opening a selection
// window and one Down inside it, and the time from start to the first complete
// page, each beside a reference measured in this run: for the first page and a
// Down, the fewest bytes the terminal's strings could do it with
// (helpers/terminal_floor.h). It runs the real program in a pseudo-terminal and
// prints figures.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "helpers/terminal_floor.h"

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

  Terminal t;
  t.WaitFor([&] { return PageComplete(t); }, 20s);
  t.Press("CtrlEnd");  // an empty name field to type into
  Bytes typed;
  for (int i = 0; i < 20; ++i) {
    typed.each.push_back(Cost(t, [&] {
      t.Type("x");
      t.WaitFor([&] { return t.CursorColumn() == 42 + i; });
    }));
  }
  Bytes redraw;
  for (int i = 0; i < 10; ++i) redraw.each.push_back(Cost(t, [&] { t.Press("Esc"); }));
  // The size window: opened from its field, Down inside it, Esc closes it.
  for (int i = 0; i < 8; ++i) t.Press("Down");
  Bytes opened, stepped;
  double worstStep = 0;  // the most bytes of a Down over its floor
  std::size_t worstStepFloor = 0;
  for (int i = 0; i < 5; ++i) {
    opened.each.push_back(Cost(t, [&] {
      t.Press("Enter");
      t.WaitFor([&] { return t.Text(34, 10, 1) == "\u2554"; });
    }));
    for (int j = 0; j < 4; ++j) {
      t.Settle(100ms);
      const Shot before = Take(t);
      stepped.each.push_back(Cost(t, [&] {
        t.Press("Down");
        t.WaitFor([&] { return t.CursorRow() == 11 + (j + 1) % 3; });
      }));
      const std::size_t least = floor.Cost(before, Take(t));
      if (Ratio(stepped.each.back(), least) > worstStep) {
        worstStep = Ratio(stepped.each.back(), least);
        worstStepFloor = least;
      }
    }
    t.Press("Esc");
  }
  const std::size_t resized = Cost(t, [&] { t.Resize(100, 30); });
  t.Press("F10");
  t.WaitForExit();

  const double typedLimit = 12;
  const double redrawLimit = static_cast<double>(firstPage) / 20;
  const double pageOverFloor = Ratio(firstPage, firstPageFloor);
  std::printf("Terminal output of the Garment Information page (xterm-256color, 80 x 25)\n");
  std::printf(
      "  first complete page: %zu bytes = %.2f times its floor of %zu (target at most 1.3): "
      "%s\n",
      firstPage, pageOverFloor, firstPageFloor, Verdict(pageOverFloor <= 1.3));
  std::printf("  reference: repaint after a resize %zu bytes\n", resized);
  std::printf("  typed character:   mean %.1f, at most %zu bytes (target at most %.0f): %s\n",
              typed.Mean(), typed.Most(), typedLimit,
              Verdict(static_cast<double>(typed.Most()) <= typedLimit));
  std::printf(
      "  unchanged redraw:  mean %.1f, at most %zu bytes = 1/%.0f of the first page "
      "(target at most 1/20, %.0f bytes): %s\n",
      redraw.Mean(), redraw.Most(),
      static_cast<double>(firstPage) / std::max<double>(1, static_cast<double>(redraw.Most())),
      redrawLimit, Verdict(static_cast<double>(redraw.Most()) <= redrawLimit));
  std::printf(
      "  selection window:  opening mean %.1f bytes (%.0f%% of the first page); one Down mean "
      "%.1f, at most %zu bytes, at worst %.2f times its floor of %zu (target at most 1.2): %s\n",
      opened.Mean(), 100 * opened.Mean() / static_cast<double>(firstPage), stepped.Mean(),
      stepped.Most(), worstStep, worstStepFloor, Verdict(worstStep <= 1.2));
  std::printf(
      "  start to first complete page: median %.1f ms of %d; reference: start and end "
      "with --version %.1f ms\n",
      Median(toPage), kStarts, Median(toVersion));
  return 0;
}
