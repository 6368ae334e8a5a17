#include "platform/spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <sstream>
#include <utility>

#include "platform/signals.h"

extern char** environ;

namespace purlane {
namespace {

using Steady = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Messages go in a box 76 characters wide.
constexpr std::size_t kMessageWidth = 76;
// What lp says is kept up to this much; the rest is read and dropped.
constexpr std::size_t kSaidLimit = 4096;
// Read from lp's standard error at one go at most, so that an lp that never
// stops talking is still looked at.
constexpr std::size_t kListenLimit = 1 << 16;
// How often a wait looks whether lp has ended.
constexpr milliseconds kLook{50};

struct Pipe {
  int Read = -1;
  int Write = -1;
  bool Open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    Read = fds[0];
    Write = fds[1];
    return true;
  }
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  ~Pipe() {
    Close(Read);
    Close(Write);
  }
};

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Starts lp with its standard input and error on the two pipes and its
// standard output discarded. 0 or the errno of the failure.
int StartSpooler(const std::string& title, const Pipe& input, const Pipe& errors,
                 const sigset_t& childMask, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.Read, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors.Write, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &childMask);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string program = "lp", silent = "-s", titleOption = "-t", titleValue = title;
  std::array<char*, 5> argv{program.data(), silent.data(), titleOption.data(), titleValue.data(),
                            nullptr};
  int started = posix_spawnp(&pid, "lp", &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

// One running lp: its input being fed, its standard error being heard, and its
// end. Whatever happens, lp is ended and reaped when this goes.
class RunningSpooler {
 public:
  RunningSpooler(pid_t pid, int input, int errors, milliseconds patience)
      : pid_(pid), input_(input), errors_(errors), patience_(patience) {
    SetNonBlocking(input_);
    SetNonBlocking(errors_);
    Encourage();
  }
  ~RunningSpooler() {
    if (!ended_) {
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
      }
    }
    Pipe::Close(input_);
    Pipe::Close(errors_);
  }
  RunningSpooler(const RunningSpooler&) = delete;
  RunningSpooler& operator=(const RunningSpooler&) = delete;

  // Hands bytes to lp as fast as it takes them; 0 or the errno. EPIPE when lp
  // ended or closed its input first, ETIMEDOUT when it took nothing for too
  // long, ECANCELED when the program is to end.
  int Feed(const char* data, std::size_t size) {
    while (size > 0) {
      if (Ended()) return EPIPE;
      std::array<pollfd, 2> fds{pollfd{input_, POLLOUT, 0}, pollfd{errors_, POLLIN, 0}};
      if (!Wait(fds.data(), errors_ >= 0 ? 2 : 1)) return interrupted_ ? ECANCELED : ETIMEDOUT;
      if (fds[1].revents != 0) Listen();
      if (fds[0].revents == 0) continue;
      ssize_t n = ::write(input_, data, size);
      if (n > 0) {
        data += n;
        size -= static_cast<std::size_t>(n);
        Encourage();
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        return errno;
      }
    }
    return 0;
  }

  // Ends the job's input and waits for lp itself (not for a child of its that
  // still holds the pipes), hearing what it says meanwhile. What it says does
  // not put off the end of the patience: a job has that long to be taken.
  void Finish() {
    Pipe::Close(input_);
    Encourage();
    while (!Ended()) {
      pollfd fd{errors_, POLLIN, 0};
      if (!Wait(&fd, errors_ >= 0 ? 1 : 0)) return;  // the destructor ends it
      if (fd.revents != 0) Listen();
    }
    Listen();
  }

  bool TimedOut() const { return timedOut_; }
  bool Interrupted() const { return interrupted_; }
  int Status() const { return status_; }
  const std::string& Said() const { return said_; }

 private:
  void Encourage() { deadline_ = Steady::now() + patience_; }

  // Polls for a short look, and for a terminating signal beside `fds` (whose
  // room is there for it); false once the patience ran out or the program is
  // to end.
  bool Wait(pollfd* fds, nfds_t count) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline_ - Steady::now());
    if (left.count() <= 0) {
      timedOut_ = true;
      return false;
    }
    std::array<pollfd, 3> all{};
    std::copy(fds, fds + count, all.begin());
    all[count] = pollfd{watch_.Fd(), POLLIN, 0};
    ::poll(all.data(), count + (watch_.Fd() >= 0 ? 1 : 0),
           static_cast<int>(std::min(left, kLook).count()));
    std::copy(all.begin(), all.begin() + count, fds);
    if (watch_.Came()) {
      interrupted_ = true;
      return false;
    }
    return true;
  }

  bool Ended() {
    if (!ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_;
  }

  // Takes what is waiting on lp's standard error, without blocking.
  void Listen() {
    char chunk[1024];
    for (std::size_t heard = 0; errors_ >= 0 && heard < kListenLimit; heard += sizeof chunk) {
      ssize_t n = ::read(errors_, chunk, sizeof chunk);
      if (n > 0) {
        said_.append(chunk, std::min(static_cast<std::size_t>(n),
                                     kSaidLimit - std::min(kSaidLimit, said_.size())));
      } else if (n == 0) {
        Pipe::Close(errors_);
      } else if (errno != EINTR) {
        return;
      }
    }
  }

  TerminationWatch watch_;  // outlives the destructor's end of lp, which a signal waits for
  pid_t pid_;
  int input_;
  int errors_;
  milliseconds patience_;
  Steady::time_point deadline_;
  bool ended_ = false;
  bool timedOut_ = false;
  bool interrupted_ = false;
  int status_ = 0;
  std::string said_;
};

