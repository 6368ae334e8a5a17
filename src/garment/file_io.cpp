/*
 * Moves text between streams and plain descriptors, and replaces a file whole by way of a
 * temporary one. Open creates the temporary file and attaches the stream, the caller writes to
 * that stream, and Commit flushes, syncs, closes and renames in that order. A failing step records
 * its reason and ends in the same cleanup the destructor runs, which can be repeated without harm.
 */
#include "garment/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

namespace purlane {

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// Empties the buffer to the descriptor. The first error sticks: later calls write nothing, drop
// what is pending and keep returning false.
bool DescriptorOutput::Drain() {
  const char* next = pbase();
  const char* end = pptr();
  while (error_ == 0 && next < end) {
    ssize_t n = ::write(fd_, next, static_cast<std::size_t>(end - next));
    if (n < 0) {
      // An interrupted write is tried again from the same place; a short one goes on from where it
      // stopped.
      if (errno != EINTR) error_ = errno;
    } else {
      next += n;
    }
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // An end-of-file argument carries no character, so the call only drains.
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

DescriptorInput::DescriptorInput(int fd) : fd_(fd) {}

DescriptorInput::int_type DescriptorInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // After a failed read the descriptor is not read again, so the first errno stays.
  if (error_ != 0) return traits_type::eof();
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
      return traits_type::to_int_type(*gptr());
    }
    if (n == 0) return traits_type::eof();
    if (errno != EINTR) {
      error_ = errno;
      return traits_type::eof();
    }
  }
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int CreateUniqueFile(const std::string& directory, const std::string& stem, mode_t mode,
                     std::string& path) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  // Both ends are included: 62 characters and the closing NUL make sizeof 63, so the last index is
  // 61.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = directory + "/" + stem;
    for (int i = 0; i < 6; ++i) candidate += kLetters[pick(random)];
    int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      path = std::move(candidate);
      return fd;
    }
    // Only a name already taken is worth another draw; other errors would repeat.
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

bool CloseDescriptor(int fd) {
  // Linux releases the descriptor even when close reports an error, so it is
  // never retried.
  return ::close(fd) == 0 || errno == EINTR;
}

FileReplacement::FileReplacement(std::string destination) : destination_(std::move(destination)) {}

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Discard() {
  // The stream lets go of the buffer before the buffer is destroyed, so it never points at freed
  // memory.
  stream_.rdbuf(nullptr);
  buffer_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

// The error arrives by value, so the close and unlink in Discard cannot overwrite it.
bool FileReplacement::Fail(Step step, int error) {
  failedStep_ = step;
  error_ = error;
  Discard();
  return false;
}

bool FileReplacement::Open() {
  fd_ = CreateUniqueFile(DirectoryOf(destination_), ".purlane-", 0666, temporary_);
  if (fd_ < 0) return Fail(Step::Create, errno);
  // A replaced file keeps the permissions its owner gave it.
  struct stat existing {};
  // Only a regular file passes on its permissions; the mask drops the file type bits from the
  // mode.
  if (::stat(destination_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    ::fchmod(fd_, existing.st_mode & 07777);
  buffer_ = std::make_unique<DescriptorOutput>(fd_);
  stream_.rdbuf(buffer_.get());
  stream_.clear();
  return true;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) return false;
  stream_.flush();
  // Asked before the stream's own state, because the buffer knows the errno; a stream that failed
  // without one is reported as EIO.
  if (buffer_->Error() != 0) return Fail(Step::Write, buffer_->Error());
  if (!stream_) return Fail(Step::Write, EIO);
  // The data must reach the disk before the rename, or a crash could leave the destination's name
  // on an incomplete file.
  if (::fsync(fd_) != 0) return Fail(Step::Write, errno);
  // Given up before closing, so that Discard after a failed close does not close the same number
  // twice.
  int fd = std::exchange(fd_, -1);
  if (!CloseDescriptor(fd)) return Fail(Step::Write, errno);
  if (::rename(temporary_.c_str(), destination_.c_str()) != 0) return Fail(Step::Rename, errno);
  // The temporary name is gone after the rename; clearing it keeps Discard from unlinking it.
  temporary_.clear();
  // The rename itself is made durable too; the file is already in place, so a
  // failure here changes nothing the knitter could act on.
  int dir = ::open(DirectoryOf(destination_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  Discard();
  return true;
}

}  // namespace purlane
