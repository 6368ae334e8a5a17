#include "platform/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_map.h"
#include "platform/reply_hold.h"
#include "platform/signals.h"
#include "platform/terminal_output.h"
#include "platform/terminfo.h"

namespace purlane {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How long the rest of a key's sequence may take to arrive after its ESC; a
// lone ESC is the Esc key once this has passed.
constexpr std::chrono::milliseconds kEscapeDelay{25};

const char* const kSmallNotice =
    "Purlane needs a terminal of at least 80 x 25. Please enlarge this window.";

struct ShadowCell {
  char32_t Char = U' ';  // as shown
  unsigned char Background = 0;
  unsigned char Foreground = 7;
  bool Blink = false;
};

// SIGTTOU held back while the terminal is put back. A wrapper shell (make,
// sh -c) takes the terminal back as soon as it is stopped itself, which may be
// before we are done restoring it; stopped there by SIGTTOU we would stop once
// more after `fg`, with no one left to continue us.
class TerminalOutputHold {
 public:
  TerminalOutputHold() {
    sigset_t output;
    sigemptyset(&output);
    sigaddset(&output, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &output, &previous_);
  }
  ~TerminalOutputHold() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  TerminalOutputHold(const TerminalOutputHold&) = delete;
  TerminalOutputHold& operator=(const TerminalOutputHold&) = delete;

 private:
  sigset_t previous_;
};

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Lines of at most `width` characters, broken at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The PC's colours as the terminal's: the bright foregrounds as bold on a
// terminal of eight colours, and reverse and bold alone on one without colour.
class Palette {
 public:
  explicit Palette(int colours) : colour_(colours >= 8), sixteen_(colours >= 16) {}

  TerminalLook For(const ShadowCell& cell) const {
    TerminalLook look;
    look.Blink = cell.Blink;
    if (!colour_) {
      look.Reverse = cell.Background != 0;
      look.Bold = cell.Foreground >= 8;
      return look;
    }
    look.Bold = cell.Foreground >= 8 && !sixteen_;
    look.Foreground = Ansi(cell.Foreground);
    look.Background = Ansi(cell.Background);
    return look;
  }

  // The rest of a larger terminal, and the notice: light grey on black.
  TerminalCell Blank() const { return TerminalCell{U' ', For(ShadowCell{})}; }

 private:
  short Ansi(int pc) const {
    // PC palette index to the terminal's ANSI colour number.
    static constexpr std::array<short, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
    return static_cast<short>(kAnsi[static_cast<std::size_t>(pc & 7)] +
                              (pc >= 8 && sixteen_ ? 8 : 0));
  }

  bool colour_;
  bool sixteen_;
};

// Writes all of `bytes` to the terminal, waiting while it is slow to take them.
void WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd fd = {STDOUT_FILENO, POLLOUT, 0};
      poll(&fd, 1, 100);
    } else if (n == 0 || errno != EINTR) {
      return;  // the terminal is gone: nothing more can be shown
    }
  }
}

}  // namespace

struct TerminalConsole::State {
  explicit State(TerminalStrings strings) : palette(strings.Colours), output(std::move(strings)) {}

  std::unique_ptr<SignalPipe> signals;
  Palette palette;
  TerminalOutput output;
  std::string outgoing;  // bytes for the terminal not yet written
  bool started = false;  // the terminal is in the program's modes
  termios shellModes{};
  termios programModes{};
  int terminalColumns = kScreenColumns;
  int terminalRows = kScreenRows;

  // The grid, 80 x 25 unless it follows a larger window.
  int gridColumns = kScreenColumns;
  int gridRows = kScreenRows;
  bool followWindow = false;
  std::vector<ShadowCell> shadow =
      std::vector<ShadowCell>(static_cast<std::size_t>(kScreenColumns * kScreenRows));
  int column = 1;
  int row = 1;
  unsigned char background = 0;
  unsigned char foreground = 7;
  bool blink = false;
  bool fits = true;  // the terminal holds the whole 80 x 25 screen
  // Without an alternate screen (TERM=linux, vt100) the page would stay on
  // the terminal after us: it is cleared instead.
  bool alternateScreen = true;

