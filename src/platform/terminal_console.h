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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/outcome.h"
#include "platform/terminal_query.h"

namespace purlane {

// Cells of the screen, from 1 as MoveTo counts them.
struct CellArea {
  int Column = 1;
  int Row = 1;
  int Columns = 0;
  int Rows = 0;
};

// Where a reply stands in the bytes the terminal has sent: its first byte and
// its length, 0 while it is not there whole.
struct ReplySpan {
  std::size_t Start = 0;
  std::size_t Length = 0;
};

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

  // The raw side, for the picture views (platform/terminal_query.h).
  void SendRaw(std::string_view bytes) override;
  bool AwaitInput(std::chrono::milliseconds timeout) override;
  std::string& Input() override;
  void RepaintAll() override;
  int Colours() const override;

  // For what the terminal is sent besides cells (a picture): what has been
  // drawn reaches the terminal first, then `bytes` as they are. The cells of
  // `covered` are left as the bytes leave them until the program writes into
  // them again or clears the screen; then they are drawn anew.
  void WriteRaw(std::string_view bytes, CellArea covered = {});

  using ReplyFinder = std::function<ReplySpan(std::string_view received)>;
  // Waits at most `bound` for the terminal's reply to something WriteRaw
  // sent, acting on signals meanwhile, and takes it out of the keyboard's
  // bytes; keys typed around it stay for ReadKey. Nothing when it has not come.
  std::optional<std::string> ReadReply(const ReplyFinder& find, std::chrono::milliseconds bound);

 private:
  struct State;
  explicit TerminalConsole(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace purlane
