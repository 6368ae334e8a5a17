// The command line at its edges, run as the real program: killed while it
// writes, started with standard descriptors closed, given a FIFO to read, and
// run by an unprivileged user in a folder it may not write.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/lines.h"
#include "support/run_binary.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

class CommandLineFaults : public ::testing::Test {
 protected:
  // What a whole run writes, for comparison.
  std::string Pages() {
    testing::ProgramRun run =
        testing::RunBinary(PURLANE_BINARY, {"instructions", "--size", "M48", "--output", "-"},
                           (dir_ / "pages").string(), (dir_ / "pages.err").string());
    EXPECT_EQ(run.Status, 0) << ReadAll(dir_ / "pages.err");
    std::string pages = ReadAll(dir_ / "pages");
    fs::remove(dir_ / "pages");
    fs::remove(dir_ / "pages.err");
    return pages;
  }
  testing::ScratchFolder scratch_;
  fs::path dir_ = scratch_.path();
};

// A signal at any moment of the write leaves the old file or the new one
// whole, and nothing else beside it.
TEST_F(CommandLineFaults, AKilledRunLeavesNoTemporaryFile) {
  const std::string pages = Pages();
  const fs::path out = dir_ / "out";
  fs::create_directory(out);
  const fs::path target = out / "PATTERN.TXT";
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    for (int delay = 0; delay < 60; delay += 3) {
      WriteAll(target, "the old pattern");
      pid_t pid = testing::StartBinary(
          PURLANE_BINARY, {"instructions", "--size", "M48", "--output", target.string()},
          (dir_ / "run.out").string(), (dir_ / "run.err").string());
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      ::kill(pid, signal);
      Wait(pid);
      EXPECT_EQ(Entries(out), std::vector<std::string>{"PATTERN.TXT"})
          << "signal " << signal << " after " << delay << " ms";
      const std::string left = ReadAll(target);
      EXPECT_TRUE(left == "the old pattern" || left == pages)
          << "signal " << signal << " after " << delay << " ms: a partial file";
    }
  }
}

// SIGKILL cannot be caught: a run killed while it puts its file in place may
// leave its temporary file behind, but the next write into that folder
// clears it.
TEST_F(CommandLineFaults, WhatAKilledRunLeftIsClearedByTheNextWrite) {
  const std::string pages = Pages();
  const fs::path out = dir_ / "out";
  fs::create_directory(out);
  const fs::path target = out / "PATTERN.TXT";
  const std::vector<std::string> args{"instructions", "--size", "M48", "--output", target};
  for (int delay = 0; delay < 80; delay += 2) {
    pid_t pid = testing::StartBinary(PURLANE_BINARY, args, (dir_ / "run.out").string(),
                                     (dir_ / "run.err").string());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(pid, SIGKILL);
    Wait(pid);
  }
  // As one would be left: complete, named, and locked by no one.
  WriteAll(out / ".purlane-Lf7Q2x", pages);
  ASSERT_EQ(testing::RunBinary(PURLANE_BINARY, args, (dir_ / "run.out").string(),
                               (dir_ / "run.err").string())
                .Status,
            0)
      << ReadAll(dir_ / "run.err");
  EXPECT_EQ(Entries(out), std::vector<std::string>{"PATTERN.TXT"});
  EXPECT_TRUE(ReadAll(target) == pages);
}

