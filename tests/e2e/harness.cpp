#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/utf8.h"
#include "support/scratch.h"

namespace purlane::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The terminal's colour number (ANSI order) back to the PC palette.
int PcColour(const VTermColor& colour, bool foreground) {
  // -1 stands for the terminal's default and also for a colour given as RGB. Restoration takes
  // anything else as a colour still set.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
  // The two orders differ by red and blue changing places, bits 0 and 2 of the number: 1 becomes 4
  // and 4 becomes 1, while 2 and 5 stay.
  static constexpr std::array<int, 8> kPc = {0, 4, 2, 6, 1, 5, 3, 7};
  const int index = colour.indexed.idx;
  if (index < 8) return kPc[static_cast<std::size_t>(index)];
  // The bright half is the same table moved up by 8: 9 becomes 4 + 8 = 12. Indexes from 16 up are
  // returned unchanged.
  if (index < 16) return kPc[static_cast<std::size_t>(index - 8)] + 8;
  return index;
}

void WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  // Carries on after a short write or an interrupted one. Any other error ends it without telling
  // the caller.
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Reads exactly `size` bytes from a blocking pipe; false at its end.
bool ReadAll(int fd, void* data, std::size_t size) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    // An error counts as the end, and so does a pipe that closes partway through a value.
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The program's process group, for the shell's hang-up handler.
volatile sig_atomic_t gProgramGroup = 0;

// As a shell does when its terminal hangs up: its job hears of it too.
extern "C" void PassHangupOn(int) {
  // Zero until the program has been forked; kill with a group of 0 would signal the shell's own
  // group.
  if (gProgramGroup > 0) {
    kill(-gProgramGroup, SIGHUP);
    // A stopped program acts on the hang-up only once it is continued.
    kill(-gProgramGroup, SIGCONT);
  }
}

