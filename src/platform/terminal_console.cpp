#include "platform/terminal_console.h"

#include <fcntl.h>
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
#include <map>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminfo.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace purlane {
namespace {

// Write end of the self-pipe through which the signal handlers reach the key
// loop; -1 while no terminal is open.
volatile sig_atomic_t gSignalPipe = -1;

extern "C" void NoteSignal(int signal) {
  const int saved = errno;
  const int fd = gSignalPipe;
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = saved;
}

// Ctrl-\ raises SIGQUIT, whose default would leave the terminal unusable.
constexpr std::array<int, 6> kCaughtSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGWINCH};

// PC palette index to the terminal's ANSI colour number.
constexpr std::array<short, 8> kAnsi = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                        COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Terminal key codes delivered as extended keys with these PC scan codes.
// Page Up, Page Down, F11, F12 and the keypad's centre have no
// meaning to the program; they arrive as extended codes so the pages beep.
constexpr std::array<std::pair<int, unsigned char>, 23> kKeyCodes = {{
    {KEY_F(1), Key::F1},   {KEY_F(2), Key::F2},         {KEY_F(3), Key::F3},
    {KEY_F(4), Key::F4},   {KEY_F(5), Key::F5},         {KEY_F(6), Key::F6},
    {KEY_F(7), Key::F7},   {KEY_F(8), Key::F8},         {KEY_F(9), Key::F9},
    {KEY_F(10), Key::F10}, {KEY_F(11), Key::F11},       {KEY_F(12), Key::F12},
    {KEY_HOME, Key::Home}, {KEY_UP, Key::Up},           {KEY_PPAGE, Key::PgUp},
    {KEY_LEFT, Key::Left}, {KEY_B2, Key::KeypadCentre}, {KEY_RIGHT, Key::Right},
    {KEY_END, Key::End},   {KEY_DOWN, Key::Down},       {KEY_NPAGE, Key::PgDn},
    {KEY_IC, Key::Ins},    {KEY_DC, Key::Del},
}};

// The code given to Ctrl-End's sequences, well above those of ncurses.
constexpr int kCtrlEndCode = KEY_MAX + 0x100;

const char* const kSmallNotice =
    "Purlane needs a terminal of at least 80 x 25. Please enlarge this window.";

struct ShadowCell {
  char32_t Char = U' ';  // as shown
  unsigned char Background = 0;
  unsigned char Foreground = 7;
  bool Blink = false;
};

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

struct TerminalConsole::State {
  SCREEN* screen = nullptr;
  int pipeRead = -1;
  int pipeWrite = -1;
  std::array<struct sigaction, kCaughtSignals.size()> previous{};

  std::array<ShadowCell, kScreenColumns * kScreenRows> shadow{};
  int column = 1;
  int row = 1;
  unsigned char background = 0;
  unsigned char foreground = 7;
  bool blink = false;

  bool fits = true;  // the terminal holds the whole 80 x 25 screen
  bool colour = false;
  bool sixteenColours = false;
  std::array<short, 8 * 16> pairs{};  // by background * 16 + foreground; 0 = none yet
  short nextPair = 1;
  std::map<int, unsigned char> extendedKeys;  // terminal key code -> scan code

  ~State() { Shutdown(); }

  ShadowCell& At(int c, int r) {
    return shadow[static_cast<std::size_t>((r - 1) * kScreenColumns + (c - 1))];
  }