// The job's bytes go straight to the running lp.
class SpoolerInput : public DescriptorOutput {
 public:
  explicit SpoolerInput(RunningSpooler& spooler) : DescriptorOutput(-1), spooler_(spooler) {}

 protected:
  int WriteOut(const char* data, std::size_t size) override { return spooler_.Feed(data, size); }

 private:
  RunningSpooler& spooler_;
};

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return Printable(line);
}

// A message fits the box: cut at its width, between characters.
Outcome Failure(const std::string& message) {
  return Outcome::Failure(CutToCharacters(message, kMessageWidth));
}

}  // namespace

Outcome LpSpooler::Print(const std::string& title, const StreamWriter& write) {
  WriteSignalBlock block;
  Pipe input, errors;
  if (!input.Open() || !errors.Open())
    return Outcome::Failure("Cannot print: lp cannot be started: " + ReasonOf(errno));
  pid_t pid = 0;
  int started = StartSpooler(title, input, errors, block.Previous(), pid);
  Pipe::Close(input.Read);
  Pipe::Close(errors.Write);
  if (started == ENOENT)
    return Outcome::Failure("Cannot print: the print spooler (lp) is not installed.");
  if (started != 0)
    return Outcome::Failure("Cannot print: lp cannot be started: " + ReasonOf(started));

  RunningSpooler spooler(pid, std::exchange(input.Write, -1), std::exchange(errors.Read, -1),
                         patience_);
  int writeError = 0;
  {
    SpoolerInput feed(spooler);
    std::ostream out(&feed);
    write(out);
    out.flush();
    writeError = feed.Error() != 0 ? feed.Error() : (out ? 0 : EIO);
  }
  const bool fed = !spooler.TimedOut() && !spooler.Interrupted();
  if (fed) spooler.Finish();

  if (spooler.Interrupted()) return Failure("Cannot print: the program was asked to end.");
  const std::string said = FirstLine(spooler.Said());
  const std::string within = " within " + SecondsText(patience_.count());
  if (spooler.TimedOut()) {
    // Talking is an answer: an lp that took the job and talks on has not hung.
    if (fed && !said.empty()) return Failure("Cannot print: lp did not end" + within + ": " + said);
    return Failure("Cannot print: lp did not answer" + within + ".");
  }
  const int status = spooler.Status();
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return Failure(said.empty() ? "The printer refused the job (lp ended with status " +
                                      std::to_string(WEXITSTATUS(status)) + ")."
                                : "The printer refused the job: " + said);
  }
  if (WIFSIGNALED(status))
    return Outcome::Failure("The printer refused the job: lp ended by signal " +
                            std::to_string(WTERMSIG(status)) + ".");
  if (writeError == EPIPE)
    return Outcome::Failure("Cannot print: lp stopped reading the document.");
  if (writeError != 0) return Outcome::Failure("Cannot print: " + ReasonOf(writeError));
  return Outcome::Success();
}

Spooler& SystemSpooler() {
  static LpSpooler spooler;
  return spooler;
}

}  // namespace purlane
