#include "writer/output.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "garment/file_io.h"

extern char** environ;

namespace purlane {

std::string PageHeader(std::string_view garmentName, int page) {
  std::string header(8, ' ');
  header += garmentName;
  if (garmentName.size() < 61) header.append(61 - garmentName.size(), ' ');
  header += "page ";
  header += std::to_string(page);
  return header;
}

void PaginateDocument(std::istream& in, std::ostream& out, std::string_view garmentName) {
  std::streambuf* document = in.rdbuf();
  using Traits = std::char_traits<char>;
  const auto eof = Traits::eof();
  std::string line;
  line.reserve(kPageLineWidth);
  for (int page = 1; document->sgetc() != eof && out; ++page) {
    out << "\n\n" << PageHeader(garmentName, page) << "\n\n\n";
    for (int count = 0; count < kPageBodyLines && out && document->sgetc() != eof; ++count) {
      line.clear();
      for (auto c = document->sbumpc(); c != eof && c != '\n'; c = document->sbumpc()) {
        if (line.size() < kPageLineWidth) line.push_back(Traits::to_char_type(c));
      }
      out << "        " << line << '\n';
    }
    out << "\f\n";
  }
}

namespace {

// Why a delivery failed, in the knitter's words.
std::string Reason(int error) { return std::string(std::strerror(error)) + "."; }

// The unpaged document in a file of its own, unlinked as soon as it exists so
// that nothing is left behind whatever happens next.
class WorkingDocument {
 public:
  ~WorkingDocument() {
    if (fd_ >= 0) ::close(fd_);
  }
  // False with Error() set when the document could not be written whole.
  bool Write(const std::string& directory, const DocumentSource& writeDocument) {
    std::string path;
    fd_ = CreateUniqueFile(directory, ".purlane-document-", 0600, path);
    if (fd_ < 0) return Fail(errno);
    ::unlink(path.c_str());
    DescriptorOutput buffer(fd_);
    std::ostream out(&buffer);
    writeDocument(out);
    out.flush();
    if (buffer.Error() != 0) return Fail(buffer.Error());
    if (!out) return Fail(EIO);
    if (::lseek(fd_, 0, SEEK_SET) != 0) return Fail(errno);
    return true;
  }
  int Fd() const { return fd_; }
  int Error() const { return error_; }

 private:
  bool Fail(int error) {
    error_ = error;
    return false;
  }
  int fd_ = -1;
  int error_ = 0;
};

// Pages the working document into `out`; the error of the failed side, if any.
struct CopyResult {
  int ReadError = 0;
  int WriteError = 0;
};
CopyResult CopyInPages(int documentFd, std::ostream& out, const DescriptorOutput* sink,
                       std::string_view garmentName) {
  DescriptorInput source(documentFd);
  std::istream in(&source);
  PaginateDocument(in, out, garmentName);
  out.flush();
  CopyResult result;
  result.ReadError = source.Error();
  if (sink != nullptr) result.WriteError = sink->Error();
  if (result.WriteError == 0 && !out) result.WriteError = EIO;
  return result;
}

WriteOutcome Failure(std::string message) { return {false, std::move(message)}; }

WriteOutcome DeliverToFile(const WorkingDocument& document, std::string_view garmentName,
                           const Delivery& delivery) {
  const std::string& name = delivery.ShownName.empty() ? delivery.Path : delivery.ShownName;
  FileReplacement file(delivery.Path);
  if (!file.Open()) return Failure("Cannot write " + name + ": " + Reason(file.Error()));
  CopyResult copy = CopyInPages(document.Fd(), file.Stream(), nullptr, garmentName);
  if (copy.ReadError != 0)
    return Failure("Cannot read back the document for " + name + ": " + Reason(copy.ReadError));
  if (file.Commit()) return {};
  const char* doing =
      file.FailedStep() == FileReplacement::Step::Rename ? "Cannot replace " : "Cannot write ";
  return Failure(doing + name + ": " + Reason(file.Error()));
}

WriteOutcome DeliverToDescriptor(const WorkingDocument& document, std::string_view garmentName,
                                 const Delivery& delivery) {
  DescriptorOutput sink(delivery.Fd);
  std::ostream out(&sink);
  CopyResult copy = CopyInPages(document.Fd(), out, &sink, garmentName);
  if (copy.ReadError != 0)
    return Failure("Cannot read back the document: " + Reason(copy.ReadError));
  if (copy.WriteError != 0)
    return Failure("Cannot write to " + delivery.ShownName + ": " + Reason(copy.WriteError));
  return {};
}

// Messages go in a box 76 characters wide.
constexpr std::size_t kMessageWidth = 76;

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// Keeps SIGPIPE from ending the program while the spooler's pipe is written:
// a spooler that stops reading shows up as EPIPE instead.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
  }
  ~PipeSignalBlock() {
    if (!sigismember(&previous_, SIGPIPE)) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE)) {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        timespec now{0, 0};
        sigtimedwait(&pipe, nullptr, &now);
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  PipeSignalBlock(const PipeSignalBlock&) = delete;
  PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;
  const sigset_t& Previous() const { return previous_; }

 private:
  sigset_t previous_;
};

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
  void CloseRead() {
    if (Read >= 0) ::close(Read);
    Read = -1;
  }
  void CloseWrite() {
    if (Write >= 0) ::close(Write);
    Write = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
};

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

