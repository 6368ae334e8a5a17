#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

#include "platform/signals.h"

namespace purlane {

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

int DescriptorOutput::WriteOut(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno != EINTR) return errno;
    } else {
      data += n;
      size -= static_cast<std::size_t>(n);
    }
  }
  return 0;
}

bool DescriptorOutput::Drain() {
  if (error_ == 0 && pptr() > pbase())
    error_ = WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize DescriptorOutput::xsputn(const char* s, std::streamsize n) {
  std::streamsize done = 0;
  while (done < n) {
    if (pptr() == epptr() && !Drain()) break;
    std::streamsize room = epptr() - pptr();
    std::streamsize chunk = std::min(room, n - done);
    traits_type::copy(pptr(), s + done, static_cast<std::size_t>(chunk));
    pbump(static_cast<int>(chunk));
    done += chunk;
  }
  return done;
}

int DescriptorOutput::sync() { return Drain() ? 0 : -1; }

namespace {

sigset_t WriteSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  sigaddset(&signals, SIGXFSZ);
  return signals;
}

}  // namespace

WriteSignalBlock::WriteSignalBlock() {
  const sigset_t signals = WriteSignals();
  pthread_sigmask(SIG_BLOCK, &signals, &previous_);
}

WriteSignalBlock::~WriteSignalBlock() {
  sigset_t pending;
  sigpending(&pending);
  for (int signal : {SIGPIPE, SIGXFSZ}) {
    if (sigismember(&previous_, signal) || !sigismember(&pending, signal)) continue;
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    timespec now{0, 0};
    sigtimedwait(&one, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

namespace {

Outcome CannotWrite(const std::string& path, const std::string& reason) {
  return Outcome::Failure("Cannot write " + Printable(path) + ": " + reason);
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The terminating signals wait while a finished file is given its name and put
// in place, so that no signal ends the program between the two.
class TerminationBlock {
 public:
  TerminationBlock() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, &previous_);
  }
  ~TerminationBlock() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  TerminationBlock(const TerminationBlock&) = delete;
  TerminationBlock& operator=(const TerminationBlock&) = delete;

 private:
  sigset_t previous_;
};

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kTemporaryPrefix = ".purlane-";
constexpr std::size_t kTemporaryEnding = 6;

// "<directory>/.purlane-XXXXXX" with a random ending.
std::string CandidateName(const std::string& directory) {
  static std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = directory + "/" + std::string(kTemporaryPrefix);
  for (std::size_t i = 0; i < kTemporaryEnding; ++i) name += kLetters[pick(random)];
  return name;
}

bool IsTemporaryName(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix)) return false;
  name.remove_prefix(kTemporaryPrefix.size());
  return name.size() == kTemporaryEnding &&
         name.find_first_not_of(kLetters) == std::string_view::npos;
}

// Tries fresh names until `make` succeeds or fails for another reason than
// the name being taken. 0 or the errno.
template <typename Make>
int WithUniqueName(const std::string& directory, std::string& name, Make make) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = CandidateName(directory);
    if (make(name)) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A temporary file is locked (flock) by its writer for as long as it has a
// name, so a file of that name nobody locks was left by a run that was
// killed. Only such files of our own are removed, and only while we hold
// their lock, so that no live run loses its file.
void ClearLeftovers(const std::string& directory) {
  DIR* folder = ::opendir(directory.c_str());
  if (folder == nullptr) return;
  const int at = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(at, entry->d_name, O_RDONLY | flags);
    if (fd < 0 && errno == EACCES) fd = ::openat(at, entry->d_name, O_WRONLY | flags);
    if (fd < 0) continue;
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        opened.st_nlink == 1 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
      ::unlinkat(at, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(folder);
}

// A new file in `directory` that has no name until Publish(): an O_TMPFILE
// where the file system has them, else a uniquely named file removed on
// failure, written with the terminating signals held. Locked for its life.
class NewFile {
 public:
  explicit NewFile(std::string directory) : directory_(std::move(directory)) {}
  ~NewFile() {
    if (!named_.empty()) ::unlink(named_.c_str());
    if (fd_ >= 0) ::close(fd_);  // the lock goes with it, once the name is gone
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // 0 or the errno.
  int Create() {
    fd_ = ::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0 && ::access("/proc/self/fd", X_OK) == 0) {
      ::flock(fd_, LOCK_EX);  // nobody else can open it yet
      return 0;
    }
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      return errno;
    }
    // A named file lives only while the terminating signals wait, so that none
    // can end the program and leave it behind.
    held_ = std::make_unique<TerminationBlock>();
    return WithUniqueName(directory_, named_, [this](const std::string& name) {
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ < 0) return false;
      // Between the open and the lock a clearing run may have taken it for a
      // leftover: then the name is no longer ours, and another one is tried.
      struct stat opened {
      }, named{};
      if (::flock(fd_, LOCK_EX) == 0 && ::fstat(fd_, &opened) == 0 &&
          ::lstat(name.c_str(), &named) == 0 && SameFile(opened, named))
        return true;
      ::close(fd_);
      fd_ = -1;
      errno = EEXIST;
      return false;
    });
  }
  int Fd() const { return fd_; }

  // Renames the complete file over `destination`. 0 or the errno.
  int Publish(const std::string& destination) {
    TerminationBlock hold;
    if (named_.empty()) {
      std::string self = "/proc/self/fd/" + std::to_string(fd_);
      int linked = WithUniqueName(directory_, named_, [&self](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
      });
      if (linked != 0) {
        named_.clear();
        return linked;
      }
    }
    if (::rename(named_.c_str(), destination.c_str()) != 0) {
      int error = errno;
      ::unlink(named_.c_str());
      named_.clear();
      return error;
    }
    named_.clear();
    return 0;
  }

 private:
  std::string directory_;
  std::string named_;
  int fd_ = -1;
  std::unique_ptr<TerminationBlock> held_;  // released after the destructor's unlink
};