// Standard output that cannot be written is a failure with its reason, the
// same for every command; so is a file past the size limit (ulimit -f), which
// leaves the old file as it was.
TEST_F(CommandLineFaults, OutputThatCannotBeWrittenSaysWhy) {
  // A picture is written by its extension, so the one file takes both.
  const fs::path file = dir_ / "P.PNG";
  const fs::path socketPath = dir_ / "socket";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  enum class Into { ClosedPipe, FullDevice, SizeLimit, File };
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Into into;
    std::string message;
  };
  const std::string pipeBroken = "purlane: Cannot write to standard output: Broken pipe.\n";
  const std::string deviceFull =
      "purlane: Cannot write to standard output: No space left on device.\n";
  const std::vector<std::string> plan{"plan", "--piece", "back"};
  const std::vector<std::string> toOutput{"instructions", "--output", "-"};
  const std::vector<std::string> picture{"picture", "--piece", "front", "--output", "-"};
  const std::vector<Case> cases{
      {"plan into a closed pipe", plan, Into::ClosedPipe, pipeBroken},
      {"help into a closed pipe", {"--help"}, Into::ClosedPipe, pipeBroken},
      {"version into a closed pipe", {"--version"}, Into::ClosedPipe, pipeBroken},
      {"pages into a closed pipe", toOutput, Into::ClosedPipe, pipeBroken},
      {"picture into a closed pipe", picture, Into::ClosedPipe, pipeBroken},
      {"help into a full device", {"--help"}, Into::FullDevice, deviceFull},
      {"plan into a full device", plan, Into::FullDevice, deviceFull},
      {"pages into a full device", toOutput, Into::FullDevice, deviceFull},
      {"pages past the size limit",
       {"instructions", "--output", file},
       Into::SizeLimit,
       "purlane: Cannot write " + file.string() + ": File too large.\n"},
      {"standard output past the size limit", toOutput, Into::SizeLimit,
       "purlane: Cannot write to standard output: File too large.\n"},
      {"a picture past the size limit",
       {"picture", "--piece", "back", "--output", file},
       Into::SizeLimit,
       "purlane: Cannot write " + file.string() + ": File too large.\n"},
      {"a socket",
       {"instructions", "--output", socketPath},
       Into::File,
       "purlane: Cannot write " + socketPath.string() + ": it is a socket, not a file.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(file, "the old pattern");
    const fs::path errors = dir_ / "errors";
    int status = 0;
    if (c.into == Into::ClosedPipe) {
      int ends[2];
      ASSERT_EQ(::pipe(ends), 0);
      ::close(ends[0]);
      std::vector<std::string> argvText{PURLANE_BINARY};
      argvText.insert(argvText.end(), c.args.begin(), c.args.end());
      std::vector<char*> argv;
      for (std::string& a : argvText) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
      posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
      pid_t pid = 0;
      ASSERT_EQ(posix_spawn(&pid, PURLANE_BINARY, &actions, nullptr, argv.data(), environ), 0);
      posix_spawn_file_actions_destroy(&actions);
      ::close(ends[1]);
      const int wait = Wait(pid);
      status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    } else if (c.into == Into::SizeLimit) {
      // The limit in a shell of its own, for the run alone.
      std::string command = "ulimit -f 1; exec " + std::string(PURLANE_BINARY);
      for (const std::string& a : c.args) command += " '" + a + "'";
      status = testing::RunBinary("/bin/sh", {"-c", command}, (dir_ / "limited").string(),
                                  errors.string())
                   .Status;
    } else {
      status = testing::RunBinary(PURLANE_BINARY, c.args,
                                  c.into == Into::FullDevice ? "/dev/full" : "/dev/null",
                                  errors.string())
                   .Status;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReadAll(errors), c.message);
    EXPECT_TRUE(ReadAll(file) == "the old pattern") << "the old file changed";
    for (const std::string& name : Entries(dir_)) EXPECT_NE(name.rfind(".purlane-", 0), 0u) << name;
  }
  ::close(listener);
}

// Runs the program with some of its standard descriptors closed; standard
// error goes to a file unless it is one of them.
int RunWithClosed(const std::vector<int>& closed, const std::vector<std::string>& args,
                  const fs::path& errors) {
  return testing::RunBinary(PURLANE_BINARY, args, "/dev/null", errors.string(), {}, closed).Status;
}

// A closed standard output is never mistaken for a file: "-" fails, and a
// file named on the command line is written whole.
TEST_F(CommandLineFaults, ClosedStandardDescriptorsAreNeverTakenForFiles) {
  const std::string pages = Pages();
  const fs::path errors = dir_ / "errors";
  EXPECT_EQ(RunWithClosed({1}, {"instructions", "--size", "M48", "--output", "-"}, errors), 1);
  EXPECT_EQ(ReadAll(errors), "purlane: Cannot write to standard output: Bad file descriptor.\n");
  for (const std::vector<int>& closed : {std::vector<int>{1}, {0, 1}, {0, 1, 2}}) {
    const fs::path target = dir_ / ("P" + std::to_string(closed.size()) + ".TXT");
    EXPECT_EQ(RunWithClosed(closed, {"instructions", "--size", "M48", "--output", target}, errors),
              0)
        << closed.size() << " closed: " << ReadAll(errors);
    EXPECT_TRUE(ReadAll(target) == pages) << closed.size() << " closed";
  }
}

TEST_F(CommandLineFaults, AFifoIsNotReadAsMeasurements) {
  const fs::path fifo = dir_ / "MEASURES.TXT";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  testing::ProgramRun run = testing::RunBinary(
      PURLANE_BINARY, {"instructions", "--measurements", fifo.string(), "--output", "-"},
      (dir_ / "out").string(), (dir_ / "err").string());
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(ReadAll(dir_ / "err"),
            "purlane: Cannot read " + fifo.string() + ": it is not a regular file.\n");
  EXPECT_EQ(ReadAll(dir_ / "out"), "");
}

