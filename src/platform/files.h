#pragma once
// The files a knitter names: read whole with a limit, and written so that a
// failure never costs an existing file. `Files` is the seam; `DiskFiles` is
// the machine's own, `MemoryFiles` (testing/memory_files.h) stands in for it in tests.

#include <signal.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/outcome.h"

namespace purlane {

// Writes what a file or a job holds; the stream reports failure by its state.
using StreamWriter = std::function<void(std::ostream&)>;

// What a read found: the text, or a failure that says whether the file is
// missing (a first start, for some callers) or is there but could not be read.
class FileRead : public OutcomeOf<std::string> {
 public:
  using OutcomeOf<std::string>::OutcomeOf;
  // "The file NAME does not exist."
  static FileRead Missing(const std::string& path);
  bool IsMissing() const { return missing_; }

 private:
  bool missing_ = false;
};

// What a name is, the name itself: a symlink is not followed.
enum class PathKind : std::uint8_t { Missing, File, Folder, Link, Other };

// Held while it lives; the kernel lets go of it when the process ends,
// however it ends.
class FileLock {
 public:
  virtual ~FileLock() = default;
};
struct LockTry {
  std::unique_ptr<FileLock> Held;  // null when another holds it
  long Holder = 0;                 // that other's process id, when it is known
};

class Files {
 public:
  virtual ~Files() = default;
  // The whole of a regular file of at most `limit` bytes. A name that is not
  // there gives "The file NAME does not exist."; anything that is not a regular
  // file (a folder, a FIFO, a device) is refused unopened, so a read never
  // blocks. Messages name the file and the reason.
  virtual FileRead Read(const std::string& path, std::size_t limit) = 0;
  // Puts what `write` writes at `path`. A regular file, or none, is replaced
  // whole: the old one stays as it was unless the new one is complete. A
  // symlink is followed and its target replaced, the link kept. A character
  // device or FIFO is written into directly, and given up on when it takes
  // nothing for a while. A folder, a socket or a disk device is refused.
  virtual Outcome Write(const std::string& path, const StreamWriter& write) = 0;
  // A failure when the name cannot be looked at (a folder above it that
  // cannot be searched).
  virtual OutcomeOf<PathKind> KindOf(const std::string& path) = 0;
  // The folder and every missing one above it, each made with `mode`; one
  // that is there already is fine, a file in the way is a failure.
  virtual Outcome MakeFolder(const std::string& path, unsigned mode) = 0;
  // An exclusive lock on the regular file `path` (made, mode 0600, when
  // missing; a symlink or anything else there is refused), taken at once or
  // not at all. Two locks on one file conflict within one process too.
  virtual OutcomeOf<LockTry> Lock(const std::string& path) = 0;
};

// The real files. Temporary files are unnamed until complete, and put in place
// with the terminating signals held back, so a killed run leaves none behind.
// Only SIGKILL (or a power cut) can leave one, named ".purlane-XXXXXX" and no
// longer locked by its writer: the next replacement in that folder removes it.
// A FIFO or device that takes nothing for `patience` is a failure, and a
// terminating signal ends any wait for one (see TerminationWatch).
inline constexpr std::chrono::seconds kWritePatience{30};
Files& DiskFiles();
std::unique_ptr<Files> MakeDiskFiles(std::chrono::milliseconds patience);

// Writes through to a descriptor it does not own; Error() is the errno of the
// first failed write (0 while all is well), so a full disk can be named.
class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int fd);
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;
  // Hands `size` buffered bytes on; 0 or the errno of the failure. Writes
  // them to the descriptor unless a subclass knows better.
  virtual int WriteOut(const char* data, std::size_t size);

 private:
  bool Drain();
  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

// Writes a whole document to an open descriptor: standard output for "-".
// Failures name the destination as `shownName`.
Outcome WriteToDescriptor(int fd, const std::string& shownName, const StreamWriter& write);

// Standard input, output and error that are closed at start are taken by a
// descriptor that fails every use, so that no file opened later becomes one
// of them and "standard output" never writes into a file by accident.
void GuardStandardDescriptors();

// Keeps SIGPIPE and SIGXFSZ from ending the program while something is
// written: a reader that goes away shows up as EPIPE, a file past the size
// limit (ulimit -f) as EFBIG, both failures like a full disk. Such a signal
// raised meanwhile is discarded when the block ends.
class WriteSignalBlock {
 public:
  WriteSignalBlock();
  ~WriteSignalBlock();
  WriteSignalBlock(const WriteSignalBlock&) = delete;
  WriteSignalBlock& operator=(const WriteSignalBlock&) = delete;
  // The mask before the block, for a child process to start with.
  const sigset_t& Previous() const { return previous_; }

 private:
  sigset_t previous_;
};

}  // namespace purlane