// Runs `write` into the buffer; 0 or the errno of the failure.
int WriteAll(DescriptorOutput& buffer, const StreamWriter& write) {
  WriteSignalBlock block;
  std::ostream out(&buffer);
  write(out);
  out.flush();
  if (buffer.Error() != 0) return buffer.Error();
  return out ? 0 : EIO;
}

int WriteAll(int fd, const StreamWriter& write) {
  DescriptorOutput buffer(fd);
  return WriteAll(buffer, write);
}

Outcome Replace(const std::string& shown, const std::string& target, const struct stat* existing,
                const StreamWriter& write) {
  // A rename needs only the folder's permission: a file its owner made
  // read-only would be replaced all the same.
  if (existing != nullptr && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    return CannotWrite(shown, ReasonOf(errno));
  // First, so that the room a killed run took is there for this one.
  ClearLeftovers(DirectoryOf(target));
  NewFile file(DirectoryOf(target));
  if (int error = file.Create()) return CannotWrite(shown, ReasonOf(error));
  if (existing != nullptr) {
    // A replaced file keeps its owner and the permissions the owner gave it.
    if (::fchown(file.Fd(), existing->st_uid, existing->st_gid) != 0) {
    }
    ::fchmod(file.Fd(), existing->st_mode & 07777);
  }
  if (int error = WriteAll(file.Fd(), write)) return CannotWrite(shown, ReasonOf(error));
  if (::fsync(file.Fd()) != 0) return CannotWrite(shown, ReasonOf(errno));
  if (int error = file.Publish(target))
    return Outcome::Failure("Cannot replace " + Printable(shown) + ": " + ReasonOf(error));
  // The rename is made durable too; the file is already in place, so a
  // failure here changes nothing the knitter could act on.
  int dir = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return Outcome::Success();
}

// Into a FIFO or device that may stop taking bytes: each write waits at most
// the patience for room, and gives way to a terminating signal.
class PatientOutput : public DescriptorOutput {
 public:
  PatientOutput(int fd, std::chrono::milliseconds patience)
      : DescriptorOutput(fd), fd_(fd), patience_(patience) {}

 protected:
  int WriteOut(const char* data, std::size_t size) override {
    auto deadline = std::chrono::steady_clock::now() + patience_;
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n > 0) {
        data += n;
        size -= static_cast<std::size_t>(n);
        deadline = std::chrono::steady_clock::now() + patience_;
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return errno;
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return ETIMEDOUT;
      std::array<pollfd, 2> fds{pollfd{fd_, POLLOUT, 0}, pollfd{watch_.Fd(), POLLIN, 0}};
      ::poll(fds.data(), watch_.Fd() >= 0 ? 2 : 1, static_cast<int>(left.count()));
      if (watch_.Came()) return ECANCELED;
    }
    return 0;
  }

 private:
  TerminationWatch watch_;  // lives longer than any wait, so it raises after the cleanup
  int fd_;
  std::chrono::milliseconds patience_;
};

