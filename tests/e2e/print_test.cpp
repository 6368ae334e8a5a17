// Printing through a real CUPS scheduler (private_spooler.h): the pages the
// spooler received are the pages written to a file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "private_spooler.h"
#include "support/run_binary.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::kBackends;
using testing::PrivateSpooler;
using testing::ReadAll;

// Runs the built program against a scheduler started anew for each test and judges it by exit
// status, output streams and captured bytes. SetUp skips or fails before a test body runs if no
// scheduler can be had. Program runs that print get the spooler's environment, which leads lp to
// the private queue.
class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "printing through CUPS needs root to run a scheduler";
    // Start installs its capture script in this folder, so it must exist first.
    if (!fs::is_directory(kBackends))
      GTEST_SKIP() << "CUPS is not installed (scripts/install-deps installs it)";
    std::string why;
    ASSERT_TRUE(spooler.Start(why)) << why;
  }
  // Declared before the spooler, which takes its path from it and, destroyed first, stops cupsd
  // before the folder goes.
  testing::ScratchFolder scratch;
  PrivateSpooler spooler{scratch / "cups"};
};

TEST_F(Printing, TheSpoolerReceivesExactlyThePagesOfTheFile) {
  const std::vector<std::string> garment{"instructions", "--name", "Print Test", "--size",  "M40",
                                         "--neck",       "v",      "--date",     "03/09/24"};
  std::vector<std::string> print = garment;
  print.push_back("--printer");
  testing::ProgramRun printed =
      testing::RunBinary(PURLANE_BINARY, print, (scratch / "print.out").string(),
                         (scratch / "print.err").string(), spooler.Environment());
  ASSERT_EQ(printed.Status, 0) << ReadAll(scratch / "print.err");
  EXPECT_EQ(ReadAll(scratch / "print.out") + ReadAll(scratch / "print.err"), "");
  // lp returns once the job is queued; the backend may still be writing job-N.part, which
  // CapturedJobs leaves out.
  ASSERT_TRUE(spooler.WaitUntilIdle()) << "the job did not finish:\n" << spooler.Log();

  std::vector<std::string> file = garment;
  file.insert(file.end(), {"--output", (scratch / "PATTERN.TXT").string()});
  ASSERT_EQ(testing::RunBinary(PURLANE_BINARY, file, (scratch / "file.out").string(),
                               (scratch / "file.err").string())
                .Status,
            0)
      << ReadAll(scratch / "file.err");

  std::vector<fs::path> jobs = spooler.CapturedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  std::string expected = ReadAll(scratch / "PATTERN.TXT");
  // Two empty files would compare equal below.
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(ReadAll(jobs[0]) == expected) << "the printed bytes differ from the file's";
}

TEST_F(Printing, AMissingQueueIsAFailureWithLpsReason) {
  // The scheduler keeps running without its default queue, so the refusal comes from lp itself.
  ASSERT_EQ(spooler.Run("lpadmin", {"-x", "capture"}), 0);

  testing::ProgramRun printed = testing::RunBinary(
      PURLANE_BINARY, {"instructions", "--printer"}, (scratch / "print.out").string(),
      (scratch / "print.err").string(), spooler.Environment());
  EXPECT_EQ(printed.Status, 1);
  // rfind from position 0 matches only at the start; the rest of lp's wording is left open.
  EXPECT_EQ(ReadAll(scratch / "print.err").rfind("purlane: The printer refused the job: lp: ", 0),
            0u)
      << ReadAll(scratch / "print.err");
}

}  // namespace
}  // namespace purlane
