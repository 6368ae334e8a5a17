#include "platform/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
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
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_map.h"
#include "platform/signals.h"
#include "platform/terminfo.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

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

// The PC's colours on the terminal: colour pairs made as they are first needed,
// the bright colours as bold on a terminal of eight, and attributes alone on
// one without colour.
class Palette {
 public:
  void Start() {
    if (!has_colors()) return;
    start_color();
    // Between refreshes ncurses puts the terminal back to colour pair 0. As the
    // terminal's own colours that is one short reset; as white on black it would
    // cost every refresh, a typed character included, the colours once more.
    // Every cell names its pair, so pair 0 is never drawn with.
    assume_default_colors(-1, -1);
    colour_ = true;
    sixteen_ = COLORS >= 16;
  }

  bool Colour() const { return colour_; }

  struct Look {
    attr_t attributes = A_NORMAL;
    short pair = 0;
  };

  Look For(const ShadowCell& cell) {
    Look look;
    if (cell.Blink) look.attributes |= A_BLINK;
    int foreground = cell.Foreground;
    if (!colour_) {
      if (cell.Background != 0) look.attributes |= A_REVERSE;
      if (foreground >= 8) look.attributes |= A_BOLD;
      return look;
    }
    if (foreground >= 8 && !sixteen_) {
      foreground -= 8;
      look.attributes |= A_BOLD;
    }
    look.pair = Pair(foreground, cell.Background);
    return look;
  }

  short Pair(int foreground, int background) {
    short& pair = pairs_[static_cast<std::size_t>(background * 16 + foreground)];
    if (pair == 0 && next_ < COLOR_PAIRS) {
      init_pair(next_, Ansi(foreground), Ansi(background));
      pair = next_++;
    }
    if (pair == 0) {
      // Out of pairs (eight colours give 63 for 64 combinations): at least
      // the background is right.
      for (int other = 0; other < 16; ++other) {
        const short near = pairs_[static_cast<std::size_t>(background * 16 + other)];
        if (near != 0) return near;
      }
    }
    return pair;
  }

 private:
  short Ansi(int pc) const {
    // PC palette index to the terminal's ANSI colour number.
    static constexpr std::array<short, 8> kAnsi = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                   COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                   COLOR_YELLOW, COLOR_WHITE};
    return static_cast<short>(kAnsi[static_cast<std::size_t>(pc & 7)] +
                              (pc >= 8 && sixteen_ ? 8 : 0));
  }

  bool colour_ = false;
  bool sixteen_ = false;
  std::array<short, 8 * 16> pairs_{};  // by background * 16 + foreground; 0 = none yet
  short next_ = 1;
};

}  // namespace

struct TerminalConsole::State {
  SCREEN* screen = nullptr;
  std::unique_ptr<SignalPipe> signals;
  Palette palette;

  std::array<ShadowCell, kScreenColumns * kScreenRows> shadow{};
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

  ~State() { Shutdown(); }

  ShadowCell& At(int c, int r) {
    return shadow[static_cast<std::size_t>((r - 1) * kScreenColumns + (c - 1))];
  }

  // Leaves the terminal as it was found. Safe to call more than once.
  void Shutdown() {
    if (screen != nullptr) {
      LeaveScreen();
      delscreen(screen);
      screen = nullptr;
    }
    signals.reset();
  }

  void LeaveScreen() {
    TerminalOutputHold hold;
    if (!alternateScreen) {
      // In the terminal's own colours, from the top.
      const wchar_t blank[2] = {L' ', L'\0'};
      cchar_t plain;
      cchar_t page;
      wgetbkgrnd(stdscr, &page);
      setcchar(&plain, blank, A_NORMAL, 0, nullptr);
      wbkgrndset(stdscr, &plain);
      werase(stdscr);
      wmove(stdscr, 0, 0);
      clearok(curscr, TRUE);
      wrefresh(stdscr);
      wbkgrndset(stdscr, &page);
    }
    endwin();
  }

  // A signal that ends the program, taken while something else waited: it is
  // acted on before anything more reaches the terminal.
  void ActOnTermination() {
    if (signals == nullptr) return;
    if (const int signal = signals->PendingTermination()) EndBySignal(signal);
  }

  void Put(int c, int r) {
    const ShadowCell& cell = At(c, r);
    const Palette::Look look = palette.For(cell);
    const wchar_t text[2] = {static_cast<wchar_t>(cell.Char), L'\0'};
    cchar_t shown;
    setcchar(&shown, text, look.attributes, look.pair, nullptr);
    mvwadd_wchnstr(stdscr, r - 1, c - 1, &shown, 1);
  }