// A device or FIFO: written into as it is, never replaced.
Outcome WriteInto(const std::string& shown, const std::string& target, const struct stat& seen,
                  const StreamWriter& write, std::chrono::milliseconds patience) {
  // Not blocking in open: a FIFO without a reader is a failure, not a hang.
  int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO && S_ISFIFO(seen.st_mode))
      return CannotWrite(shown, "no program is reading from it.");
    return CannotWrite(shown, ReasonOf(errno));
  }
  struct stat now {};
  if (::fstat(fd, &now) == 0 && S_ISREG(now.st_mode)) {  // it became a file meanwhile
    ::close(fd);
    return Replace(shown, target, &now, write);
  }
  int error = 0;
  {
    PatientOutput buffer(fd, patience);
    error = WriteAll(buffer, write);
  }
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == ETIMEDOUT)
    return CannotWrite(shown, "nothing read from it for " + SecondsText(patience.count()) + ".");
  return error == 0 ? Outcome::Success() : CannotWrite(shown, ReasonOf(error));
}

// An open file description's lock, so that a second lock conflicts within one
// process as well as across processes. The holder's process id is written in
// the file, for whoever finds it taken.
class DescriptorLock : public FileLock {
 public:
  explicit DescriptorLock(int fd) : fd_(fd) {}
  ~DescriptorLock() override { ::close(fd_); }
  DescriptorLock(const DescriptorLock&) = delete;
  DescriptorLock& operator=(const DescriptorLock&) = delete;

 private:
  int fd_;
};

OutcomeOf<LockTry> LockFile(const std::string& path) {
  const auto cannot = [&path](int error) {
    return Outcome::Failure("Cannot lock " + Printable(path) + ": " + ReasonOf(error));
  };
  const int fd =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EROFS || errno == EACCES)) {
    // Nothing can be written where the lock would go, so nothing there can
    // be lost to a second writer either.
    LockTry unneeded;
    unneeded.Held = std::make_unique<FileLock>();
    return unneeded;
  }
  if (fd < 0)
    return errno == ELOOP ? Outcome::Failure("Cannot lock " + Printable(path) +
                                             ": it is a symbolic link, not a file.")
                          : cannot(errno);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return Outcome::Failure("Cannot lock " + Printable(path) + ": it is not a regular file.");
  }
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
    const int error = errno;
    if (error != EAGAIN && error != EACCES) {
      ::close(fd);
      return cannot(error);
    }
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    LockTry taken;
    if (n > 0) taken.Holder = std::strtol(text, nullptr, 10);
    return taken;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The lock holds all the same; only the name of its holder is missing.
  }
  LockTry held;
  held.Held = std::make_unique<DescriptorLock>(fd);
  return held;
}

class Disk : public Files {
 public:
  explicit Disk(std::chrono::milliseconds patience) : patience_(patience) {}

