// What the program weighs on disk and what one full-scale drawing costs: the
// release binary's size against the 10 MB it should stay under, and a 1:1 SVG
// of the M40 back against `purlane --version`, the bare start, in one run.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "helpers/spawn.h"
#include "support/scratch.h"

namespace {

using bench::Command;
using bench::Run;

double Seconds(const Command& command, int runs) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    if (!Run(command)) {
      std::fprintf(stderr, "bench_binary: %s failed\n", command[1].c_str());
      std::exit(1);
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

}  // namespace

int main() {
  const std::string purlane = PURLANE_BINARY;
  const double megabytes = static_cast<double>(std::filesystem::file_size(purlane)) / 1e6;
  std::printf("%-44s %9.2f MB   target %5.2f MB\n", "release binary", megabytes, 10.0);

  purlane::testing::ScratchFolder scratch;
  const Command svg{purlane,  "picture", "--piece",  "back",
                    "--size", "M40",     "--output", (scratch / "back.svg").string()};
  const Command version{purlane, "--version"};
  Seconds(svg, 3);  // caches warm
  double drawing = 0, start = 0;
  for (int round = 0; round < 5; ++round) {
    drawing += Seconds(svg, 10);
    start += Seconds(version, 10);
  }
  std::printf("%-44s %9.3f ms %9.3f ms   ratio %5.2f\n", "1:1 SVG of the M40 back / --version",
              1000 * drawing / 5, 1000 * start / 5, drawing / start);
  return 0;
}