// The child side: a stand-in for a shell. It puts the program in a process
// group of its own in the foreground, waits for it and reports its pid and
// its wait status through `report`; a hang-up is passed on to the program.
// Never returns.
[[noreturn]] void RunShell(const Launch& launch, const std::string& program,
                           const std::filesystem::path& directory, int report, int errorOut,
                           int commands) {
  // A hang-up is ignored until the program's group is known and the handler can be set. SIGTTOU
  // stays ignored, as the shell changes the terminal's modes and foreground group while it is
  // itself in the background.
  signal(SIGHUP, SIG_IGN);
  signal(SIGTTOU, SIG_IGN);
  termios shellModes{};
  tcgetattr(STDIN_FILENO, &shellModes);
  const pid_t child = fork();
  if (child == 0) {
    // Parent and child both set the group, so it exists whichever of them runs first.
    setpgid(0, 0);
    // Has to come before the signals are reset: the new group is still in the background, and with
    // SIGTTOU at its default this call would stop it.
    tcsetpgrp(STDIN_FILENO, getpid());
    // Ignored signals and the signal mask outlast exec, so both are put back for the program.
    for (int s : {SIGHUP, SIGTTOU, SIGINT, SIGQUIT, SIGTSTP, SIGPIPE}) signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (chdir(directory.c_str()) != 0) _exit(126);
    setenv("TERM", launch.Term.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    // Comes after TERM and LANG, so an entry may replace them. LC_ALL, COLUMNS and LINES are
    // removed afterwards, so entries for those have no effect.
    for (const std::string& entry : launch.Environment) {
      const std::size_t equals = entry.find('=');
      setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    unsetenv("LC_ALL");
    unsetenv("COLUMNS");
    unsetenv("LINES");
    // The copy made by dup2 survives exec, while the pipe's own descriptors close there.
    if (!launch.ErrorToTerminal) dup2(errorOut, STDERR_FILENO);
    // Standard input is replaced only now, because tcsetpgrp above needs the terminal on it.
    if (!launch.InputFromTerminal) {
      const int null = open("/dev/null", O_RDONLY);
      dup2(null, STDIN_FILENO);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : launch.Arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // There is no search of PATH, so the program has to be given as a path. If exec fails, the
    // test sees exit status 127.
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  setpgid(child, child);
  gProgramGroup = child;
  signal(SIGHUP, PassHangupOn);
  const std::int32_t id = child;
  // The pid goes first; the constructor reads it before any wait status can arrive.
  WriteAll(report, &id, sizeof id);
  int status = 0;
  for (;;) {
    // Without job control a stop is not reported, and the wait lasts until the program ends.
    while (waitpid(child, &status, launch.JobControl ? WUNTRACED : 0) < 0 && errno == EINTR) {
    }
    if (!WIFSTOPPED(status)) break;
    // As bash does: the terminal and the shell's modes back at once, the
    // job's modes kept for `fg`.
    tcsetpgrp(STDIN_FILENO, getpgrp());
    termios jobModes{};
    tcgetattr(STDIN_FILENO, &jobModes);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes);
    const std::int32_t stopped = status;
    WriteAll(report, &stopped, sizeof stopped);
    char command = 0;
    // Blocks until Foreground sends a byte, whose value does not matter. The end of the pipe means
    // that the terminal object is gone.
    if (!ReadAll(commands, &command, 1)) break;
    // The modes and the foreground group are put back before SIGCONT; a program woken earlier
    // could be stopped again on its first use of the terminal.
    tcsetattr(STDIN_FILENO, TCSADRAIN, &jobModes);
    tcsetpgrp(STDIN_FILENO, child);
    kill(-child, SIGCONT);
  }
  const std::int32_t reported = status;
  WriteAll(report, &reported, sizeof reported);
  // Leaves without running exit handlers or flushing buffers copied from the test process.
  _exit(0);
}

}  // namespace

struct Terminal::Impl {
  // The test's end of the pseudo-terminal. It is -1 after Hangup, which poll skips and Send checks
  // for.
  int master = -1;
  int slave = -1;  // kept open so the terminal's modes can be read after the exit
  int report = -1;
  int errors = -1;
  int commands = -1;  // to the shell: continue the stopped program
  bool stopped = false;
  // Set to -1 once waited for, so that the destructor does not signal a pid that may have been
  // used again.
  pid_t shell = -1;
  // Also the number of its process group, which is why the destructor can kill -program.
  pid_t program = -1;
  // Empty until the end is known. A death by signal is 128 plus its number, and -1 means that the
  // shell ended without a report.
  std::optional<int> exitStatus;
  termios before{};
  std::optional<testing::ScratchFolder> scratch;  // removed with the terminal
  std::filesystem::path directory;
  // Every byte read, kept because the screen forgets what has been drawn over. Restoration
  // searches it for mode switches.
  std::string output;
  std::string errorText;
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  bool alternate = false;
  bool cursorVisible = true;
  int rows = 25;
  int columns = 80;
  // When set, its replies take the place of libvterm's own, which OnReply then drops.
  std::function<std::string(std::string_view)> answer;

  static int OnProperty(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<Impl*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) self->alternate = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = value->boolean != 0;
    return 1;
  }

  static void OnReply(const char* bytes, std::size_t length, void* user) {
    auto* self = static_cast<Impl*>(user);
    if (!self->answer) WriteAll(self->master, bytes, length);
  }

  void Feed(const char* bytes, std::size_t length) {
    output.append(bytes, length);
    vterm_input_write(vt, bytes, length);
    // The answer sees one read at a time, so a query split across two reads reaches it in two
    // pieces.
    if (answer) {
      const std::string reply = answer(std::string_view(bytes, length));
      WriteAll(master, reply.data(), reply.size());
    }
  }

  void DrainErrors() {
    char buffer[4096];
    ssize_t n;
    // Ends only because the descriptor is non-blocking: read fails when nothing is waiting and
    // gives 0 when the pipe is closed.
    while ((n = read(errors, buffer, sizeof buffer)) > 0) {
      errorText.append(buffer, static_cast<std::size_t>(n));
    }
  }

  // Reads whatever arrives within `timeout`; true if anything did.
  bool Pump(Milliseconds timeout) {
    std::array<pollfd, 3> fds = {{{master, POLLIN, 0}, {report, POLLIN, 0}, {errors, POLLIN, 0}}};
    // After the exit only the terminal is polled. The closed pipes would report a hang-up at once
    // and no wait would last.
    const nfds_t count = exitStatus ? 1 : 3;
    if (poll(fds.data(), count, static_cast<int>(timeout.count())) <= 0) return false;
    bool got = false;
    if (fds[0].revents & POLLIN) {
      char buffer[8192];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) {
        Feed(buffer, static_cast<std::size_t>(n));
        got = true;
      }
    }
    if (count > 2 && (fds[2].revents & POLLIN)) DrainErrors();
    // POLLHUP counts too, so a shell that died without a report is noticed.
    if (count > 1 && (fds[1].revents & (POLLIN | POLLHUP))) {
      std::int32_t status = 0;
      const bool reported = ReadAll(report, &status, sizeof status);
      // A stop is not an end: the shell stays and waits for Foreground.
      if (reported && WIFSTOPPED(status)) {
        stopped = true;
        return got;
      }
      // For example, a program killed by SIGKILL, signal 9, gives 137.
      exitStatus = !reported             ? -1
                   : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                         : WEXITSTATUS(status);
      waitpid(shell, nullptr, 0);
      shell = -1;
      // Whatever the program still had on its way to the screen.
      while (Pump(50ms)) {
      }
      DrainErrors();
    }
    return got;
  }

  std::string Utf8(int column, int row, int length) const {
    std::string out;
    // Columns and rows count from 1 here and from 0 in libvterm. Cells past the right edge are
    // left out, and an empty cell reads as a space.
    for (int c = column; c < column + length && c <= columns; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{row - 1, c - 1}, &cell);
      AppendUtf8(out, cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]));
    }
    return out;
  }
};