  OutcomeOf<PathKind> KindOf(const std::string& path) override {
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0) {
      if (errno == ENOENT) return PathKind::Missing;
      return Outcome::Failure("Cannot look at " + Printable(path) + ": " + ReasonOf(errno));
    }
    if (S_ISREG(seen.st_mode)) return PathKind::File;
    if (S_ISDIR(seen.st_mode)) return PathKind::Folder;
    if (S_ISLNK(seen.st_mode)) return PathKind::Link;
    return PathKind::Other;
  }

  Outcome MakeFolder(const std::string& path, unsigned mode) override {
    for (std::size_t at = 1; at <= path.size(); ++at) {
      if (at < path.size() && path[at] != '/') continue;
      const std::string folder = path.substr(0, at);
      struct stat info {};
      if (::stat(folder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
          return Outcome::Failure("Cannot make the folder " + Printable(folder) +
                                  ": a file of that name is in the way.");
        continue;
      }
      if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
        return Outcome::Failure("Cannot make the folder " + Printable(folder) + ": " +
                                ReasonOf(errno));
    }
    return Outcome::Success();
  }

  OutcomeOf<LockTry> Lock(const std::string& path) override { return LockFile(path); }

  FileRead Read(const std::string& path, std::size_t limit) override {
    auto cannot = [&path](const std::string& reason) {
      return Outcome::Failure("Cannot read " + Printable(path) + ": " + reason);
    };
    struct stat seen {};
    if (::stat(path.c_str(), &seen) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing(path);
      return cannot(ReasonOf(errno));
    }
    if (S_ISDIR(seen.st_mode)) return cannot(ReasonOf(EISDIR));
    if (!S_ISREG(seen.st_mode)) return cannot("it is not a regular file.");
    int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return cannot(ReasonOf(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      return cannot("it is not a regular file.");
    }
    std::string text;
    char chunk[1 << 14];
    int error = 0;
    while (text.size() <= limit) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (error != 0) return cannot(ReasonOf(error));
    if (text.size() > limit) return cannot("the file is too large.");
    return text;
  }

  Outcome Write(const std::string& path, const StreamWriter& write) override {
    if (path.empty()) return Outcome::Failure("Cannot write: no file name is given.");
    // What the name finally stands for. A special file is opened by the name as
    // given, so that links such as /dev/stdout, whose target is no path, work.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
      if (S_ISDIR(named.st_mode)) return CannotWrite(path, ReasonOf(EISDIR));
      if (S_ISBLK(named.st_mode)) return CannotWrite(path, "it is a disk device, not a file.");
      // A socket takes a connection, not a file's bytes.
      if (S_ISSOCK(named.st_mode)) return CannotWrite(path, "it is a socket, not a file.");
      return WriteInto(path, path, named, write, patience_);
    }
    // A regular file or none: follow symlinks to the file they name, so that
    // the link itself stays.
    std::string target = path;
    struct stat seen {};
    bool exists = false;
    for (int hops = 0;; ++hops) {
      if (hops == 40) return CannotWrite(path, ReasonOf(ELOOP));
      if (::lstat(target.c_str(), &seen) != 0) {
        if (errno != ENOENT) return CannotWrite(path, ReasonOf(errno));
        break;
      }
      if (!S_ISLNK(seen.st_mode)) {
        exists = true;
        break;
      }
      std::string link(static_cast<std::size_t>(seen.st_size > 0 ? seen.st_size : 4096) + 1, '\0');
      ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
      if (n < 0) return CannotWrite(path, ReasonOf(errno));
      link.resize(static_cast<std::size_t>(n));
      target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
    }
    if (!exists) return Replace(path, target, nullptr, write);
    if (S_ISREG(seen.st_mode)) return Replace(path, target, &seen, write);
    // It changed since it was looked at; it is never replaced.
    return CannotWrite(path, "it is not a regular file.");
  }

 private:
  std::chrono::milliseconds patience_;
};

}  // namespace

FileRead FileRead::Missing(const std::string& path) {
  FileRead missing(Outcome::Failure("The file " + Printable(path) + " does not exist."));
  missing.missing_ = true;
  return missing;
}

Files& DiskFiles() {
  static Disk disk(kWritePatience);
  return disk;
}

std::unique_ptr<Files> MakeDiskFiles(std::chrono::milliseconds patience) {
  return std::make_unique<Disk>(patience);
}

Outcome WriteToDescriptor(int fd, const std::string& shownName, const StreamWriter& write) {
  const int error = WriteAll(fd, write);
  if (error == 0) return Outcome::Success();
  return Outcome::Failure("Cannot write to " + Printable(shownName) + ": " + ReasonOf(error));
}

void GuardStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Open for the other direction, so that every read or write fails.
    int guard = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (guard >= 0 && guard != fd) {
      ::dup2(guard, fd);
      ::close(guard);
    }
  }
}

}  // namespace purlane
