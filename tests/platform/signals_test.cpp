#include "platform/signals.h"

#include <gtest/gtest.h>
#include <poll.h>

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

}  // namespace
}  // namespace purlane
