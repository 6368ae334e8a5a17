#include "platform/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace purlane {
namespace {

volatile sig_atomic_t gHangups = 0;
extern "C" void CountHangup(int) { gHangups = gHangups + 1; }

TEST(SignalPipe, SignalsArriveOnThePipeInOrderAndTheOldHandlersReturn) {
  struct sigaction counting {};
  counting.sa_handler = CountHangup;
  sigemptyset(&counting.sa_mask);
  struct sigaction before {};
  sigaction(SIGHUP, &counting, &before);
  gHangups = 0;
  {
    OutcomeOf<std::unique_ptr<SignalPipe>> installed = SignalPipe::Install();
    ASSERT_TRUE(installed) << installed.Message();
    std::unique_ptr<SignalPipe> pipe = std::move(installed).Value();
    pollfd ready = {pipe->ReadEnd(), POLLIN, 0};
    EXPECT_EQ(poll(&ready, 1, 0), 0);
    for (int signal : {SIGWINCH, SIGHUP, SIGTERM, SIGINT}) raise(signal);
    EXPECT_EQ(poll(&ready, 1, 0), 1);
    EXPECT_EQ(pipe->Received(), (std::vector<int>{SIGWINCH, SIGHUP, SIGTERM, SIGINT}));
    EXPECT_EQ(pipe->Received(), std::vector<int>{});
    EXPECT_EQ(gHangups, 0);  // the pipe's, not the old handler

    // One terminal at a time.
    OutcomeOf<std::unique_ptr<SignalPipe>> second = SignalPipe::Install();
    EXPECT_FALSE(second);
    EXPECT_FALSE(second.Message().empty());
  }
  raise(SIGHUP);
  EXPECT_EQ(gHangups, 1);
  sigaction(SIGHUP, &before, nullptr);
}

// A wait's watch: with the terminal's pipe the signal stays on it for the
// terminal; without one it ends the program as it would have, once the watch
// is gone.
TEST(TerminationWatch, SeesTheSignalAndLeavesItToItsOwner) {
  {
    OutcomeOf<std::unique_ptr<SignalPipe>> installed = SignalPipe::Install();
    ASSERT_TRUE(installed) << installed.Message();
    std::unique_ptr<SignalPipe> pipe = std::move(installed).Value();
    {
      TerminationWatch watch;
      EXPECT_EQ(watch.Fd(), pipe->ReadEnd());
      raise(SIGWINCH);
      EXPECT_FALSE(watch.Came());
      raise(SIGTERM);
      EXPECT_TRUE(watch.Came());
    }
    EXPECT_EQ(pipe->PendingTermination(), SIGTERM);
    EXPECT_EQ(pipe->Received(), (std::vector<int>{SIGWINCH, SIGTERM}));
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGTERM, SIG_DFL);
    {
      TerminationWatch watch;
      raise(SIGTERM);  // caught while the watch lives
      if (!watch.Came()) _exit(2);
    }
    _exit(3);  // not reached: the signal was raised again
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace purlane
