// What the terminal costs: bytes sent for a typed character, for an unchanged
// redraw of the Garment Information page, for opening a selection window and
// for one Down inside it, and the time from start to the first complete page,
// each beside a reference measured in this run. It runs the real program in a
// pseudo-terminal and prints figures.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "harness.h"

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

}  // namespace

int main() {
  constexpr int kStarts = 5;
  std::vector<double> toPage, toVersion;
  std::size_t firstPage = 0;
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
  for (int i = 0; i < 5; ++i) {
    opened.each.push_back(Cost(t, [&] {
      t.Press("Enter");
      t.WaitFor([&] { return t.Text(34, 10, 1) == "\u2554"; });
    }));
    for (int j = 0; j < 4; ++j) {
      stepped.each.push_back(Cost(t, [&] {
        t.Press("Down");
        t.WaitFor([&] { return t.CursorRow() == 11 + (j + 1) % 3; });
      }));
    }
    t.Press("Esc");
  }
  const std::size_t resized = Cost(t, [&] { t.Resize(100, 30); });
  t.Press("F10");
  t.WaitForExit();

  const double typedLimit = 64;
  const double redrawLimit = static_cast<double>(firstPage) / 20;
  std::printf("Terminal output of the Garment Information page (xterm-256color, 80 x 25)\n");
  std::printf("  reference: first complete page %zu bytes; repaint after a resize %zu bytes\n",
              firstPage, resized);
  std::printf("  typed character:   mean %.1f, at most %zu bytes (target at most %.0f): %s\n",
              typed.Mean(), typed.Most(), typedLimit,
              Verdict(static_cast<double>(typed.Most()) <= typedLimit));
  std::printf(
      "  unchanged redraw:  mean %.1f, at most %zu bytes = 1/%.0f of the first page "
      "(target at most 1/20, %.0f bytes): %s\n",
      redraw.Mean(), redraw.Most(),
      static_cast<double>(firstPage) / std::max<double>(1, static_cast<double>(redraw.Most())),
      redrawLimit, Verdict(static_cast<double>(redraw.Most()) <= redrawLimit));
  const double stepLimit = opened.Mean() / 10;
  std::printf(
      "  selection window:  opening mean %.1f bytes (%.0f%% of the first page); one Down "
      "mean %.1f, at most %zu bytes = 1/%.0f of opening (target at most 1/10, %.0f bytes): %s\n",
      opened.Mean(), 100 * opened.Mean() / static_cast<double>(firstPage), stepped.Mean(),
      stepped.Most(), opened.Mean() / std::max<double>(1, static_cast<double>(stepped.Most())),
      stepLimit, Verdict(static_cast<double>(stepped.Most()) <= stepLimit));
  std::printf(
      "  start to first complete page: median %.1f ms of %d; reference: start and end "
      "with --version %.1f ms\n",
      Median(toPage), kStarts, Median(toVersion));
  return 0;
}