  KeyMap keys;
  std::string pending;     // bytes from the keyboard not yet taken as keys
  bool inString = false;   // inside a long string sequence, whose rest is dropped
  bool burstRang = false;  // the bell, while keys were waiting, since ReadKey last waited
  ReplyHold replies;       // the terminal's answers still on their way

  ~State() { Shutdown(); }

  const TerminalStrings& Strings() const { return output.Strings(); }

  ShadowCell& At(int c, int r) {
    return shadow[static_cast<std::size_t>((r - 1) * gridColumns + (c - 1))];
  }

  // The grid at its size for the window; what was on it stays where it fits.
  void SizeGrid() {
    const int columns = followWindow ? std::max(kScreenColumns, terminalColumns) : kScreenColumns;
    const int rows = followWindow ? std::max(kScreenRows, terminalRows) : kScreenRows;
    if (columns == gridColumns && rows == gridRows) return;
    std::vector<ShadowCell> grid(static_cast<std::size_t>(columns * rows));
    for (int r = 1; r <= std::min(rows, gridRows); ++r)
      for (int c = 1; c <= std::min(columns, gridColumns); ++c)
        grid[static_cast<std::size_t>((r - 1) * columns + (c - 1))] = At(c, r);
    shadow = std::move(grid);
    gridColumns = columns;
    gridRows = rows;
    column = std::min(column, gridColumns);
    row = std::min(row, gridRows);
  }

  void Send() {
    WriteOut(outgoing);
    outgoing.clear();
  }

