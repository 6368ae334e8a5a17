#pragma once
// A console in memory for tests: the 80 x 25 cells, the cursor and a script of
// keys. Running out of keys throws, so a test fails instead of hanging. Keys are
// typed one at a time, each after the program has asked for it, unless pasted.

#include <array>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

namespace purlane {

struct Cell {
  unsigned char Char = ' ';
  int Background = 0;
  int Foreground = 7;
  bool Blink = false;
};

class KeysExhausted : public std::runtime_error {
 public:
  KeysExhausted() : std::runtime_error("the script of keys ran out") {}
};

class MemoryConsole : public Console {
 public:
  MemoryConsole();

  void MoveTo(int column, int row) override;
  int CursorColumn() const override { return column_; }
  int CursorRow() const override { return row_; }
  void SetBackground(int colour) override { background_ = colour & 7; }
  void SetForeground(int colour) override;
  void Write(std::string_view cp437) override;
  void Clear() override;
  Keystroke ReadKey() override;
  bool KeyWaiting() override { return !keys_.empty() && keys_.front().pasted; }
  void Bell() override;
  void Wait(int milliseconds) override { waited_ += milliseconds; }

  // Script.
  void Type(std::string_view plainKeys);  // each byte a plain key
  void Press(unsigned char scanCode);     // one extended key
  void PressPlain(unsigned char code);    // one plain key
  void Push(Keystroke key) { keys_.push_back({key, false}); }
  // Plain keys that arrive at once: while the next key came with the one
  // before it, KeyWaiting() is true.
  void Paste(std::string_view plainKeys);
  std::size_t KeysLeft() const { return keys_.size(); }

  // Inspection; columns and rows from 1.
  const Cell& At(int column, int row) const;
  std::string Row(int row) const;                           // the 80 characters of a row
  std::string Text(int column, int row, int length) const;  // part of a row
  int Bells() const { return bells_; }
  int WaitedMilliseconds() const { return waited_; }
  int Background() const { return background_; }
  int Foreground() const { return foreground_; }
  bool Blinking() const { return blink_; }

 private:
  std::array<Cell, kScreenColumns * kScreenRows> cells_{};
  int column_ = 1;
  int row_ = 1;
  int background_ = 0;
  int foreground_ = 7;
  bool blink_ = false;
  int bells_ = 0;
  bool burstRang_ = false;  // the bell, while keys were waiting, since one was waited for
  int waited_ = 0;
  struct ScriptedKey {
    Keystroke key;
    bool pasted;  // arrived with the key before it
  };
  std::deque<ScriptedKey> keys_;
};

}  // namespace purlane
