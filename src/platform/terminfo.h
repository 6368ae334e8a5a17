#pragma once
// Questions to the terminfo database, kept apart from the console because
// <term.h> defines macros such as `lines` and `columns`.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_map.h"
#include "platform/outcome.h"

namespace purlane {

// Whether the screen can be drawn on terminal type `name`, and if not why not.
// Unlike a failed newterm, asking leaves nothing allocated behind.
Outcome TerminalTypeUsable(const char* name, int fd);

// Whether a file can still be opened to read a terminal's description: with
// no descriptor left (ulimit -n) the type would seem unknown.
Outcome DescriptionReadable();

// Why terminal type `name` could not be set up when its entry was not found:
// that it is not known, or that no file could be opened to read it.
std::string UnknownTerminal(const char* name);

// What the entry of terminal type `name` says its keys send, for the keys the
// program has a PC code for; nothing for an unknown type.
std::vector<KeySequence> TerminalKeySequences(const char* name, int fd);

// The strings of one terminal type as its terminfo entry gives them, padding
// taken out: each empty where the terminal has no such capability.
class TerminalStrings {
 public:
  // Nothing for a type the system does not know.
  static std::optional<TerminalStrings> Load(const char* name, int fd);

  std::string Clear;         // clear: the whole screen, the cursor home
  std::string ClearLineEnd;  // el
  std::string Plain;         // sgr0: no attributes, the default colours
  std::string Bold, Blink, Reverse;
  std::string Return, Down1, Up1, Right1, Left1, Home;  // cr, cud1, cuu1, cuf1, cub1, home
  std::string Bell;                                     // bel, or flash without one
  std::string EnterScreen, LeaveScreen;                 // smcup, rmcup
  std::string KeypadOn, KeypadOff;                      // smkx, rmkx
  std::string CursorNormal;                             // cnorm
  std::string MarginsOff, MarginsOn;                    // rmam, smam
  bool AutoMargins = false;                             // am
  bool NewlineGlitch = false;                           // xenl: the cursor waits in the last column
  bool BackColourErase = false;                         // bce
  int Colours = 0;                                      // colors, 0 without setaf and setab
  int Columns = 80, Lines = 24;  // the entry's own size, for when the terminal does not say

  // The parameterised ones, "" where missing. Rows and columns count from 0.
  std::string Foreground(int colour) const;  // setaf
  std::string Background(int colour) const;  // setab
  std::string MoveTo(int row, int column) const;
  std::string ToColumn(int column) const;  // hpa
  std::string ToRow(int row) const;        // vpa
  std::string Right(int count) const;      // cuf
  std::string Left(int count) const;       // cub
  std::string Down(int count) const;       // cud
  std::string Up(int count) const;         // cuu
  std::string Erase(int count) const;      // ech
  // `character` followed by its count - 1 repeats (rep), for a printable
  // ASCII character only: several terminals that offer `rep` repeat nothing
  // else (the output stage uses it for none, see terminal_output.h).
  std::string Repeat(char32_t character, int count) const;

 private:
  struct Entry;
  std::string Format(const char* name, int first, int second = 0) const;
  std::shared_ptr<Entry> entry_;
};

}  // namespace purlane
