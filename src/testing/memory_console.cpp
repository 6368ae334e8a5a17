/*
 * Plays screen and keyboard for tests: output lands in an array of cells in the current colours,
 * and input comes from a queue filled beforehand. MoveTo keeps the cursor inside the grid, which
 * lets Write index the cells without a check. The pasted mark on queued keys drives KeyWaiting
 * and, through it, how Bell counts.
 */
#include "testing/memory_console.h"

#include <algorithm>

namespace purlane {

MemoryConsole::MemoryConsole() { Clear(); }

void MemoryConsole::MoveTo(int column, int row) {
  column_ = std::clamp(column, 1, kScreenColumns);
  row_ = std::clamp(row, 1, kScreenRows);
}

void MemoryConsole::SetForeground(int colour) {
  blink_ = colour >= 16;
  foreground_ = colour & 15;
}

void MemoryConsole::Write(std::string_view cp437) {
  for (unsigned char c : cp437) {
    Cell& cell = cells_[static_cast<std::size_t>((row_ - 1) * kScreenColumns + (column_ - 1))];
    cell = Cell{c, background_, foreground_, blink_};
    // The cursor stays in the last column instead of wrapping: "ABC" written at column 79 leaves A
    // there and C in column 80.
    if (column_ < kScreenColumns) ++column_;
  }
}

void MemoryConsole::Clear() {
  cells_.fill(Cell{' ', background_, foreground_, blink_});
  column_ = 1;
  row_ = 1;
}

Keystroke MemoryConsole::ReadKey() {
  if (keys_.empty()) throw KeysExhausted();
  const ScriptedKey next = keys_.front();
  keys_.pop_front();
  // A key that was waited for ends the burst. If all of a pasted "xyz" is refused, the bell counts
  // once, at x, because y and z leave the flag set.
  if (!next.pasted) burstRang_ = false;
  return next.key;
}

void MemoryConsole::Bell() {
  if (burstRang_) return;
  ++bells_;
  burstRang_ = KeyWaiting();
}

void MemoryConsole::Type(std::string_view plainKeys) {
  for (unsigned char c : plainKeys) PressPlain(c);
}

void MemoryConsole::Paste(std::string_view plainKeys) {
  for (std::size_t i = 0; i < plainKeys.size(); ++i) {
    keys_.push_back({Keystroke{false, static_cast<unsigned char>(plainKeys[i])}, i > 0});
  }
}

void MemoryConsole::Press(unsigned char scanCode) { Push(Keystroke{true, scanCode}); }

void MemoryConsole::PressPlain(unsigned char code) { Push(Keystroke{false, code}); }

const Cell& MemoryConsole::At(int column, int row) const {
  return cells_.at(static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1)));
}

std::string MemoryConsole::Row(int row) const { return Text(1, row, kScreenColumns); }

std::string MemoryConsole::Text(int column, int row, int length) const {
  std::string out;
  // Stops at the row's end, so ten characters asked for at column 78 come back as three.
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    out.push_back(static_cast<char>(At(c, row).Char));
  }
  return out;
}

}  // namespace purlane
