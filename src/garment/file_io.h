#pragma once
// Files written so that a failure never costs the knitter an existing file:
// streams over plain descriptors that keep the reason of the first failure,
// uniquely named temporary files, and a whole-file replacement.

#include <sys/types.h>

#include <array>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace purlane {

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

 private:
  bool Drain();
  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

// Reads from a descriptor it does not own; Error() as for DescriptorOutput.
class DescriptorInput : public std::streambuf {
 public:
  explicit DescriptorInput(int fd);
  DescriptorInput(const DescriptorInput&) = delete;
  DescriptorInput& operator=(const DescriptorInput&) = delete;
  int Error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

// The folder a path names its file in: "." when it has none.
std::string DirectoryOf(const std::string& path);

// Creates a new file "<directory>/<stem>XXXXXX" with a unique ending, opened
// read-write. O_EXCL and O_NOFOLLOW: it never opens an existing file nor follows
// a symlink. Returns the descriptor, or -1 with errno set.
int CreateUniqueFile(const std::string& directory, const std::string& stem, mode_t mode,
                     std::string& path);

// Closes a descriptor, keeping errno of a failed close; false on failure.
bool CloseDescriptor(int fd);

// A file replaced whole: the new text goes to a temporary file beside the
// destination, which is synced and renamed over it only by Commit(). Until then
// the destination is untouched; the temporary file is removed on any failure
// and by the destructor.
class FileReplacement {
 public:
  enum class Step { None, Create, Write, Rename };

  explicit FileReplacement(std::string destination);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool Open();
  std::ostream& Stream() { return stream_; }
  bool Commit();

  // Where and why it failed.
  Step FailedStep() const { return failedStep_; }
  int Error() const { return error_; }

 private:
  bool Fail(Step step, int error);
  void Discard();

  std::string destination_;
  std::string temporary_;
  int fd_ = -1;
  std::unique_ptr<DescriptorOutput> buffer_;
  std::ostream stream_{nullptr};
  Step failedStep_ = Step::None;
  int error_ = 0;
};

}  // namespace purlane
