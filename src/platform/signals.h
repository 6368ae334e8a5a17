#pragma once
// The signals that concern a program on a terminal, turned into bytes on a
// pipe (the self-pipe) that the key loop waits on beside the keyboard, so that
// they are acted on at a safe point: SIGTERM, SIGHUP, SIGINT and SIGQUIT (whose
// defaults would leave the terminal unusable), SIGTSTP and SIGWINCH.

#include <memory>
#include <vector>

#include "platform/outcome.h"

namespace purlane {

class SignalPipe {
 public:
  // Installs the handlers. One at a time: a second one while the first lives fails.
  static OutcomeOf<std::unique_ptr<SignalPipe>> Install();
  // Puts back the handlers that were there before.
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // Readable when a signal has come.
  int ReadEnd() const { return read_; }
  // The read end of the pipe installed now, or -1: for a wait elsewhere that
  // must give way to signals, leaving the reading to the pipe's owner.
  static int InstalledReadEnd();
  // The signals that have come since the last call, in order.
  std::vector<int> Received();
  // Stops the program as Ctrl-Z would have without us; returns once continued.
  void StopHere();

 private:
  SignalPipe(int read, int write);
  int read_;
  int write_;
  struct Previous;
  std::unique_ptr<Previous> previous_;
};

}  // namespace purlane