Terminal::Terminal(Launch launch) : impl_(std::make_unique<Impl>()) {
  Impl& t = *impl_;
  t.rows = launch.Rows;
  t.columns = launch.Columns;
  t.answer = launch.Answer;
  std::string program = launch.Program;
#ifdef PURLANE_BINARY
  if (program.empty()) program = PURLANE_BINARY;
#endif
  if (program.empty()) throw std::runtime_error("no program to run");

  if (launch.WorkingDirectory.empty()) {
    t.scratch.emplace();
    if (t.scratch->path().empty()) throw std::runtime_error("no scratch folder");
    t.directory = t.scratch->path();
  } else {
    t.directory = launch.WorkingDirectory;
  }

  winsize size{};
  size.ws_row = static_cast<unsigned short>(launch.Rows);
  size.ws_col = static_cast<unsigned short>(launch.Columns);
  if (openpty(&t.master, &t.slave, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  }
  // Read before the fork, while the modes are still untouched; Restoration compares against them.
  tcgetattr(t.slave, &t.before);
  int reportPipe[2];
  int errorPipe[2];
  int commandPipe[2];
  // Close-on-exec keeps the program from holding the report pipe open, which would hide the
  // shell's death from Pump.
  if (pipe2(reportPipe, O_CLOEXEC) != 0 || pipe2(errorPipe, O_CLOEXEC) != 0 ||
      pipe2(commandPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }

  t.shell = fork();
  if (t.shell < 0) throw std::runtime_error("fork failed");
  if (t.shell == 0) {
    // The shell must not keep the writing end of its own command pipe, or it would never see that
    // pipe end.
    close(t.master);
    close(reportPipe[0]);
    close(errorPipe[0]);
    close(commandPipe[1]);
    // Makes the shell a session leader with the pseudo-terminal as its controlling terminal and
    // its standard input, output and error.
    if (login_tty(t.slave) != 0) _exit(125);
    RunShell(launch, program, t.directory, reportPipe[1], errorPipe[1], commandPipe[0]);
  }
  close(reportPipe[1]);
  close(errorPipe[1]);
  close(commandPipe[0]);
  t.commands = commandPipe[1];
  t.report = reportPipe[0];
  t.errors = errorPipe[0];
  // These two are emptied as far as they go, so they must not block. The report pipe stays
  // blocking, because ReadAll needs whole values from it.
  fcntl(t.errors, F_SETFL, O_NONBLOCK);
  fcntl(t.master, F_SETFL, O_NONBLOCK);
  std::int32_t id = -1;
  if (!ReadAll(t.report, &id, sizeof id)) throw std::runtime_error("the program did not start");
  t.program = id;

  // The program may already be writing. Its bytes wait in the pseudo-terminal until the first
  // Pump, when the emulator is ready.
  t.vt = vterm_new(launch.Rows, launch.Columns);
  vterm_set_utf8(t.vt, 1);
  vterm_output_set_callback(t.vt, &Impl::OnReply, &t);
  t.screen = vterm_obtain_screen(t.vt);
  // Static because libvterm keeps the pointer and not a copy of the table.
  static const VTermScreenCallbacks callbacks = {nullptr, nullptr, nullptr, &Impl::OnProperty,
                                                 nullptr, nullptr, nullptr, nullptr};
  vterm_screen_set_callbacks(t.screen, &callbacks, &t);
  // Without this libvterm has only one buffer and no alternate screen to switch to.
  vterm_screen_enable_altscreen(t.screen, 1);
  vterm_screen_reset(t.screen, 1);
}

Terminal::~Terminal() {
  Impl& t = *impl_;
  if (!t.exitStatus && t.program > 0) {
    // The whole group: a wrapper shell's program and its children too.
    kill(-t.program, SIGCONT);
    kill(-t.program, SIGKILL);
    // Waiting pumps the shell's last report, after which the shell has been waited for and the
    // block below has nothing to do.
    WaitForExit(2s);
  }
  if (t.shell > 0) {
    kill(t.shell, SIGKILL);
    waitpid(t.shell, nullptr, 0);
  }
  for (int fd : {t.master, t.slave, t.report, t.errors, t.commands}) {
    if (fd >= 0) close(fd);
  }
  if (t.vt != nullptr) vterm_free(t.vt);
}

std::string Terminal::KeyBytes(std::string_view name) {
  static const std::map<std::string_view, std::string_view> kKeys = {
      {"F1", "\033OP"},          {"F2", "\033OQ"},
      {"F3", "\033OR"},          {"F4", "\033OS"},
      {"F5", "\033[15~"},        {"F6", "\033[17~"},
      {"F7", "\033[18~"},        {"F8", "\033[19~"},
      {"F9", "\033[20~"},        {"F10", "\033[21~"},
      {"F12", "\033[24~"},       {"Up", "\033OA"},
      {"Down", "\033OB"},        {"Right", "\033OC"},
      {"Left", "\033OD"},        {"Home", "\033OH"},
      {"End", "\033OF"},         {"Ins", "\033[2~"},
      {"Del", "\033[3~"},        {"PgUp", "\033[5~"},
      {"PgDn", "\033[6~"},       {"CtrlEnd", "\033[1;5F"},
      {"Backspace", "\177"},     {"Enter", "\r"},
      {"Esc", "\033"},           {"Tab", "\t"},
      {"CtrlC", "\003"},         {"CtrlZ", "\032"},
      {"CtrlBackslash", "\034"},
  };
  if (name.size() == 4 && name.substr(0, 3) == "Alt" && name[3] >= '0' && name[3] <= '9') {
    return std::string("\033") + name[3];
  }
  const auto found = kKeys.find(name);
  if (found == kKeys.end()) throw std::invalid_argument("no key named " + std::string(name));
  return std::string(found->second);
}

void Terminal::Press(std::string_view name) {
  Send(KeyBytes(name));
  if (name == "Esc") {
    // Longer than the program's escape delay, so Esc stands alone.
    const auto until = Clock::now() + 100ms;
    while (Clock::now() < until) impl_->Pump(10ms);
  }
}

void Terminal::Type(std::string_view text) { Send(text); }

void Terminal::Send(std::string_view bytes) {
  Impl& t = *impl_;
  if (t.master < 0) return;
  std::size_t sent = 0;
  const auto until = Clock::now() + 5s;
  // Pumping between attempts also empties the program's output; a program blocked on writing could
  // not get round to reading its input. After five seconds the rest is left unsent.
  while (sent < bytes.size() && Clock::now() < until) {
    const ssize_t n = write(t.master, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else {
      t.Pump(10ms);  // the terminal's input is full: let the program read
    }
  }
}

bool Terminal::WaitFor(const std::function<bool()>& done, Milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  for (;;) {
    // Checked before the first wait and again after the last, so a zero timeout still gives one
    // look.
    if (done()) return true;
    const auto left = std::chrono::duration_cast<Milliseconds>(until - Clock::now());
    if (left <= 0ms) return false;
    // Waits in slices of at most 50 ms, so a condition that no output announces, such as a file
    // appearing, is still looked at again.
    impl_->Pump(std::min(left, Milliseconds(50)));
  }
}

bool Terminal::WaitForText(std::string_view utf8, Milliseconds timeout) {
  return WaitFor([&] { return Screen().find(utf8) != std::string::npos; }, timeout);
}

void Terminal::Settle(Milliseconds quiet, Milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  // Ends at the first gap of `quiet` without terminal output; the timeout bounds a program that
  // never stops writing.
  while (Clock::now() < until && impl_->Pump(quiet)) {
  }
}

ScreenCell Terminal::At(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(impl_->screen, VTermPos{row - 1, column - 1}, &cell);
  ScreenCell out;
  out.Char = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  out.Foreground = PcColour(cell.fg, true);
  out.Background = PcColour(cell.bg, false);
  out.Bold = cell.attrs.bold != 0;
  out.Blink = cell.attrs.blink != 0;
  out.Reverse = cell.attrs.reverse != 0;
  return out;
}

std::string Terminal::Row(int row) const { return impl_->Utf8(1, row, impl_->columns); }

std::string Terminal::Text(int column, int row, int length) const {
  return impl_->Utf8(column, row, length);
}

std::string Terminal::Screen() const {
  std::string out;
  for (int r = 1; r <= impl_->rows; ++r) out += Row(r) + "\n";
  return out;
}

int Terminal::CursorColumn() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &pos);
  return pos.col + 1;
}

int Terminal::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &pos);
  return pos.row + 1;
}

