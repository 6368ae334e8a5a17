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
// Printed: the time of each, per run, and the ratio.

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

// Seconds for all of `commands`, each run once; stops the benchmark if one fails.
double Time(const std::vector<Command>& commands) {
  const auto start = Stopwatch::now();
  for (const Command& c : commands) {
    if (!Run(c)) {
      std::fprintf(stderr, "bench_startup: %s failed\n", c[0].c_str());
      std::exit(1);
    }
  }
  return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

// Times `program` against `yardstick` over `rounds` rounds taken in turn, and
// prints the time of one command of each and the ratio.
void Compare(const char* what, const std::vector<Command>& program,
             const std::vector<Command>& yardstick, int rounds) {
  double ours = 0;
  double theirs = 0;
  Time(program);  // caches warm on both sides
  Time(yardstick);
  for (int round = 0; round < rounds; ++round) {
    ours += Time(program);
    theirs += Time(yardstick);
  }
  const double runs = static_cast<double>(rounds) * static_cast<double>(program.size());
  std::printf("%-44s %9.3f ms %9.3f ms   ratio %5.2f\n", what, 1000 * ours / runs,
              1000 * theirs / runs, ours / theirs);
}

}  // namespace

int main() {
  purlane::testing::ScratchFolder scratch;
  const std::string purlane = PURLANE_BINARY;
  const std::string copy = SYNCED_COPY;
  std::printf("%-44s %12s %12s\n", "", "purlane", "yardstick");

  Compare("(a) --version / /bin/true", {{purlane, "--version"}}, {{"/bin/true"}}, 300);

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
  Compare("(b) one document / a synced copy", {documents[m40]}, {copies[m40]}, 100);
  Compare("(c) 160 documents / 160 synced copies", documents, copies, 3);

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
  Compare("(d) a whole garment, knit --plain / a document", {knit}, {documents[m40]}, 30);
  return 0;
}
