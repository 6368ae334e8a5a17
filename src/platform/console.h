#pragma once
// The text console the screens draw on: 80 x 25 cells of code page 437
// characters with a PC colour each, and a blocking keyboard.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace purlane {

struct Keystroke {
  bool Extended = false;
  unsigned char Char = ' ';  // the scan code of an extended key
  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

// Scan codes of the extended keys, as the PC keyboard gives them.
namespace Key {
inline constexpr unsigned char F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                               F8 = 66, F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr unsigned char Home = 71, Up = 72, PgUp = 73, Left = 75, KeypadCentre = 76,
                               Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83,
                               CtrlEnd = 117;
// An extended key the PC keyboard has no code for (Shift-F1, Ctrl-Left, an unknown
// sequence): no page acts on it, so it beeps like any key without a meaning.
inline constexpr unsigned char Unknown = 0;
// Plain keys. A character outside code page 437 arrives as plain Unknown.
inline constexpr unsigned char Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
}  // namespace Key

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

class Console {
 public:
  virtual ~Console() = default;
  // Columns and rows count from 1.
  virtual void MoveTo(int column, int row) = 0;
  virtual int CursorColumn() const = 0;
  virtual int CursorRow() const = 0;
  virtual void SetBackground(int colour) = 0;  // 0..7
  virtual void SetForeground(int colour) = 0;  // 0..15; 16 or more: low four bits, blinking
  // Writes code page 437 bytes at the cursor in the current colours; the cursor
  // moves right and stops at the last column.
  virtual void Write(std::string_view cp437) = 0;
  // One character beyond code page 437 (a picture's braille dots), written like
  // Write. A console that cannot show it writes the code page 437 character
  // for it, or a blank.
  virtual void WriteUnicode(char32_t character) {
    const int code = UnicodeToCp437(character);
    Write(std::string(1, code > 0 ? static_cast<char>(code) : ' '));
  }
  virtual void Clear() = 0;  // whole screen in the current colours
  // Puts what has been written on the screen now, before work that keeps the
  // program from reading keys for a while; reading a key or waiting does so too.
  virtual void Flush() {}
  virtual Keystroke ReadKey() = 0;
  // True when a key has arrived that ReadKey has yet to deliver (a paste, keys
  // typed ahead while the program was busy).
  virtual bool KeyWaiting() { return false; }
  // Rings the bell. Once it has rung while further keys were waiting, it stays
  // silent until ReadKey next has to wait for the keyboard: a burst rings once.
  virtual void Bell() = 0;
  virtual void Wait(int milliseconds) = 0;
  // The grid in cells: 80 x 25, or the window's size while the console
  // follows a larger window.
  virtual int Columns() const { return kScreenColumns; }
  virtual int Rows() const { return kScreenRows; }
  // For a screen that can use a larger window: the grid follows the window,
  // never smaller than 80 x 25; off, it is 80 x 25 again. What is on the grid
  // stays where it fits. False from a console of one size, which stays so.
  virtual bool FollowWindow(bool /*on*/) { return false; }
};

}  // namespace purlane
