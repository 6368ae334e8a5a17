#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace purlane {
namespace {

// Write end of the pipe while one is installed, else -1.
volatile sig_atomic_t gSignalPipe = -1;
int gSignalReadEnd = -1;

extern "C" void NoteSignal(int signal) {
  const int saved = errno;
  const int fd = gSignalPipe;
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = saved;
}

constexpr std::array<int, 6> kCaughtSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGWINCH};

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
};

OutcomeOf<std::unique_ptr<SignalPipe>> SignalPipe::Install() {
  if (gSignalPipe != -1) return Outcome::Failure("the terminal is already open");
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    return Outcome::Failure(std::string("cannot set up the terminal: ") + std::strerror(errno));
  std::unique_ptr<SignalPipe> pipe(new SignalPipe(ends[0], ends[1]));
  gSignalPipe = ends[1];
  gSignalReadEnd = ends[0];
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    sigaction(kCaughtSignals[i], &action, &pipe->previous_->actions[i]);
  }
  return pipe;
}

SignalPipe::SignalPipe(int read, int write)
    : read_(read), write_(write), previous_(std::make_unique<Previous>()) {}

SignalPipe::~SignalPipe() {
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    sigaction(kCaughtSignals[i], &previous_->actions[i], nullptr);
  }
  gSignalPipe = -1;
  gSignalReadEnd = -1;
  close(read_);
  close(write_);
}

int SignalPipe::InstalledReadEnd() { return gSignalReadEnd; }

std::vector<int> SignalPipe::Received() {
  std::vector<int> signals;
  unsigned char received[16];
  ssize_t count;
  while ((count = read(read_, received, sizeof received)) > 0) {
    signals.insert(signals.end(), received, received + count);
  }
  return signals;
}

void SignalPipe::StopHere() {
  Handle(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until continued
  Handle(SIGTSTP, NoteSignal);
}

}  // namespace purlane
