#pragma once
// The signals that concern a program on a terminal, turned into bytes on a
// pipe (the self-pipe) that the key loop waits on beside the keyboard, so that
// they are acted on at a safe point: SIGTERM, SIGHUP, SIGINT and SIGQUIT (whose
// defaults would leave the terminal unusable), SIGTSTP and SIGWINCH.
//
// Every other wait of the program (a FIFO that is not read, a spooler that
// does not answer) polls the same pipe through a TerminationWatch, so that it
// gives way as soon as the program is asked to end.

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
  // Takes what has come without blocking; true when a signal that ends the
  // program is among the signals not yet Received().
  bool TerminationCame();
  // That signal, or 0; looks only at what was taken already.
  int PendingTermination() const;
  // Stops the program as Ctrl-Z would have without us; returns once continued.
  void StopHere();

 private:
  friend class TerminationWatch;
  // For the terminating signals alone, or for every signal above; a signal
  // that is ignored stays ignored unless `all`.
  static OutcomeOf<std::unique_ptr<SignalPipe>> InstallFor(bool all);
  SignalPipe(int read, int write);
  void Take();
  int read_;
  int write_;
  std::vector<int> taken_;  // read from the pipe, not yet Received()
  struct Previous;
  std::unique_ptr<Previous> previous_;
};

// Lets a wait see the terminating signals: poll Fd() beside the descriptors
// waited on, and give up once Came(). With the terminal's SignalPipe installed
// the signal stays on it, for the terminal to end the program once the wait
// has unwound; without one (the command line) the watch catches the signals
// while it lives and raises the first again as it goes, so that the program
// ends by it as it would have, only after the wait has cleaned up.
class TerminationWatch {
 public:
  TerminationWatch();
  ~TerminationWatch();
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;

  // -1 when no pipe could be made; the wait then goes on without one.
  int Fd() const;
  bool Came();

 private:
  std::unique_ptr<SignalPipe> own_;
  SignalPipe* pipe_;
};

}  // namespace purlane