  // Into the program's modes and screen; the terminal shows nothing known.
  void EnterScreen() {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes);
    outgoing += Strings().EnterScreen;
    // The keypad's own sequences, which the terminal's entry describes.
    outgoing += Strings().KeypadOn;
    Send();  // the screen is taken at once, before any work that comes first
    started = true;
    Resized();
  }

  // Leaves the terminal as it was found. Safe to call more than once.
  void Shutdown() {
    if (started) LeaveScreen();
    signals.reset();
  }

  void LeaveScreen() {
    TerminalOutputHold hold;
    outgoing += output.Plain();
    // In the terminal's own colours, from the top.
    if (!alternateScreen) outgoing += Strings().Clear;
    outgoing += Strings().CursorNormal + Strings().KeypadOff + Strings().LeaveScreen;
    Send();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes);
    started = false;
  }

  // A signal that ends the program, taken while something else waited: it is
  // acted on before anything more reaches the terminal.
  void ActOnTermination() {
    if (signals == nullptr) return;
    if (const int signal = signals->PendingTermination()) EndBySignal(signal);
  }

  // A character at the cursor in the current colours; the cursor moves on.
  void Place(char32_t character) {
    // One cell a character: anything wider or without a width is shown as '?'.
    if (character != U' ' && wcwidth(static_cast<wchar_t>(character)) != 1) character = U'?';
    At(column, row) = ShadowCell{character, background, foreground, blink};
    output.Uncover(column - 1, row - 1);
    if (column < gridColumns) ++column;
  }

  // The notice, broken into lines of the terminal's width, in the middle.
  void PutNotice(std::vector<TerminalCell>& cells, int& noticeColumn, int& noticeRow) const {
    const std::vector<std::string> lines =
        WrapWords(std::string(kSmallNotice) + " (It is now " + std::to_string(terminalColumns) +
                      " x " + std::to_string(terminalRows) + ".)",
                  terminalColumns);
    const int top = std::max(0, (terminalRows - static_cast<int>(lines.size())) / 2);
    noticeColumn = 0;
    noticeRow = top;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int r = top + static_cast<int>(i);
      if (r >= terminalRows) break;
      const int length = std::min(terminalColumns, static_cast<int>(lines[i].size()));
      for (int c = 0; c < length; ++c) {
        cells[static_cast<std::size_t>(r * terminalColumns + c)].Char =
            static_cast<unsigned char>(lines[i][static_cast<std::size_t>(c)]);
      }
      noticeColumn = std::min(length, terminalColumns - 1);
      noticeRow = r;
    }
  }

  // Takes the terminal's size; everything is drawn again.
  void Resized() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      terminalColumns = size.ws_col;
      terminalRows = size.ws_row;
    } else {
      terminalColumns = Strings().Columns;
      terminalRows = Strings().Lines;
    }
    fits = terminalRows >= kScreenRows && terminalColumns >= kScreenColumns;
    SizeGrid();
    output.Reset(terminalColumns, terminalRows);
  }

  // Sends what changed to the terminal.
  void Present() {
    ActOnTermination();
    std::vector<TerminalCell> cells(
        static_cast<std::size_t>(terminalColumns) * static_cast<std::size_t>(terminalRows),
        palette.Blank());
    // A grid larger than the window for a moment (a resize not yet drawn
    // for) shows its top left.
    int cursorColumn = std::min(column, terminalColumns) - 1;
    int cursorRow = std::min(row, terminalRows) - 1;
    if (fits) {
      for (int r = 1; r <= std::min(gridRows, terminalRows); ++r) {
        for (int c = 1; c <= std::min(gridColumns, terminalColumns); ++c) {
          const ShadowCell& cell = At(c, r);
          cells[static_cast<std::size_t>((r - 1) * terminalColumns + (c - 1))] =
              TerminalCell{cell.Char, palette.For(cell)};
        }
      }
    } else {
      PutNotice(cells, cursorColumn, cursorRow);
    }
    output.Update(cells, cursorColumn, cursorRow, outgoing);
    Send();
  }

  void Suspend() {
    LeaveScreen();
    signals->StopHere();
    EnterScreen();  // the window may have changed while stopped
  }

  [[noreturn]] void EndBySignal(int signal) {
    Shutdown();
    std::exit(128 + signal);
  }

  void HandleSignals() {
    for (const int signal : signals->Received()) {
      switch (signal) {
        case SIGWINCH: Resized(); break;
        case SIGTSTP: Suspend(); break;
        default: EndBySignal(signal);
      }
    }
  }
  // Waits up to `timeout` (forever when negative) for bytes from the keyboard,
  // acting on signals meanwhile; true when some have been added to `pending`.
  bool AwaitBytes(std::chrono::milliseconds timeout) {
    ActOnTermination();
    const auto end = SteadyClock::now() + timeout;
    for (;;) {
      int wait = -1;
      if (timeout.count() >= 0) {
        wait = static_cast<int>(std::max<long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now())
                   .count()));
      }
      std::array<pollfd, 2> fds = {{{STDIN_FILENO, POLLIN, 0}, {signals->ReadEnd(), POLLIN, 0}}};
      const int ready = poll(fds.data(), fds.size(), wait);
      if (ready == 0) return false;
      if (ready < 0) continue;  // interrupted: look again
      if (fds[1].revents & POLLIN) {
        HandleSignals();
        Present();
      }
      if (fds[0].revents & POLLIN) {
        char bytes[4096];
        const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
        if (count > 0) {
          pending.append(bytes, static_cast<std::size_t>(count));
          replies.BytesCame(SteadyClock::now());
          return true;
        }
        // The terminal went away without a hang-up signal reaching us.
        if (count == 0 || (errno != EINTR && errno != EAGAIN)) EndBySignal(SIGHUP);
      } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        EndBySignal(SIGHUP);
      }
    }
  }

  // The next key from the keyboard, waiting for it when none has come yet.
  Keystroke NextKey() {
    for (;;) {
      if (pending.empty()) {
        Present();
        burstRang = false;
        AwaitBytes(std::chrono::milliseconds(-1));
        continue;
      }
      if (inString) {
        StringRest rest = KeyMap::RestOfString(pending, MoreBytes::MayCome);
        if (!rest.Ended && rest.Length == 0) {  // an ESC, perhaps of its end
          if (AwaitBytes(kEscapeDelay)) continue;
          rest = KeyMap::RestOfString(pending, MoreBytes::WillNotCome);
        }
        pending.erase(0, rest.Length);
        inString = !rest.Ended;
        continue;
      }
      if (replies.DropReplies(pending)) continue;
      std::optional<KeyRead> key;
      if (replies.HeldWasNoReply(pending)) {
        key =
            keys.First(std::string_view(pending).substr(0, replies.Held()), MoreBytes::WillNotCome);
      } else {
        key = keys.First(pending, MoreBytes::MayCome);
        // The start of a longer key: the rest comes at once or not at all.
        if (!key && !AwaitBytes(kEscapeDelay)) {
          // A reply the terminal owes may come a byte at a time.
          replies.NoteHeld(pending, true, SteadyClock::now());
          if (replies.Held() > 0) {
            AwaitBytes(ReplyHold::kReplyGap);
            continue;
          }
          key = keys.First(pending, MoreBytes::WillNotCome);
        }
      }
      if (!key) continue;
      replies.Release();
      pending.erase(0, key->Length);
      inString = key->StringGoesOn;
      if (key->Reply) continue;
      return key->Key;
    }
  }
};

