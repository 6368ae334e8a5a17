// What a start of the program costs, against the least a program doing the
// same visible work could cost, timed in one run (the machine is shared, so
// both sides share its noise, runs taken in turn):
//   (a) `purlane --version` against /bin/true: the bare start;
//   (b) one `purlane instructions ... --output FILE` against synced_copy, a
//       small program of ours that reads the same document's bytes and writes
//       them through the same DiskFiles (unnamed temporary file, fsync, rename,
//       fsync of the folder). That is the fair yardstick: `cp` + `sync -f`
//       would sync the whole file system and skip the atomic replace, and a
//       copy that syncs nothing would leave the disk's cost out of one side;
//   (c) 160 documents (every standard size, both bodies, the four necks, at
//       four gauges in turn) against 160 such copies;
//   (d) a whole garment through `purlane knit --plain`, every row of every
//       piece from RC000 to the end, against one document of the garment.
// Printed: the time of each, per run, the ratio and, where there is one, the
// most it should be.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "helpers/spawn.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;
using Stopwatch = std::chrono::steady_clock;
using bench::Command;
using bench::Run;

// Seconds for one run of `command`; stops the benchmark if it fails.
double Time(const Command& command) {
  const auto start = Stopwatch::now();
  if (!Run(command)) {
    std::fprintf(stderr, "bench_startup: %s failed\n", command[0].c_str());
    std::exit(1);
  }
  return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Times each of `program` against its `yardstick`, one run of each in turn
// `rounds` times, so that a machine busy with other work slows both alike,
// and prints a run of each (the median) and the ratio, beside its floor if it has one.
void Compare(const char* what, const std::vector<Command>& program,
             const std::vector<Command>& yardstick, int rounds, double floor = 0) {
  double ours = 0;
  double theirs = 0;
  for (std::size_t i = 0; i < program.size(); ++i) {
    Time(program[i]);  // caches warm on both sides
    Time(yardstick[i]);
    std::vector<double> mine, yours;
    for (int round = 0; round < rounds; ++round) {
      mine.push_back(Time(program[i]));
      yours.push_back(Time(yardstick[i]));
    }
    ours += Median(mine);
    theirs += Median(yours);
  }
  const auto runs = static_cast<double>(program.size());
  const double ratio = ours / theirs;
  std::printf("%-48s %9.3f ms %9.3f ms   ratio %5.2f", what, 1000 * ours / runs,
              1000 * theirs / runs, ratio);
  if (floor > 0) std::printf("   floor %4.2f %s", floor, ratio <= floor ? "met" : "NOT met");
  std::printf("\n");
}

}  // namespace

int main() {
  purlane::testing::ScratchFolder scratch;
  const std::string purlane = PURLANE_BINARY;
  const std::string copy = SYNCED_COPY;
  std::printf("%-48s %12s %12s\n", "", "purlane", "yardstick");

  Compare("(a) --version / /bin/true", {{purlane, "--version"}}, {{"/bin/true"}}, 501, 1.3);

  const auto instructions = [&](const std::string& size, const char* body, const char* neck,
                                const char* gauge, const fs::path& out) {
    return Command{purlane,  "instructions", "--size",         size,  "--body",   body,
                   "--neck", neck,           "--stitch-gauge", gauge, "--output", out.string()};
  };
  // Each document written once first, for its copy to copy.
  std::vector<Command> documents;
  std::vector<Command> copies;
  const char* gauges[] = {"5", "6.5", "7", "8"};
  int n = 0;
  for (const purlane::SizeTable& size : purlane::kSizeTables) {
    for (const char* body : {"set-in", "dropped"}) {
      for (const char* neck : {"crew", "u", "v", "placket"}) {
        const fs::path original = scratch / ("original" + std::to_string(n) + ".txt");
        const char* gauge = gauges[n % 4];
        if (!Run(instructions(std::string(size.Code), body, neck, gauge, original))) {
          std::fprintf(stderr, "bench_startup: %s did not write\n", original.c_str());
          return 1;
        }
        documents.push_back(instructions(std::string(size.Code), body, neck, gauge,
                                         scratch / ("ours" + std::to_string(n) + ".txt")));
        copies.push_back(
            {copy, original.string(), (scratch / ("copy" + std::to_string(n) + ".txt")).string()});
        ++n;
      }
    }
  }
  // M40, set-in, crew: the one in the list whose size is M40.
  std::size_t m40 = 0;
  while (m40 < documents.size() && documents[m40][3] != "M40") ++m40;
  Compare("(b) one document / a synced copy", {documents[m40]}, {copies[m40]}, 201, 1.3);
  Compare("(c) 160 documents / 160 synced copies", documents, copies, 5, 1.3);

  // Space for every row and every step of the garment, and more: the end of
  // the garment ends it.
  const fs::path keys = scratch / "spaces";
  purlane::testing::WriteAll(keys, std::string(20000, ' '));
  const std::string state = "XDG_STATE_HOME=" + (scratch / "state").string();
  ::putenv(const_cast<char*>(state.c_str()));
  const Command knit = {purlane,       "knit",       "--plain",        "--reset",
                        "--size",      "M40",        "--body",         "set-in",
                        "--neck",      "crew",       "--stitch-gauge", documents[m40][9],
                        bench::kInput, keys.string()};
  Compare("(d) a whole garment, knit --plain / a document", {knit}, {documents[m40]}, 31);
  return 0;
}