  // A character at the cursor in the current colours; the cursor moves on.
  void Place(char32_t character) {
    At(column, row) = ShadowCell{character, background, foreground, blink};
    if (fits) Put(column, row);
    if (column < kScreenColumns) ++column;
  }

  void PutAll() {
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) Put(c, r);
    }
  }

  void ShowNotice() {
    werase(stdscr);
    const std::vector<std::string> lines =
        WrapWords(std::string(kSmallNotice) + " (It is now " + std::to_string(COLS) + " x " +
                      std::to_string(LINES) + ".)",
                  COLS);
    const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      mvwaddnstr(stdscr, top + static_cast<int>(i), 0, lines[i].c_str(), COLS);
    }
  }

  // Takes the terminal's size and draws everything again.
  void Resized() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      // Not resizeterm: that queues a KEY_RESIZE for a getch we never call.
      resize_term(size.ws_row, size.ws_col);
    }
    fits = LINES >= kScreenRows && COLS >= kScreenColumns;
    if (fits) {
      werase(stdscr);
      PutAll();
    } else {
      ShowNotice();
    }
    clearok(curscr, TRUE);
  }

  // Sends what changed to the terminal.
  void Present() {
    ActOnTermination();
    if (fits) wmove(stdscr, row - 1, column - 1);
    wrefresh(stdscr);
  }

  void Suspend() {
    LeaveScreen();
    signals->StopHere();
    Resized();  // the window may have changed while stopped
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
      std::optional<KeyRead> key = keys.First(pending, MoreBytes::MayCome);
      // The start of a longer key: the rest comes at once or not at all.
      if (!key && !AwaitBytes(kEscapeDelay)) key = keys.First(pending, MoreBytes::WillNotCome);
      if (!key) continue;
      pending.erase(0, key->Length);
      inString = key->StringGoesOn;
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

  auto state = std::make_unique<State>();
  state->keys = KeyMap(TerminalKeySequences(term, STDOUT_FILENO));
  // Before newterm, so that ncurses leaves these signals to us.
  OutcomeOf<std::unique_ptr<SignalPipe>> signals = SignalPipe::Install();
  if (!signals) return signals.Status();
  state->signals = std::move(signals).Value();

  // Checked before newterm, whose failure leaves memory behind.
  if (Outcome readable = DescriptionReadable(); !readable) return readable;
  std::string name = term;
  state->screen = newterm(name.c_str(), stdout, stdin);
  if (state->screen == nullptr) return Outcome::Failure(UnknownTerminal(name.c_str()));
  set_term(state->screen);
  const char* const leave = tigetstr("rmcup");
  state->alternateScreen = leave != nullptr && leave != reinterpret_cast<const char*>(-1) && *leave;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // The keypad's own sequences, which the terminal's entry describes; the keys
  // themselves are read here, not by ncurses.
  keypad(stdscr, TRUE);
  curs_set(1);
  state->palette.Start();
  // The rest of a larger terminal is black like the PC screen around it.
  if (state->palette.Colour()) {
    const wchar_t blank[2] = {L' ', L'\0'};
    cchar_t background;
    setcchar(&background, blank, A_NORMAL, state->palette.Pair(7, 0), nullptr);
    wbkgrndset(stdscr, &background);
  }
  state->Resized();
  return std::unique_ptr<TerminalConsole>(new TerminalConsole(std::move(state)));
}

void TerminalConsole::MoveTo(int column, int row) {
  state_->column = std::clamp(column, 1, kScreenColumns);
  state_->row = std::clamp(row, 1, kScreenRows);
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
  s.shadow.fill(ShadowCell{' ', s.background, s.foreground, s.blink});
  // Cell by cell rather than erase: an unchanged page then costs no output.
  if (s.fits) s.PutAll();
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
  if (s.pending.empty()) s.AwaitBytes(std::chrono::milliseconds(0));
  return !s.pending.empty();
}

void TerminalConsole::Bell() {
  state_->ActOnTermination();
  if (state_->burstRang) return;
  beep();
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

void TerminalConsole::SendRaw(std::string_view bytes) {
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
  // What came meanwhile, now that no sequence is cut in two.
  s.ActOnTermination();
  s.HandleSignals();
}

bool TerminalConsole::AwaitInput(std::chrono::milliseconds timeout) {
  return state_->AwaitBytes(timeout);
}

std::string& TerminalConsole::Input() { return state_->pending; }

void TerminalConsole::RepaintAll() { clearok(curscr, TRUE); }

int TerminalConsole::Colours() const { return state_->palette.Colour() ? COLORS : 0; }

}  // namespace purlane