TerminalConsole::TerminalConsole(std::unique_ptr<State> state) : state_(std::move(state)) {}

TerminalConsole::~TerminalConsole() = default;

OutcomeOf<std::unique_ptr<TerminalConsole>> TerminalConsole::Open() {
  if (!isatty(STDIN_FILENO))
    return Outcome::Failure("standard input is not a terminal; start Purlane in a terminal window");
  if (!isatty(STDOUT_FILENO)) {
    return Outcome::Failure(
        "standard output is not a terminal; start Purlane in a terminal window");
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return Outcome::Failure("TERM is not set, so the kind of terminal is not known");
  if (Outcome usable = TerminalTypeUsable(term, STDOUT_FILENO); !usable) return usable;

  std::setlocale(LC_ALL, "");
  // Box and arrow characters need UTF-8; a plain C locale would garble them.
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

  OutcomeOf<std::unique_ptr<SignalPipe>> signals = SignalPipe::Install();
  if (!signals) return signals.Status();
  // With the signal pipe open: without a descriptor left the type would seem unknown.
  if (Outcome readable = DescriptionReadable(); !readable) return readable;
  std::optional<TerminalStrings> strings = TerminalStrings::Load(term, STDOUT_FILENO);
  if (!strings) return Outcome::Failure(UnknownTerminal(term));
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0)
    return Outcome::Failure("the terminal's modes cannot be read: " + ReasonOf(errno));

  auto state = std::make_unique<State>(std::move(*strings));
  state->keys = KeyMap(TerminalKeySequences(term, STDOUT_FILENO));
  state->signals = std::move(signals).Value();
  state->alternateScreen = !state->Strings().LeaveScreen.empty();
  state->shellModes = modes;
  // A key at a time, unechoed, Enter as it comes; the signal keys stay.
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  modes.c_lflag |= ISIG | NOFLSH;
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
  // A newline moves the cursor down, not back to the margin as well.
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  state->programModes = modes;
  state->EnterScreen();
  return std::unique_ptr<TerminalConsole>(new TerminalConsole(std::move(state)));
}

void TerminalConsole::MoveTo(int column, int row) {
  state_->column = std::clamp(column, 1, state_->gridColumns);
  state_->row = std::clamp(row, 1, state_->gridRows);
}

int TerminalConsole::CursorColumn() const { return state_->column; }

int TerminalConsole::CursorRow() const { return state_->row; }

void TerminalConsole::SetBackground(int colour) {
  state_->background = static_cast<unsigned char>(colour & 7);
}