  void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
      sigaction(kCaughtSignals[i], &action, &previous[i]);
    }
  }

  void RestoreHandlers() {
    for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
      sigaction(kCaughtSignals[i], &previous[i], nullptr);
    }
  }

  // Leaves the terminal as it was found. Safe to call more than once.
  void Shutdown() {
    if (screen != nullptr) {
      endwin();
      delscreen(screen);
      screen = nullptr;
      RestoreHandlers();
    }
    if (pipeRead >= 0) {
      gSignalPipe = -1;
      close(pipeRead);
      close(pipeWrite);
      pipeRead = pipeWrite = -1;
    }
  }

  short PairFor(int foreground, int background) {
    short& pair = pairs[static_cast<std::size_t>(background * 16 + foreground)];
    if (pair == 0 && nextPair < COLOR_PAIRS) {
      const auto ansi = [this](int pc) {
        return static_cast<short>(kAnsi[static_cast<std::size_t>(pc & 7)] +
                                  (pc >= 8 && sixteenColours ? 8 : 0));
      };
      init_pair(nextPair, ansi(foreground), ansi(background));
      pair = nextPair++;
    }
    if (pair == 0) {
      // Out of pairs (eight colours give 63 for 64 combinations): at least
      // the background is right.
      for (int other = 0; other < 16; ++other) {
        const short near = pairs[static_cast<std::size_t>(background * 16 + other)];
        if (near != 0) return near;
      }
    }
    return pair;
  }

  void Put(int c, int r) {
    const ShadowCell& cell = At(c, r);
    attr_t attributes = cell.Blink ? A_BLINK : A_NORMAL;
    short pair = 0;
    int foreground = cell.Foreground;
    if (!colour) {
      if (cell.Background != 0) attributes |= A_REVERSE;
      if (foreground >= 8) attributes |= A_BOLD;
    } else {
      if (foreground >= 8 && !sixteenColours) {
        foreground -= 8;
        attributes |= A_BOLD;
      }
      pair = PairFor(foreground, cell.Background);
    }
    const wchar_t text[2] = {static_cast<wchar_t>(cell.Char), L'\0'};
    cchar_t shown;
    setcchar(&shown, text, attributes, pair, nullptr);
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
    std::string text = kSmallNotice;
    text += " (It is now " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".)";
    // Word-wrap to the width there is.
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find(' ', start);
      if (end == std::string::npos) end = text.size();
      const std::string word = text.substr(start, end - start);
      if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      mvwaddnstr(stdscr, top + static_cast<int>(i), 0, lines[i].c_str(), COLS);
    }
  }

  // Takes the terminal's size and draws everything again.
  void Resized() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      // Not resizeterm: that queues a KEY_RESIZE, which would bring us back here.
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
    if (fits) wmove(stdscr, row - 1, column - 1);
    wrefresh(stdscr);
  }

  void Suspend() {
    endwin();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, nullptr);
    raise(SIGTSTP);  // stops here until continued
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
    Resized();  // the window may have changed while stopped
  }

  [[noreturn]] void EndBySignal(int signal) {
    Shutdown();
    std::exit(128 + signal);
  }

  void HandleSignals() {
    unsigned char received[16];
    ssize_t count;
    while ((count = read(pipeRead, received, sizeof received)) > 0) {
      for (ssize_t i = 0; i < count; ++i) {
        switch (received[i]) {
          case SIGWINCH: Resized(); break;
          case SIGTSTP: Suspend(); break;
          default: EndBySignal(received[i]);
        }
      }
    }
  }

  // Waits until a key may be read or a signal has been handled; true when the
  // terminal has input.
  bool AwaitInput() {
    std::array<pollfd, 2> fds = {{{STDIN_FILENO, POLLIN, 0}, {pipeRead, POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), -1) < 0) return false;  // interrupted: look again
    if (fds[1].revents & POLLIN) HandleSignals();
    // The terminal went away without a hang-up signal reaching us.
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) EndBySignal(SIGHUP);
    return (fds[0].revents & POLLIN) != 0;
  }

  // The key for a terminal key code or character.
  Keystroke Translate(int kind, wint_t code) const {
    if (kind == KEY_CODE_YES) {
      if (code == KEY_ENTER) return {false, Key::Enter};
      if (code == KEY_BACKSPACE) return {false, Key::Backspace};
      const auto found = extendedKeys.find(static_cast<int>(code));
      return {true, found == extendedKeys.end() ? Key::Unknown : found->second};
    }
    if (code == L'\n' || code == L'\r') return {false, Key::Enter};
    if (code == 127 || code == 8) return {false, Key::Backspace};
    if (code < 32) return {false, static_cast<unsigned char>(code)};
    const int byte = UnicodeToCp437(static_cast<char32_t>(code));
    return {false, byte > 0 ? static_cast<unsigned char>(byte) : Key::Unknown};
  }

  // Lets `sequence` deliver the key of terminal code `code`, unless terminfo
  // already gave the sequence a code of its own; then that code stands for it.
  void DefineKey(const char* sequence, int code) {
    if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1) || *sequence == 0) {
      return;
    }
    const int existing = key_defined(sequence);
    if (existing == 0) {
      define_key(sequence, code);
    } else if (existing > 0 && existing != code && extendedKeys.count(code) != 0) {
      extendedKeys.emplace(existing, extendedKeys.at(code));
    }
  }

  void SetUpKeys() {
    for (const auto& [code, scanCode] : kKeyCodes) extendedKeys.emplace(code, scanCode);
    extendedKeys.emplace(kCtrlEndCode, Key::CtrlEnd);
    // Ctrl-End: terminfo's name for it, then the xterm and rxvt sequences.
    DefineKey(tigetstr("kEND5"), kCtrlEndCode);
    DefineKey("\033[1;5F", kCtrlEndCode);
    DefineKey("\033[8^", kCtrlEndCode);
    // What terminals send whatever their terminfo entry says, since TERM is
    // often not quite the terminal: cursor keys in and out of keypad mode, and
    // the function and editing keys of the xterm, VT220, rxvt and Linux
    // console families.
    const std::array<std::pair<const char*, int>, 34> common = {{
        {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},
        {"\033[D", KEY_LEFT},    {"\033[H", KEY_HOME},   {"\033[F", KEY_END},
        {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},   {"\033[7~", KEY_HOME},
        {"\033[8~", KEY_END},    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},
        {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},
        {"\033[14~", KEY_F(4)},  {"\033[[A", KEY_F(1)},  {"\033[[E", KEY_F(5)},
        {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},
        {"\033OS", KEY_F(4)},    {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},
        {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)},
        {"\033[21~", KEY_F(10)}, {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},
        {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},   {"\033OH", KEY_HOME},
        {"\033OF", KEY_END},
    }};
    for (const auto& [sequence, code] : common) DefineKey(sequence, code);
    // Alt+1 ... Alt+0 for terminals that keep the function keys to themselves.
    for (int digit = 1; digit <= 10; ++digit) {
      const char sequence[3] = {'\033', static_cast<char>('0' + digit % 10), '\0'};
      DefineKey(sequence, KEY_F(digit));
    }
  }
};