std::string ReadSome(int fd, std::size_t limit) {
  std::string text;
  char chunk[1024];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (text.size() < limit) text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

WriteOutcome DeliverToPrinter(const WorkingDocument& document, std::string_view garmentName) {
  Pipe input, errors;
  if (!input.Open() || !errors.Open())
    return Failure("Cannot print: lp cannot be started: " + Reason(errno));
  std::string title = garmentName.empty() ? std::string("Purlane") : std::string(garmentName);
  PipeSignalBlock block;
  pid_t pid = 0;
  int started = StartSpooler(title, input, errors, block.Previous(), pid);
  input.CloseRead();
  errors.CloseWrite();
  if (started == ENOENT) return Failure("Cannot print: the print spooler (lp) is not installed.");
  if (started != 0) return Failure("Cannot print: lp cannot be started: " + Reason(started));

  CopyResult copy;
  {
    DescriptorOutput sink(input.Write);
    std::ostream out(&sink);
    copy = CopyInPages(document.Fd(), out, &sink, garmentName);
  }
  input.CloseWrite();
  std::string said = FirstLine(ReadSome(errors.Read, 4096));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }

  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    std::string message = said.empty() ? "The printer refused the job (lp ended with status " +
                                             std::to_string(WEXITSTATUS(status)) + ")."
                                       : "The printer refused the job: " + said;
    return Failure(message.substr(0, kMessageWidth));
  }
  if (WIFSIGNALED(status))
    return Failure("The printer refused the job: lp ended by signal " +
                   std::to_string(WTERMSIG(status)) + ".");
  if (copy.ReadError != 0)
    return Failure("Cannot print: a temporary file failed: " + Reason(copy.ReadError));
  if (copy.WriteError == EPIPE) return Failure("Cannot print: lp stopped reading the document.");
  if (copy.WriteError != 0) return Failure("Cannot print: " + Reason(copy.WriteError));
  return {};
}

}  // namespace

WriteOutcome DeliverDocument(const DocumentSource& writeDocument, std::string_view garmentName,
                             const Delivery& delivery) {
  WorkingDocument document;
  std::string directory = delivery.Kind == DeliveryKind::File ? DirectoryOf(delivery.Path) : ".";
  if (!document.Write(directory, writeDocument)) {
    std::string reason = Reason(document.Error());
    switch (delivery.Kind) {
      case DeliveryKind::File:
        return Failure("Cannot write " +
                       (delivery.ShownName.empty() ? delivery.Path : delivery.ShownName) + ": " +
                       reason);
      case DeliveryKind::Printer:
        return Failure("Cannot print: a temporary file failed: " + reason);
      case DeliveryKind::Descriptor:
        return Failure("Cannot write a temporary file in the current directory: " + reason);
    }
  }
  switch (delivery.Kind) {
    case DeliveryKind::File: return DeliverToFile(document, garmentName, delivery);
    case DeliveryKind::Printer: return DeliverToPrinter(document, garmentName);
    case DeliveryKind::Descriptor: return DeliverToDescriptor(document, garmentName, delivery);
  }
  return Failure("Unknown destination.");
}

}  // namespace purlane
