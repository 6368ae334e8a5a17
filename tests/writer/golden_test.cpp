// Whole documents for a spread of garments, written by the command line and
// compared byte for byte with the files in tests/fixtures/golden. After a
// deliberate change to the document, regenerate them with
//   PURLANE_REGENERATE_GOLDEN=1 build/<dir>/tests/writer_tests --gtest_filter='Golden*'
// and read the differences before committing them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/lines.h"
#include "support/run_binary.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;

struct GoldenGarment {
  const char* file;
  std::vector<std::string> options;
};

const fs::path kGolden = fs::path(PURLANE_FIXTURES) / "golden";
const std::string kCustom = std::string(PURLANE_FIXTURES) + "/measurements/CUSTOM.TXT";

std::vector<GoldenGarment> Garments() {
  return {
      {"m40-set-in-crew.txt",
       {"--name", "Classic Crew", "--designer", "Ann Weaver", "--yarn", "4-ply wool", "--size",
        "M40", "--body", "set-in", "--neck", "crew"}},
      {"m48-dropped-v.txt",
       {"--name", "Big V", "--size", "M48", "--body", "dropped", "--neck", "v", "--stitch-gauge",
        "6.5", "--row-gauge", "9.25"}},
      {"m34-set-in-placket.txt",
       {"--name", "A name of forty characters for the title", "--size", "M34", "--neck", "placket",
        "--main-tension", "7.5", "--rib-tension", "4"}},
      {"w8-set-in-u.txt", {"--name", "Cardigan", "--size", "W 8", "--neck", "u"}},
      // A V-neck whose even spread repeats once more than its half of the neck
      // holds, kept to the half, and shoulder short rows kept below the top.
      {"m36-set-in-v.txt", {"--name", "Even Shoulders", "--size", "M36", "--neck", "v"}},
      {"w18-dropped-placket.txt",
       {"--name", "Polo", "--size", "W18", "--body", "dropped", "--neck", "placket",
        "--stitch-gauge", "8", "--row-gauge", "12"}},
      {"c2-set-in-v.txt", {"--name", "Tiny", "--size", "C2", "--neck", "v"}},
      {"c12-dropped-crew.txt",
       {"--name", "School Jumper", "--size", "C12", "--body", "dropped", "--neck", "crew",
        "--stitch-gauge", "5.5", "--row-gauge", "7.75"}},
      {"custom-set-in-u.txt",
       {"--name", "Made to Measure", "--measurements", kCustom, "--neck", "u"}},
      {"custom-dropped-placket.txt",
       {"--measurements", kCustom, "--body", "dropped", "--neck", "placket"}},
      // A raglan with each neck on one size.
      {"m40-raglan-crew.txt", {"--name", "Raglan Crew", "--size", "M40", "--body", "raglan"}},
      {"m40-raglan-u.txt",
       {"--name", "Raglan U", "--size", "M40", "--body", "raglan", "--neck", "u"}},
      {"m40-raglan-v.txt",
       {"--name", "Raglan V", "--size", "M40", "--body", "raglan", "--neck", "v"}},
      {"m40-raglan-placket.txt",
       {"--name", "Raglan Polo", "--size", "M40", "--body", "raglan", "--neck", "placket"}},
  };
}

// Where two documents part, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const testing::Lines a = testing::SplitLines(expected), b = testing::SplitLines(actual);
  for (std::size_t i = 0;; ++i) {
    const bool moreA = i < a.size(), moreB = i < b.size();
    if (!moreA && !moreB) return "they differ only in the last line break";
    if (!moreA || !moreB || a[i] != b[i])
      return "line " + std::to_string(i + 1) + " was\n  \"" + (moreA ? a[i] : "<end>") +
             "\"\nand is now\n  \"" + (moreB ? b[i] : "<end>") + "\"";
  }
}

TEST(Golden, DocumentsAreUnchanged) {
  bool regenerate = std::getenv("PURLANE_REGENERATE_GOLDEN") != nullptr;
  testing::ScratchFolder scratch;
  for (const GoldenGarment& g : Garments()) {
    std::vector<std::string> args{"instructions", "--date", "03/09/24"};
    args.insert(args.end(), g.options.begin(), g.options.end());
    args.insert(args.end(), {"--output", "-"});
    testing::ProgramRun run =
        testing::RunBinary(PURLANE_BINARY, args, scratch / "out", scratch / "err");
    ASSERT_TRUE(run.Started) << PURLANE_BINARY;
    ASSERT_EQ(run.Status, 0) << g.file << ": " << testing::ReadAll(scratch / "err");
    std::string document = testing::ReadAll(scratch / "out");
    ASSERT_FALSE(document.empty()) << g.file;
    if (regenerate) {
      fs::create_directories(kGolden);
      testing::WriteAll(kGolden / g.file, document);
      continue;
    }
    ASSERT_TRUE(fs::exists(kGolden / g.file)) << g.file << " is missing; see the comment above";
    std::string golden = testing::ReadAll(kGolden / g.file);
    EXPECT_TRUE(document == golden) << g.file << ": " << FirstDifference(golden, document);
  }
}

}  // namespace
}  // namespace purlane
