#pragma once
// The console's output stage: what the terminal is to show, a grid of cells
// of its own size, made into the fewest bytes it can find to get there from
// what the terminal shows now. It remembers the terminal's cells, colours and
// cursor between updates, so an update sends only what changed and leaves the
// colours set for the next one. Every sequence is one of the terminal's own
// strings (TerminalStrings).
//
// A blank shows only its background, so it is written in whatever foreground
// the pen has, except where the cursor comes to rest: terminals that draw the
// cursor in the colours of its cell show it there, on the blanks of the
// fields. Attributes and colours set together go in one sequence where the
// terminal's strings are of the ANSI kind (ESC [ 30;47 m, not ESC [ 30 m ESC
// [ 47 m).
//
// A character is never repeated with `rep` (REP), although it would save
// bytes: tmux repeats only ASCII characters, GNU screen, JetBrains' terminals
// and mosh before 1.4 none at all, all while their TERM offers it. The rules,
// frames, blocks and braille that would gain from it are the ones they get
// wrong, and the ASCII runs on these screens are nearly all blanks, which are
// erased (`ech`, `el`) instead.

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminfo.h"

namespace purlane {

// A cell's look on the terminal. Colours are the terminal's numbers (0 to 15),
// -1 for its default colour.
struct TerminalLook {
  short Foreground = -1;
  short Background = -1;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
  friend bool operator==(const TerminalLook&, const TerminalLook&) = default;
};

struct TerminalCell {
  char32_t Char = U' ';
  TerminalLook Look;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// Appends the terminal string `next` to `out`, in one sequence with the
// attributes `out` ends with where both are ESC [ ... m.
void JoinAttributes(std::string& out, std::string_view next);

class TerminalOutput {
 public:
  explicit TerminalOutput(TerminalStrings strings);

  const TerminalStrings& Strings() const { return strings_; }

  // What the terminal shows is not known any more (a new size, back from a
  // suspension): the next update clears it and draws everything.
  void Reset(int columns, int rows);
  // Something else was sent to the terminal: its colours and cursor are not
  // known any more.
  void ForgetPenAndCursor();
  // A picture now stands over these cells (from 0): they are left as they are
  // until Uncover, and then drawn again.
  void Cover(int column, int row, int columns, int rows);
  void Uncover(int column, int row);
  void UncoverAll();

  // Appends to `out` what makes the terminal show `wanted` (columns x rows of
  // Reset, by rows) with the cursor at `column`, `row` (from 0).
  void Update(const std::vector<TerminalCell>& wanted, int column, int row, std::string& out);

  // The bytes that put the terminal's attributes and colours back to its own.
  std::string Plain();

 private:
  struct Pen {
    TerminalLook look;
    bool known = false;
  };
  struct Cursor {
    int column = 0;
    int row = 0;
    bool known = false;
    bool wrapPending = false;  // written in the last column: only some moves are safe
  };
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }
  bool Changed(const std::vector<TerminalCell>& wanted, int column, int row) const;
  std::string LookChange(const Pen& from, const TerminalCell& to, Pen& after) const;
  std::string Move(const Cursor& from, int column, int row) const;
  bool CursorAt(int column, int row) const;
  bool Erasable(const TerminalCell& cell, bool loose) const;
  bool Loose(const TerminalCell& cell, int column, int row) const;
  static bool Same(const TerminalCell& a, const TerminalCell& b, bool loose);
  int SpanEnd(const std::vector<TerminalCell>& wanted, int row, int first) const;
  void ClearAll(const std::vector<TerminalCell>& wanted, std::string& out);
  void WriteSpan(const std::vector<TerminalCell>& wanted, int row, int first, int last,
                 std::string& out);
  void WriteRow(const std::vector<TerminalCell>& wanted, int row, int first, std::string& out);
  bool EraseRow(const std::vector<TerminalCell>& wanted, int row, int first, std::string& out);
  void Shown(int column, int row, const TerminalCell& cell);
  void MoveCursor(int column, int row, std::string& out);

  TerminalStrings strings_;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<TerminalCell> shown_;
  std::vector<char> known_;    // the terminal shows shown_ in this cell
  std::vector<char> covered_;  // a picture stands over this cell
  bool cleared_ = false;       // known_ holds something: no clear needed
  Pen pen_;
  Cursor cursor_;
  int restColumn_ = -1, restRow_ = -1;  // where the update leaves the cursor
};

}  // namespace purlane
