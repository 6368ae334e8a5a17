#include "views/window/x_display.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/signals.h"

namespace purlane {
namespace {

// How long an X display may take to answer.
constexpr std::chrono::milliseconds kDisplayPatience{2000};

// Waits until `fd` is ready for `events` or `deadline` has passed; false when
// the time ran out. A signal meanwhile gives the console its turn, which acts
// on it (and may end the program there).
bool AwaitReady(int fd, short events, SteadyClock::time_point deadline, Console* console) {
  int signals = console != nullptr ? SignalPipe::InstalledReadEnd() : -1;
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0) return false;
    std::array<pollfd, 2> fds = {{{fd, events, 0}, {signals, POLLIN, 0}}};
    const int ready = poll(fds.data(), fds.size(), static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    if (fds[0].revents != 0) return true;
    if ((fds[1].revents & POLLIN) != 0) {
      console->KeyWaiting();
      // A console with keys typed ahead looks at its signals only once it
      // has handed those over: the wait then goes on without them.
      pollfd still{signals, POLLIN, 0};
      if (poll(&still, 1, 0) == 1) signals = -1;
    }
  }
}

// An X connection setup request with no authorisation, most significant byte
// first: any reply at all (even a refusal) shows the server is there.
constexpr std::array<unsigned char, 12> kSetupRequest = {'B', 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0};

// Whether the X server connected to on `fd` replies by `deadline`.
bool ServerReplies(int fd, SteadyClock::time_point deadline, Console* console) {
  if (send(fd, kSetupRequest.data(), kSetupRequest.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(kSetupRequest.size()))
    return false;
  if (!AwaitReady(fd, POLLIN, deadline, console)) return false;
  unsigned char reply;
  return recv(fd, &reply, 1, MSG_DONTWAIT) >= 0;
}

// A connection to the X server of this machine numbered `number` (the
// abstract socket first, as Xlib tries them), or -1.
int ConnectLocal(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  for (const bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
    close(fd);
  }
  return -1;
}

}  // namespace

// Whether the X display answers within a moment. Opening one that does not
// would wait without end (a server that is stopped, or a host that takes the
// connection and says nothing) or for the network to give up, minutes. A
// display of this machine that has no server fails at once, and is left to
// SDL to say so.
Outcome XDisplayAnswers(const std::string& display, Console* console) {
  const auto deadline = SteadyClock::now() + kDisplayPatience;
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return Outcome::Success();
  const int number = std::atoi(display.c_str() + colon + 1);
  std::string host = display.substr(0, colon);
  bool local = host.empty() || host == "unix";
  if (const std::size_t slash = host.find('/'); slash != std::string::npos) {
    local = host.compare(0, slash, "unix") == 0;
    host.erase(0, slash + 1);
  }
  const Outcome silent = Outcome::Failure("the display " + Printable(display) + " does not answer");
  if (local) {
    const int fd = ConnectLocal(number);
    if (fd < 0) return Outcome::Success();
    const bool replies = ServerReplies(fd, deadline, console);
    close(fd);
    return replies ? Outcome::Success() : silent;
  }
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0) {
    return Outcome::Failure("the display " + Printable(display) +
                            " names a host that is not known");
  }
  bool answers = false;
  for (addrinfo* a = found; a != nullptr && !answers; a = a->ai_next) {
    const int fd =
        socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    bool connected = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS && AwaitReady(fd, POLLOUT, deadline, console)) {
      int error = 0;
      socklen_t length = sizeof error;
      connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    answers = connected && ServerReplies(fd, deadline, console);
    close(fd);
  }
  freeaddrinfo(found);
  return answers ? Outcome::Success() : silent;
}

}  // namespace purlane