// These are the attributes the next character written would get, not those of a cell on the
// screen.
ScreenCell Terminal::Pen() const {
  VTermState* state = vterm_obtain_state(impl_->vt);
  VTermValue value{};
  ScreenCell pen;
  vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &value);
  pen.Bold = value.boolean != 0;
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &value);
  pen.Blink = value.boolean != 0;
  vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &value);
  pen.Reverse = value.boolean != 0;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  pen.Foreground = PcColour(value.color, true);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  pen.Background = PcColour(value.color, false);
  return pen;
}

bool Terminal::CursorVisible() const { return impl_->cursorVisible; }
bool Terminal::AlternateScreen() const { return impl_->alternate; }
int Terminal::Columns() const { return impl_->columns; }
int Terminal::Rows() const { return impl_->rows; }

void Terminal::Resize(int columns, int rows) {
  Impl& t = *impl_;
  t.columns = columns;
  t.rows = rows;
  // The emulator changes first: the ioctl sends SIGWINCH to the foreground group, and the
  // program's redraw has to meet a screen of the new size.
  vterm_set_size(t.vt, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(t.master, TIOCSWINSZ, &size);
}

void Terminal::Hangup() {
  // Closing the test's end hangs up the terminal. The shell, as session leader, gets SIGHUP and
  // passes it on to the program's group.
  if (impl_->master >= 0) close(impl_->master);
  impl_->master = -1;
}

void Terminal::Signal(int signal) {
  // Goes to the program alone and not to its group. After the exit its pid may belong to another
  // process.
  if (!impl_->exitStatus) kill(impl_->program, signal);
}

pid_t Terminal::Pid() const { return impl_->program; }

bool Terminal::WaitForProgramStopped(Milliseconds timeout) {
  const std::string stat = "/proc/" + std::to_string(impl_->program) + "/stat";
  return WaitFor(
      [&] {
        // The state follows the command's closing parenthesis.
        std::ifstream file(stat);
        std::string line;
        std::getline(file, line);
        const std::size_t close = line.rfind(')');
        return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T';
      },
      timeout);
}

bool Terminal::WaitForStop(Milliseconds timeout) {
  // Needs a launch with job control, as stops are not reported otherwise. The flag stays set until
  // Foreground.
  return WaitFor([this] { return impl_->stopped; }, timeout);
}

void Terminal::Foreground() {
  // Cleared before the byte is sent, so that the program's next stop is not mistaken for this one.
  impl_->stopped = false;
  WriteAll(impl_->commands, "f", 1);
}

std::optional<int> Terminal::WaitForExit(Milliseconds timeout) {
  // On a timeout the result is empty, and the call may be made again.
  WaitFor([this] { return impl_->exitStatus.has_value(); }, timeout);
  return impl_->exitStatus;
}

// Returns an empty string when the terminal is as it was before the start, otherwise each
// difference in words.
std::string Terminal::Restoration() const {
  const Impl& t = *impl_;
  std::string wrong;
  if (t.alternate) wrong += "the alternate screen is still shown; ";
  if (!t.cursorVisible) wrong += "the cursor is still hidden; ";
  const ScreenCell pen = Pen();
  if (pen.Foreground != -1 || pen.Background != -1 || pen.Bold || pen.Blink || pen.Reverse)
    wrong += "colours or attributes are still set; ";
  const auto last = [&](std::string_view s) { return t.output.rfind(s); };
  const auto on = last("\033[?1h");
  // Only the last switch of each kind counts: an "on" has to be followed by an "off". If it was
  // never switched on, there is nothing to undo.
  if (on != std::string::npos && (last("\033[?1l") == std::string::npos || last("\033[?1l") < on)) {
    wrong += "the cursor keys are still in application mode; ";
  }
  termios now{};
  // Works after the program's exit too, because the test holds its own slave descriptor.
  if (tcgetattr(t.slave, &now) != 0) {
    wrong += "the terminal's modes cannot be read; ";
  } else if (now.c_iflag != t.before.c_iflag || now.c_oflag != t.before.c_oflag ||
             now.c_lflag != t.before.c_lflag || now.c_cflag != t.before.c_cflag ||
             std::memcmp(now.c_cc, t.before.c_cc, sizeof now.c_cc) != 0) {
    wrong += "the terminal's modes differ from before; ";
  }
  return wrong;
}

const std::string& Terminal::Output() const { return impl_->output; }

std::string Terminal::Stderr() {
  // Drained here as well, since errors may have come in after the last Pump.
  if (impl_->errors >= 0) impl_->DrainErrors();
  return impl_->errorText;
}

const std::filesystem::path& Terminal::Directory() const { return impl_->directory; }

}  // namespace purlane::e2e
