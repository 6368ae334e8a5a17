#pragma once
// End-to-end harness: runs a program in a pseudo-terminal, as a person would in
// a terminal window, and reads the screen back through a real terminal emulator
// (libvterm).
//
//   purlane::e2e::Terminal t;                       // the built purlane, 80 x 25
//   ASSERT_TRUE(t.WaitForText("Legal Keystrokes")) << t.Screen();
//   t.Type("Aran");  t.Press("F10");
//   EXPECT_EQ(t.WaitForExit(), 0);
//   EXPECT_EQ(t.Restoration(), "");
//
// The program runs under a small stand-in for a shell (its own process group in
// the foreground of the terminal's session, so Ctrl-Z stops it as usual), in a
// fresh temporary working directory that is removed afterwards. Its standard
// error goes to a pipe, not to the screen: see Stderr(). Every wait has a
// timeout, so a test fails instead of hanging.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace purlane::e2e {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

// One cell as the terminal shows it. Colours are PC palette numbers (0 black,
// 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 to 15 the
// bright ones), or -1 for the terminal's default colour.
struct ScreenCell {
  char32_t Char = U' ';
  int Foreground = -1;
  int Background = -1;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
};

struct Launch {
  std::string Program;  // empty: the built purlane
  std::vector<std::string> Arguments;
  int Columns = 80;
  int Rows = 25;
  std::string Term = "xterm-256color";
  bool InputFromTerminal = true;  // false: standard input is /dev/null
  bool ErrorToTerminal = false;   // true: standard error is the terminal too (Stderr() empty)
  // Empty: a fresh temporary directory, removed by the destructor.
  std::filesystem::path WorkingDirectory;
  // "NAME=VALUE" entries added to the program's environment.
  std::vector<std::string> Environment;
  // The stand-in shell acts as an interactive one: when the program stops it
  // takes the terminal back at once (and its own modes), and Foreground()
  // gives it back, as `fg` does.
  bool JobControl = false;
  // A terminal of the test's own making: given each new piece of the
  // program's output, what the terminal answers. With it, the emulator's own
  // answers (to the device attributes, say) are not sent.
  std::function<std::string(std::string_view output)> Answer;
};

class Terminal {
 public:
  explicit Terminal(Launch launch = {});
  ~Terminal();  // kills the program if it still runs
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Keys, as xterm sends them. Names: F1 ... F10, F12, Up, Down, Left, Right, Home,
  // End, Ins, Del, CtrlEnd, Backspace, Enter, Esc, Tab, CtrlC, CtrlZ,
  // CtrlBackslash, and Alt1 ... Alt0. Press("Esc") then pauses so the next bytes are a new key.
  static std::string KeyBytes(std::string_view name);  // throws on an unknown name
  void Press(std::string_view name);
  void Type(std::string_view text);  // UTF-8 bytes, sent as they are
  void Send(std::string_view bytes);

  // Reading the program's output. Each wait gives up after `timeout`.
  bool WaitForText(std::string_view utf8, Milliseconds timeout = 5s);  // anywhere
  bool WaitFor(const std::function<bool()>& done, Milliseconds timeout = 5s);
  // Reads until nothing has arrived for `quiet` (at most `timeout` in all).
  void Settle(Milliseconds quiet = 150ms, Milliseconds timeout = 5s);

  // The screen; columns and rows count from 1.
  ScreenCell At(int column, int row) const;
  std::string Row(int row) const;                           // UTF-8, whole width
  std::string Text(int column, int row, int length) const;  // UTF-8
  std::string Screen() const;                               // every row, for messages
  int CursorColumn() const;
  int CursorRow() const;
  // The attributes and colours the terminal writes the next character in
  // (Char unused).
  ScreenCell Pen() const;
  bool CursorVisible() const;
  bool AlternateScreen() const;
  int Columns() const;
  int Rows() const;

  // The window changes size: the program gets SIGWINCH.
  void Resize(int columns, int rows);
  void Signal(int signal);  // to the program itself
  // The program has stopped itself (Ctrl-Z): a SIGCONT sent before that would
  // be lost, and the program would stop for good after it.
  bool WaitForProgramStopped(Milliseconds timeout = 5s);
  // With JobControl: the shell saw the program stop and took the terminal.
  bool WaitForStop(Milliseconds timeout = 5s);
  void Foreground();
  // The window is closed: the terminal hangs up. The screen then stays as it
  // was last seen, and keys can no longer be sent.
  void Hangup();
  pid_t Pid() const;

  // The exit status (128 + the signal when a signal ended it), or nothing when
  // the program still runs after `timeout`.
  std::optional<int> WaitForExit(Milliseconds timeout = 5s);
  // After the exit: empty when the terminal is as it was before the program
  // started (main screen, cursor shown, cursor keys and keypad normal, the
  // terminal's own colours, the terminal's modes as before), otherwise what is
  // wrong.
  std::string Restoration() const;

  const std::string& Output() const;  // every byte the program has sent
  std::string Stderr();               // what it wrote to standard error so far
  const std::filesystem::path& Directory() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace purlane::e2e