TerminalConsole::TerminalConsole(std::unique_ptr<State> state) : state_(std::move(state)) {}

TerminalConsole::~TerminalConsole() = default;

std::unique_ptr<TerminalConsole> TerminalConsole::Open(std::string& error) {
  if (!isatty(STDIN_FILENO)) {
    error = "standard input is not a terminal; start Purlane in a terminal window";
    return nullptr;
  }
  if (!isatty(STDOUT_FILENO)) {
    error = "standard output is not a terminal; start Purlane in a terminal window";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set, so the kind of terminal is not known";
    return nullptr;
  }
  if (std::string problem = TerminalTypeProblem(term, STDOUT_FILENO); !problem.empty()) {
    error = problem;
    return nullptr;
  }
  if (gSignalPipe != -1) {
    error = "the terminal is already open";
    return nullptr;
  }

  std::setlocale(LC_ALL, "");
  // Box and arrow characters need UTF-8; a plain C locale would garble them.
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

  auto state = std::make_unique<State>();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot set up the terminal: ") + std::strerror(errno);
    return nullptr;
  }
  state->pipeRead = ends[0];
  state->pipeWrite = ends[1];
  gSignalPipe = ends[1];
  // Before newterm, so that ncurses leaves these signals to us.
  state->InstallHandlers();

  std::string name = term;
  state->screen = newterm(name.c_str(), stdout, stdin);
  if (state->screen == nullptr) {
    state->RestoreHandlers();
    state->Shutdown();
    error = "the terminal type \"" + name + "\" (TERM) is not known on this system";
    return nullptr;
  }
  set_term(state->screen);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(1);
  if (has_colors()) {
    start_color();
    state->colour = true;
    state->sixteenColours = COLORS >= 16;
  }
  state->SetUpKeys();
  // The rest of a larger terminal is black like the PC screen around it.
  if (state->colour) {
    const wchar_t blank[2] = {L' ', L'\0'};
    cchar_t background;
    setcchar(&background, blank, A_NORMAL, state->PairFor(7, 0), nullptr);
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
  State& s = *state_;
  int emptyReads = 0;
  bool readable = false;
  for (;;) {
    s.Present();
    wtimeout(stdscr, 0);
    wint_t code = 0;
    const int kind = wget_wch(stdscr, &code);
    if (kind == ERR) {
      // Readable but nothing to read, again and again: the terminal is gone.
      if (readable && ++emptyReads > 1000) s.EndBySignal(SIGHUP);
      readable = s.AwaitInput();
      continue;
    }
    emptyReads = 0;
    readable = false;
    if (kind == KEY_CODE_YES && code == KEY_RESIZE) continue;  // SIGWINCH handles it
    if (s.fits) return s.Translate(kind, code);
  }
}

void TerminalConsole::Bell() { beep(); }

void TerminalConsole::Wait(int milliseconds) {
  State& s = *state_;
  s.Present();
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    pollfd fd = {s.pipeRead, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) > 0) {
      s.HandleSignals();
      s.Present();
    }
  }
}

void TerminalConsole::Today(int& year, int& month, int& day) const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  year = local.tm_year + 1900;
  month = local.tm_mon + 1;
  day = local.tm_mday;
}

}  // namespace purlane