// Neither standard output nor the printer writes in the current folder, so an
// unprivileged user in a folder of someone else's can use both.
TEST_F(CommandLineFaults, AReadOnlyCurrentFolderDoesNotStopStandardOutputOrThePrinter) {
  if (geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
  const std::string pages = Pages();
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  const fs::path folder = dir_ / "theirs";
  const fs::path bin = dir_ / "bin";
  const fs::path jobs = dir_ / "jobs";
  for (const fs::path& d : {folder, bin, jobs}) fs::create_directory(d);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  fs::permissions(jobs, fs::perms::all);
  WriteAll(bin / "lp", "#!/bin/sh\ncat > '" + (jobs / "job").string() + "'\n");
  fs::permissions(bin / "lp", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const std::vector<std::string> nobody{"--reuid=65534",
                                        "--regid=65534",
                                        "--clear-groups",
                                        PURLANE_BINARY,
                                        "instructions",
                                        "--size",
                                        "M48"};
  const char* path = std::getenv("PATH");
  const std::vector<std::string> environment{"PATH=" + bin.string() + ":" +
                                             (path == nullptr ? "/usr/bin:/bin" : path)};
  testing::InDirectory inFolder(folder);

  std::vector<std::string> toOutput = nobody;
  toOutput.insert(toOutput.end(), {"--output", "-"});
  testing::ProgramRun written = testing::RunBinary("setpriv", toOutput, (dir_ / "out").string(),
                                                   (dir_ / "err").string(), environment);
  EXPECT_EQ(written.Status, 0) << ReadAll(dir_ / "err");
  EXPECT_TRUE(ReadAll(dir_ / "out") == pages);

  std::vector<std::string> toPrinter = nobody;
  toPrinter.push_back("--printer");
  testing::ProgramRun printed = testing::RunBinary("setpriv", toPrinter, (dir_ / "out").string(),
                                                   (dir_ / "err").string(), environment);
  EXPECT_EQ(printed.Status, 0) << ReadAll(dir_ / "err");
  EXPECT_TRUE(ReadAll(jobs / "job") == pages);
  EXPECT_TRUE(fs::is_empty(folder));
}

// The command-line examples of the README and the docs work as written in the checkout: each
// is run here with this build's program, in a folder that has the checkout's
// examples.
TEST_F(CommandLineFaults, TheReadmeExamplesWorkAsWritten) {
  const fs::path checkout = fs::path(PURLANE_FIXTURES).parent_path().parent_path();
  fs::create_directory_symlink(checkout / "examples", dir_ / "examples");
  const testing::Lines ignored = testing::SplitLines(ReadAll(checkout / ".gitignore"));
  const std::string program = "./build/release/purlane ";
  int examples = 0;
  std::string pages;
  for (const char* page : {"README.md", "docs/GUIDE.md", "docs/DEVELOPERS.md"})
    pages += ReadAll(checkout / page);
  for (const std::string& line : testing::SplitLines(pages)) {
    const std::size_t at = line.find(program);
    if (line.rfind("    ", 0) != 0 || at != 4) continue;
    std::vector<std::string> args;
    std::string word;
    for (char c : line.substr(at + program.size()) + " ") {
      if (c != ' ') {
        word += c;
      } else if (!word.empty()) {
        args.push_back(word);
        word.clear();
      }
    }
    ASSERT_GE(args.size(), 3u) << line;
    // The knit-along takes the terminal; its own tests run it in one.
    if (args[0] == "knit") continue;
    testing::InDirectory inFolder(dir_);
    testing::ProgramRun run =
        testing::RunBinary(PURLANE_BINARY, args, (dir_ / "out").string(), (dir_ / "err").string());
    EXPECT_EQ(run.Status, 0) << line << "\n" << ReadAll(dir_ / "err");
    ++examples;
    // A plan is a table on standard output.
    if (args[0] == "plan") {
      EXPECT_EQ(ReadAll(dir_ / "out").rfind("RC ", 0), 0u) << line;
      continue;
    }
    // So is the yarn estimate.
    if (args[0] == "yarn") {
      EXPECT_EQ(ReadAll(dir_ / "out").rfind("A stitch weighs", 0), 0u) << line;
      continue;
    }
    // An export names its file with an option of its own.
    const bool exports = args[args.size() - 2] == "--export-vit";
    // The finished measurements are a table on standard output.
    if (args[0] == "measurements" && !exports) {
      EXPECT_NE(ReadAll(dir_ / "out").find("F I N I S H E D"), std::string::npos) << line;
      continue;
    }
    if (!exports) {
      ASSERT_EQ(args[args.size() - 2], "--output") << line;
    }
    // Run in the checkout, it leaves git status clean.
    EXPECT_NE(std::find(ignored.begin(), ignored.end(), "/" + args.back()), ignored.end())
        << line << ": not in .gitignore";
    const std::string written = ReadAll(dir_ / args.back());
    if (exports)
      EXPECT_EQ(written.rfind("<?xml", 0), 0u) << line;
    else if (args[0] == "picture" && args.back().ends_with(".pdf"))
      EXPECT_EQ(written.rfind("%PDF-", 0), 0u) << line;
    else if (args[0] == "picture")
      EXPECT_EQ(written.rfind("\x89PNG\r\n\x1a\n", 0), 0u) << line;
    else
      EXPECT_NE(written.find("page 1"), std::string::npos) << line;
  }
  EXPECT_GE(examples, 2);
}

}  // namespace
}  // namespace purlane
