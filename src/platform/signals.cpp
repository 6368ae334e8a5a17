/*
 * Turns caught signals into bytes on a pipe, so that ordinary code acts on them instead of the
 * handler. The handler writes the signal's number; Take moves the waiting bytes to taken_, where
 * termination checks only look and Received empties the list. One pipe can be installed at a time,
 * and gSignalPipe and gInstalled lead the handler and the waits to it. A TerminationWatch borrows
 * that pipe, or installs its own for as long as it lives.
 */
#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

namespace purlane {
namespace {

// Write end of the pipe while one is installed, else -1.
volatile sig_atomic_t gSignalPipe = -1;
// The pipe installed, for the waits that poll it.
SignalPipe* gInstalled = nullptr;

// Runs in the middle of whatever was interrupted, so it calls nothing but write and puts errno
// back. The pipe does not block: when it is full, the byte is dropped rather than the program
// hung.
extern "C" void NoteSignal(int signal) {
  const int saved = errno;
  const int fd = gSignalPipe;
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = saved;
}

// The order matters: Terminates and InstallFor(false) both take the first kTerminating entries as
// the signals that end the program.
constexpr std::array<int, 6> kCaughtSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGWINCH};
constexpr std::size_t kTerminating = 4;  // the first four end the program

bool Terminates(int signal) {
  return std::find(kCaughtSignals.begin(), kCaughtSignals.begin() + kTerminating, signal) !=
         kCaughtSignals.begin() + kTerminating;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = handler == SIG_DFL ? 0 : SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

struct SignalPipe::Previous {
  std::array<struct sigaction, kCaughtSignals.size()> actions{};
  std::size_t count = 0;
};

OutcomeOf<std::unique_ptr<SignalPipe>> SignalPipe::Install() { return InstallFor(true); }

OutcomeOf<std::unique_ptr<SignalPipe>> SignalPipe::InstallFor(bool all) {
  if (gSignalPipe != -1) return Outcome::Failure("the terminal is already open");
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    return Outcome::Failure("cannot set up the terminal: " + ReasonOf(errno));
  std::unique_ptr<SignalPipe> pipe(new SignalPipe(ends[0], ends[1]));
  // Set before the handlers go in, so that the very first signal finds a pipe to write to.
  gSignalPipe = ends[1];
  gInstalled = pipe.get();
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  Previous& previous = *pipe->previous_;
  previous.count = all ? kCaughtSignals.size() : kTerminating;
  for (std::size_t i = 0; i < previous.count; ++i) {
    sigaction(kCaughtSignals[i], &action, &previous.actions[i]);
    // A signal the command line was started ignoring (nohup) stays ignored.
    if (!all && previous.actions[i].sa_handler == SIG_IGN)
      sigaction(kCaughtSignals[i], &previous.actions[i], nullptr);
  }
  return pipe;
}

SignalPipe::SignalPipe(int read, int write)
    : read_(read), write_(write), previous_(std::make_unique<Previous>()) {}

SignalPipe::~SignalPipe() {
  // The old handlers return before the pipe is closed, and only the first count entries were ever
  // saved.
  for (std::size_t i = 0; i < previous_->count; ++i) {
    sigaction(kCaughtSignals[i], &previous_->actions[i], nullptr);
  }
  gSignalPipe = -1;
  gInstalled = nullptr;
  close(read_);
  close(write_);
}

void SignalPipe::Take() {
  unsigned char received[16];
  ssize_t count;
  // Both ends are non-blocking, so the read that finds the pipe empty fails and ends the loop; 20
  // waiting signals take a read of 16 and one of 4.
  while ((count = read(read_, received, sizeof received)) > 0) {
    taken_.insert(taken_.end(), received, received + count);
  }
}

std::vector<int> SignalPipe::Received() {
  Take();
  return std::exchange(taken_, {});
}

// Leaves the signal in taken_, so the answer stays true until Received() hands it over.
bool SignalPipe::TerminationCame() {
  Take();
  return PendingTermination() != 0;
}

int SignalPipe::PendingTermination() const {
  const auto found = std::find_if(taken_.begin(), taken_.end(), Terminates);
  return found == taken_.end() ? 0 : *found;
}

void SignalPipe::StopHere() {
  // With NoteSignal in place the raise would only write a byte, so the default action has to be
  // there first.
  Handle(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until continued
  Handle(SIGTSTP, NoteSignal);
}

TerminationWatch::TerminationWatch() : pipe_(gInstalled) {
  if (pipe_ != nullptr) return;
  OutcomeOf<std::unique_ptr<SignalPipe>> installed = SignalPipe::InstallFor(false);
  if (installed) own_ = std::move(installed).Value();
  // Null when the installation failed; Fd() then gives -1 and Came() false.
  pipe_ = own_.get();
}

TerminationWatch::~TerminationWatch() {
  if (!own_) return;
  // The signal is read out before reset() closes the pipe, and raised after it, when the earlier
  // handlers decide what it does.
  own_->Take();
  const int signal = own_->PendingTermination();
  own_.reset();  // the handlers from before are back
  if (signal != 0) raise(signal);
}

int SignalPipe::InstalledReadEnd() { return gInstalled == nullptr ? -1 : gInstalled->ReadEnd(); }

int TerminationWatch::Fd() const { return pipe_ == nullptr ? -1 : pipe_->ReadEnd(); }

bool TerminationWatch::Came() { return pipe_ != nullptr && pipe_->TerminationCame(); }

}  // namespace purlane
