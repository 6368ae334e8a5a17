#pragma once
// The console on a real terminal: the screen drawn by TerminalOutput in the
// terminal's own strings (terminfo), the keys read from the terminal's bytes
// by a KeyMap.
//
// The 80 x 25 screen sits at the top-left of the terminal; a smaller terminal
// shows a notice asking for more room until it is enlarged, and keys typed
// meanwhile are dropped. A key the program has no code for arrives all the
// same, as extended or plain Key::Unknown, so the pages beep at it. Output
// reaches the terminal only when the program is about to wait (ReadKey with no
// key waiting, Wait) or is flushed, and then only what changed.
//
// SIGTERM, SIGHUP, SIGINT and SIGQUIT restore the terminal and end the program
// with status 128 + the signal; Ctrl-Z restores it and stops, and resuming
// repaints. They are acted on while the program waits for a key or holds in
// Wait (see SignalPipe).

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/outcome.h"
#include "platform/terminal_query.h"

namespace purlane {

class TerminalConsole : public Console, public TerminalChannel {
 public:
  // Sets up the terminal; a failure (not a terminal, unknown TERM) gives a
  // one-line reason and leaves the terminal untouched.
  static OutcomeOf<std::unique_ptr<TerminalConsole>> Open();
  // Restores the terminal.
  ~TerminalConsole() override;

  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void MoveTo(int column, int row) override;
  int CursorColumn() const override;
  int CursorRow() const override;
  void SetBackground(int colour) override;
  void SetForeground(int colour) override;
  void Write(std::string_view cp437) override;
  void WriteUnicode(char32_t character) override;
  void Clear() override;
  void Flush() override;
  Keystroke ReadKey() override;
  bool KeyWaiting() override;
  void Bell() override;
  void Wait(int milliseconds) override;
  int Columns() const override;
  int Rows() const override;
  bool FollowWindow(bool on) override;

  // The raw side, for the picture views (platform/terminal_query.h).
  void WriteRaw(std::string_view bytes, CellArea covered) override;
  bool AwaitInput(std::chrono::milliseconds timeout) override;
  std::string& Input() override;
  void RepaintAll() override;
  int Colours() const override;

 protected:
  void RepliesOwed(bool owed) override;

 private:
  struct State;
  explicit TerminalConsole(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace purlane