void TerminalConsole::SetForeground(int colour) {
  state_->blink = colour >= 16;
  state_->foreground = static_cast<unsigned char>(colour & 15);
}

void TerminalConsole::Write(std::string_view cp437) {
  State& s = *state_;
  for (unsigned char c : cp437) s.Place(Cp437ToUnicode(c));
}

void TerminalConsole::WriteUnicode(char32_t character) { state_->Place(character); }

void TerminalConsole::Clear() {
  State& s = *state_;
  std::fill(s.shadow.begin(), s.shadow.end(), ShadowCell{' ', s.background, s.foreground, s.blink});
  s.output.UncoverAll();
  s.column = 1;
  s.row = 1;
}

void TerminalConsole::Flush() { state_->Present(); }

Keystroke TerminalConsole::ReadKey() {
  for (;;) {
    const Keystroke key = state_->NextKey();
    if (state_->fits) return key;  // keys typed at the size notice are dropped
  }
}

bool TerminalConsole::KeyWaiting() {
  State& s = *state_;
  const SteadyClock::time_point now = SteadyClock::now();
  s.replies.NoteHeld(s.pending, now - s.replies.LastInput() >= kEscapeDelay, now);
  s.AwaitBytes(std::chrono::milliseconds(0));
  s.replies.DropReplies(s.pending);
  // A reply's start is no key yet, and may never be one.
  return !s.pending.empty() &&
         (s.replies.HeldWasNoReply(s.pending) || !s.replies.GoesOn(s.pending, SteadyClock::now()));
}

void TerminalConsole::Bell() {
  state_->ActOnTermination();
  if (state_->burstRang) return;
  state_->outgoing += state_->Strings().Bell;
  state_->Send();
  state_->burstRang = KeyWaiting();
}

void TerminalConsole::Wait(int milliseconds) {
  State& s = *state_;
  s.Present();
  const auto end = SteadyClock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
  for (;;) {
    // Rounded up: a short wait still looks at the signals once.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(end - SteadyClock::now()).count();
    if (left <= 0) return;
    pollfd fd = {s.signals->ReadEnd(), POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) > 0) {
      s.HandleSignals();
      s.Present();
    }
  }
}

int TerminalConsole::Columns() const { return state_->gridColumns; }

int TerminalConsole::Rows() const { return state_->gridRows; }

bool TerminalConsole::FollowWindow(bool on) {
  state_->followWindow = on;
  state_->SizeGrid();
  return true;
}

void TerminalConsole::WriteRaw(std::string_view bytes, CellArea covered) {
  State& s = *state_;
  s.Present();
  TerminationWatch watch;
  while (!bytes.empty()) {
    std::array<pollfd, 2> fds = {{{STDOUT_FILENO, POLLOUT, 0}, {watch.Fd(), POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    if (watch.Came()) break;
    if (!(fds[0].revents & POLLOUT)) {
      if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) s.EndBySignal(SIGHUP);
      continue;
    }
    const ssize_t written =
        write(STDOUT_FILENO, bytes.data(), std::min<std::size_t>(bytes.size(), 4096));
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // The bytes may have moved the cursor or changed the colours.
  s.output.ForgetPenAndCursor();
  s.output.Cover(covered.Column - 1, covered.Row - 1, covered.Columns, covered.Rows);
  // What came meanwhile, now that no sequence is cut in two.
  s.ActOnTermination();
  s.HandleSignals();
}

bool TerminalConsole::AwaitInput(std::chrono::milliseconds timeout) {
  return state_->AwaitBytes(timeout);
}

std::string& TerminalConsole::Input() { return state_->pending; }

void TerminalConsole::RepaintAll() {
  State& s = *state_;
  s.output.Reset(s.terminalColumns, s.terminalRows);
}

void TerminalConsole::RepliesOwed(bool owed) { state_->replies.Owed(owed, SteadyClock::now()); }

int TerminalConsole::Colours() const { return state_->Strings().Colours; }

}  // namespace purlane
