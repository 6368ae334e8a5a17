// Waits that must give way: F4 into a FIFO nobody reads and to an lp that
// never answers end at once on Ctrl-C, Ctrl-\, SIGTERM or a closed window, with
// the terminal restored and nothing left beside the destination; and Ctrl-Z
// under a wrapper shell comes back on `fg`.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "steps.h"
#include "support/scratch.h"

namespace purlane::e2e {
namespace {

namespace fs = std::filesystem;
using purlane::testing::ReadAll;
using purlane::testing::WriteAll;

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A stand-in `lp` first on PATH, in a folder of its own.
std::vector<std::string> FakeSpooler(const fs::path& bin, const std::string& script) {
  fs::create_directories(bin);
  WriteAll(bin / "lp", "#!/bin/sh\n" + script);
  fs::permissions(bin / "lp", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  return {"PATH=" + bin.string() + ":" + (path == nullptr ? "/usr/bin:/bin" : path)};
}

// The page's destination becomes the printer.
void ChoosePrinter(Terminal& t) {
  t.Press("Up");  // round to the last field
  ASSERT_TRUE(t.WaitFor([&] { return t.CursorRow() == 18; })) << t.Screen();
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(34, 10, 1) == "╔"; })) << t.Screen();
  t.Press("Enter");  // the first item
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(41, 18, 7) == "PRINTER"; })) << t.Screen();
}

// A reader that holds the FIFO open, takes a small pipe and never reads.
class StalledFifo {
 public:
  explicit StalledFifo(const fs::path& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) return;
    fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd_ >= 0) ::fcntl(fd_, F_SETPIPE_SZ, 4096);
  }
  ~StalledFifo() {
    if (fd_ >= 0) ::close(fd_);
  }
  StalledFifo(const StalledFifo&) = delete;
  StalledFifo& operator=(const StalledFifo&) = delete;
  bool Ready() const { return fd_ >= 0; }
  bool Full() const {
    int queued = 0;
    return ::ioctl(fd_, FIONREAD, &queued) == 0 && queued >= 4096;
  }

 private:
  int fd_ = -1;
};

enum class Stall { Fifo, Spooler };

struct Ending {
  const char* name;
  const char* key;  // typed, when the terminal makes the signal
  int signal;       // sent, or that the key makes
  bool hangUp;      // the window is closed
};

struct WaitCase {
  Stall stall;
  Ending ending;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
  *out << (c.stall == Stall::Fifo ? "Fifo" : "Spooler") << c.ending.name;
}

class StalledWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(StalledWait, EndsAtOnceWithTheTerminalRestoredAndNothingLeft) {
  const WaitCase& c = GetParam();
  purlane::testing::ScratchFolder scratch;
  const fs::path pidFile = scratch / "lp.pid";
  Launch launch;
  if (c.stall == Stall::Spooler)
    launch.Environment =
        FakeSpooler(scratch / "bin", "echo $$ > '" + pidFile.string() + "'\nexec sleep 1000\n");
  Terminal t(launch);
  std::optional<StalledFifo> fifo;
  if (c.stall == Stall::Fifo) {
    fifo.emplace(t.Directory() / "PATTERN.TXT");
    ASSERT_TRUE(fifo->Ready());
  }
  WaitForGarmentPage(t);
  if (c.stall == Stall::Spooler) ChoosePrinter(t);
  t.Press("F4");
  ASSERT_TRUE(t.WaitForText("Writing instructions...please wait.", 20s)) << t.Screen();
  // Stuck for real: the FIFO full, or lp started and waiting.
  if (c.stall == Stall::Fifo) {
    ASSERT_TRUE(t.WaitFor([&] { return fifo->Full(); }, 20s));
  } else {
    ASSERT_TRUE(t.WaitFor([&] { return fs::exists(pidFile) && !ReadAll(pidFile).empty(); }, 20s));
  }
  t.Settle(300ms, 1s);

  if (c.ending.hangUp) {
    t.Hangup();
  } else if (c.ending.key != nullptr) {
    t.Press(c.ending.key);
  } else {
    t.Signal(c.ending.signal);
  }
  // Well within the patience of 30 seconds: the signal ended the wait.
  EXPECT_EQ(t.WaitForExit(5s), 128 + c.ending.signal) << t.Screen();
  if (!c.ending.hangUp) {
    EXPECT_EQ(t.Restoration(), "");
  }
  EXPECT_EQ(t.Stderr(), "");
  EXPECT_EQ(Entries(t.Directory()),
            (c.stall == Stall::Fifo ? std::vector<std::string>{"PATTERN.TXT"}
                                    : std::vector<std::string>{}));
  if (c.stall == Stall::Spooler) {
    const pid_t lp = std::stoi(ReadAll(pidFile));
    EXPECT_TRUE(t.WaitFor([&] { return ::kill(lp, 0) != 0 && errno == ESRCH; }, 2s))
        << "lp still runs";
  }
}

constexpr Ending kEndings[] = {{"CtrlC", "CtrlC", SIGINT, false},
                               {"CtrlBackslash", "CtrlBackslash", SIGQUIT, false},
                               {"Term", nullptr, SIGTERM, false},
                               {"Hangup", nullptr, SIGHUP, true}};

std::vector<WaitCase> AllWaits() {
  std::vector<WaitCase> cases;
  for (Stall stall : {Stall::Fifo, Stall::Spooler}) {
    for (const Ending& ending : kEndings) cases.push_back({stall, ending});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Waits, StalledWait, ::testing::ValuesIn(AllWaits()), [](const auto& info) {
  return std::string(info.param.stall == Stall::Fifo ? "Fifo" : "Spooler") + info.param.ending.name;
});

// Under `sh -c` (as under make) the shell takes the terminal back as soon as
// it stops itself, while Purlane may still be restoring the terminal. Each
// round must come back on `fg`; the race lost one round in three.
TEST(SuspendUnderAWrapperShell, EveryFgBringsThePageBack) {
  Launch launch;
  launch.Program = "/bin/sh";
  launch.Arguments = {"-c", std::string(PURLANE_BINARY) + "; exit $?"};
  launch.JobControl = true;
  Terminal t(launch);
  WaitForGarmentPage(t);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    t.Press("CtrlZ");
    ASSERT_TRUE(t.WaitForStop()) << t.Screen();
    t.Settle(50ms, 1s);
    t.Foreground();
    ASSERT_TRUE(t.WaitFor([&] { return t.AlternateScreen(); })) << "not back on the page";
    WaitForGarmentPage(t);
  }
  t.Type("Aran");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(41, 7, 4) == "Aran"; })) << t.Screen();
  EndWithF10(t);
}

}  // namespace
}  // namespace purlane::e2e
