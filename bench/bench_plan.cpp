// What `purlane plan` and `purlane yarn` cost as the garment gets finer: the
// same M40 at 5.6 times the gauge has 5.6 times the rows and the stitches, and
// should cost no more than 6.5 times as much (work linear in rows and
// stitches, not in their product). Then the peak memory of a run of each at
// the finer gauge, which should stay as it was, about 5 MB.

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/starting_garment.h"
#include "helpers/spawn.h"
#include "plan/plan.h"
#include "plan/plan_table.h"
#include "plan/yarn.h"

namespace {

using namespace purlane;
using Stopwatch = std::chrono::steady_clock;

Design M40At(Real stitches, Real rows) {
  Session session;
  SetStartingGarment(session, 2024, 3, 9);
  ApplyStandardSize(session, 'M', "40");
  session.Garment.StitchGauge = stitches;
  session.Garment.RowGauge = rows;
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) {
    std::fprintf(stderr, "bench_plan: %s\n", design.Message().c_str());
    std::exit(1);
  }
  return design.Value();
}

// The plan of each piece as its table, what `purlane plan` writes.
std::size_t Plan(const Design& design) {
  const KnittingPlan plan = PlanKnitting(design);
  std::ostringstream out;
  for (const PiecePlan* piece : {&plan.Back, &plan.Front, &plan.Sleeve})
    WritePlanTable(out, *piece);
  return out.str().size();
}

// The stitches every part knits, what `purlane yarn` adds up.
std::size_t Yarn(const Design& design) {
  std::int64_t stitches = 0;
  for (const YarnPart& part : YarnParts(design)) stitches += part.Stitches;
  return static_cast<std::size_t>(stitches);
}

// Microseconds, the median of `runs`.
template <typename Work>
double Median(Work work, const Design& design, int runs) {
  std::vector<double> times;
  std::size_t keep = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = Stopwatch::now();
    keep += work(design);
    times.push_back(std::chrono::duration<double, std::micro>(Stopwatch::now() - start).count());
  }
  if (keep == 0) std::exit(1);
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Peak resident memory of one run of the program, in megabytes.
double PeakMegabytes(const bench::Command& command) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_plan: %s %s failed\n", argv[0], argv[1]);
    std::exit(1);
  }
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace

int main() {
  constexpr double kFiner = 5.6;
  constexpr double kTimeFloor = 6.5;
  constexpr double kMemoryFloor = 6.0;
  const Design coarse = M40At(5, 7);
  const Design fine = M40At(5 * kFiner, 7 * kFiner);
  std::printf("M40 at 5 sts and 7 rows an inch, and at %.1f times that\n", kFiner);
  std::printf("%-28s %12s %12s %8s %8s\n", "", "coarse", "fine", "ratio", "floor");
  const auto compare = [&](const char* what, auto work, int runs) {
    const double a = Median(work, coarse, runs);
    const double b = Median(work, fine, runs);
    std::printf("%-28s %9.1f us %9.1f us %8.2f %8.2f %s\n", what, a, b, b / a, kTimeFloor,
                b / a <= kTimeFloor ? "met" : "NOT met");
  };
  compare("plan (three tables)", Plan, 101);
  compare("yarn (the stitches knitted)", Yarn, 101);

  const std::string purlane = PURLANE_BINARY;
  char stitches[16], rows[16];
  std::snprintf(stitches, sizeof stitches, "%g", 5 * kFiner);
  std::snprintf(rows, sizeof rows, "%g", 7 * kFiner);
  const bench::Command garment = {"--size", "M40", "--stitch-gauge", stitches, "--row-gauge", rows};
  bench::Command plan = {purlane, "plan", "--piece", "back"};
  bench::Command yarn = {purlane, "yarn",          "--swatch-weight",
                         "9.6",   "--swatch-size", "40 sts x 60 rows"};
  plan.insert(plan.end(), garment.begin(), garment.end());
  yarn.insert(yarn.end(), garment.begin(), garment.end());
  for (const auto& [what, command] :
       {std::pair{"peak memory, plan (fine)", plan}, std::pair{"peak memory, yarn (fine)", yarn}}) {
    const double megabytes = PeakMegabytes(command);
    std::printf("%-28s %12s %9.1f MB %8s %5.1f MB %s\n", what, "", megabytes, "", kMemoryFloor,
                megabytes <= kMemoryFloor ? "met" : "NOT met");
  }
  return 0;
}
