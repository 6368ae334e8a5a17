#pragma once
// The floor of the terminal benchmark: the fewest bytes with which any
// sequence of the terminal's own strings could turn one screen into another
// and leave the cursor where the second has it. The sequence is built of
//   - characters in UTF-8, each written in the pen's look; a run of equal
//     ASCII cells in a row also as the character and `rep` for the rest (no
//     other character: terminals that offer `rep` do not all repeat them);
//   - pen changes in the terminal's strings: `bold`, `blink`, `rev` and
//     `setaf`/`setab` add to the pen, and only `sgr0` takes anything off
//     (terminfo has no string that ends bold or blink alone), after which the
//     colours are set again; strings of the ANSI kind set together are one
//     sequence (JoinAttributes);
//   - cursor moves: `cup`, `home`, or a row move (`cud`/`cuu`, `cud1`/`cuu1`
//     repeated, `vpa`) with a column move (`cuf`/`cub`, `cuf1`/`cub1`
//     repeated, `hpa`, `cr`);
//   - blanks erased in the pen's background where the terminal does that
//     (`bce`): `ech` for a run, `el` to the end of a row, `clear` before all.
// A blank shows only its background (LookAlike), so the floor lets it be
// written in any foreground (the console does not: see terminal_output.h). Unchanged cells may be
// written again where that beats moving over them. Cells are taken in the screen's order, row by
// row: going back and forth saves no bytes of characters or colours, only of moves, which are few.
// A dynamic programme over (cell, pen) finds the cheapest sequence.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/terminal_output.h"
#include "platform/terminfo.h"
#include "platform/utf8.h"

namespace purlane::bench {

// Whether two cells look the same: of a blank only the background shows (and
// reverse), not the foreground, bold or blink it was written in.
inline bool LookAlike(const TerminalCell& a, const TerminalCell& b) {
  if (a.Char != b.Char) return false;
  if (a.Char != U' ') return a.Look == b.Look;
  return a.Look.Background == b.Look.Background && a.Look.Reverse == b.Look.Reverse;
}

// What a terminal shows, in its own colour numbers, with its cursor and pen.
struct Shot {
  int columns = 0;
  int rows = 0;
  std::vector<TerminalCell> cells;  // by rows
  int column = 0;                   // the cursor, from 0
  int row = 0;
  TerminalLook pen;
};

class TerminalFloor {
 public:
  explicit TerminalFloor(const TerminalStrings& strings) : s_(strings) {
    for (int count = 0; count <= kLongest; ++count) {
      const std::string repeat = s_.Repeat(U'x', count);
      repeatRest_.push_back(repeat.empty() ? kNone : repeat.size() - 1);
      erase_.push_back(Present(s_.Erase(count)));
    }
  }

  std::size_t Cost(const Shot& from, const Shot& to) const {
    std::size_t best = Program(from, to);
    if (!s_.BackColourErase || s_.Clear.empty()) return best;
    // Or the screen cleared first, in the background of any of its blanks.
    std::map<short, int> backgrounds;
    for (const TerminalCell& cell : to.cells) {
      if (cell.Char == U' ' && !cell.Look.Reverse) ++backgrounds[cell.Look.Background];
    }
    for (const auto& entry : backgrounds) {
      TerminalCell blank;
      blank.Look.Background = entry.first;
      TerminalLook pen = from.pen;
      const std::size_t change = Change(pen, blank);
      if (change >= kNone) continue;
      Shot cleared = from;
      cleared.cells.assign(from.cells.size(), TerminalCell{U' ', pen});
      cleared.column = 0;
      cleared.row = 0;
      cleared.pen = pen;
      best = std::min(best, change + s_.Clear.size() + Program(cleared, to));
    }
    return best;
  }

 private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max() / 4;
  static constexpr int kLongest = 512;  // the widest row measured

  static std::size_t Present(const std::string& s) { return s.empty() ? kNone : s.size(); }

  // Bytes of the pen change for writing `cell`; `pen` becomes the new pen.
  std::size_t Change(TerminalLook& pen, const TerminalCell& cell) const {
    const TerminalLook& want = cell.Look;
    const bool blank = cell.Char == U' ';
    const auto add = [&](TerminalLook p, std::string out) {
      bool possible = true;
      const auto colour = [&](short to, bool foreground) {
        const std::string s = to < 0 ? "" : foreground ? s_.Foreground(to) : s_.Background(to);
        if (s.empty()) possible = false;
        JoinAttributes(out, s);
      };
      if (want.Reverse && !p.Reverse) JoinAttributes(out, s_.Reverse);
      if (!blank && want.Bold && !p.Bold) JoinAttributes(out, s_.Bold);
      if (!blank && want.Blink && !p.Blink) JoinAttributes(out, s_.Blink);
      if (!blank && want.Foreground != p.Foreground) colour(want.Foreground, true);
      if (want.Background != p.Background) colour(want.Background, false);
      p.Reverse = want.Reverse;
      p.Background = want.Background;
      if (!blank) {
        p.Bold = want.Bold;
        p.Blink = want.Blink;
        p.Foreground = want.Foreground;
      }
      return std::make_pair(possible ? out.size() : kNone, p);
    };
    const bool off = (pen.Reverse && !want.Reverse) ||
                     (!blank && ((pen.Bold && !want.Bold) || (pen.Blink && !want.Blink)));
    auto best = add(pen, "");
    if (off) best.first = kNone;
    if (!s_.Plain.empty()) {
      const auto reset = add(TerminalLook{}, s_.Plain);
      if (reset.first < best.first) best = reset;
    }
    pen = best.second;
    return best.first;
  }

  std::size_t Move(int fromColumn, int fromRow, int column, int row) const {
    if (fromColumn == column && fromRow == row) return 0;
    const std::array<int, 4> key = {fromColumn, fromRow, column, row};
    const auto known = moves_.find(key);
    if (known != moves_.end()) return known->second;
    return moves_[key] = FreshMove(fromColumn, fromRow, column, row);
  }

  std::size_t FreshMove(int fromColumn, int fromRow, int column, int row) const {
    const auto repeated = [](const std::string& one, int count) {
      return one.empty() ? kNone : one.size() * static_cast<std::size_t>(count);
    };
    std::size_t vertical = 0;
    if (row != fromRow) {
      const int count = std::abs(row - fromRow);
      vertical =
          std::min({Present(s_.ToRow(row)), Present(row > fromRow ? s_.Down(count) : s_.Up(count)),
                    repeated(row > fromRow ? s_.Down1 : s_.Up1, count)});
    }
    const auto across = [&](int start) {
      if (start == column) return std::size_t{0};
      const int count = std::abs(column - start);
      return std::min({Present(s_.ToColumn(column)), column == 0 ? Present(s_.Return) : kNone,
                       Present(column > start ? s_.Right(count) : s_.Left(count)),
                       repeated(column > start ? s_.Right1 : s_.Left1, count)});
    };
    return std::min({Present(s_.MoveTo(row, column)),
                     column == 0 && row == 0 ? Present(s_.Home) : kNone,
                     vertical + across(fromColumn), vertical + Present(s_.Return) + across(0)});
  }

  std::size_t Program(const Shot& from, const Shot& to) const {
    const int w = to.columns;
    const int cells = static_cast<int>(to.cells.size());
    const auto at = [&](int p) -> const TerminalCell& {
      return to.cells[static_cast<std::size_t>(p)];
    };
    // The first changed cell at or after each one.
    std::vector<int> next(static_cast<std::size_t>(cells) + 1, cells);
    for (int p = cells - 1; p >= 0; --p) {
      const bool changed = !LookAlike(from.cells[static_cast<std::size_t>(p)], at(p));
      next[static_cast<std::size_t>(p)] = changed ? p : next[static_cast<std::size_t>(p) + 1];
    }
    const auto moveCost = [&](int p, int target) {
      if (target < cells) return Move(p % w, p / w, target % w, target / w);
      const int last = std::min(p, cells - 1);
      return Move(last % w, last / w, to.column, to.row);
    };
    // best[p], by pen: the least bytes that leave every changed cell before p
    // right and the cursor on p.
    using Key = std::array<short, 5>;
    std::vector<std::map<Key, std::pair<TerminalLook, std::size_t>>> best(
        static_cast<std::size_t>(cells) + 1);
    const auto reach = [&](int p, const TerminalLook& pen, std::size_t cost) {
      const Key key = {pen.Foreground, pen.Background, pen.Bold, pen.Blink, pen.Reverse};
      const auto [slot, added] = best[static_cast<std::size_t>(p)].try_emplace(key, pen, cost);
      if (!added && cost < slot->second.second) slot->second.second = cost;
    };
    std::size_t result = kNone;
    const auto moveOn = [&](int p, int target, const TerminalLook& pen, std::size_t cost) {
      if (target >= cells) {
        result = std::min(result, cost + moveCost(p, cells));
      } else {
        reach(target, pen, cost + moveCost(p, target));
      }
    };
    const int first = next[0];
    if (first >= cells) return Move(from.column, from.row, to.column, to.row);
    reach(first, from.pen, Move(from.column, from.row, first % w, first / w));
    for (int p = 0; p < cells; ++p) {
      for (const auto& entry : best[static_cast<std::size_t>(p)]) {
        const TerminalLook pen = entry.second.first;
        const std::size_t cost = entry.second.second;
        const int n = next[static_cast<std::size_t>(p)];
        if (n > p) moveOn(p, n, pen, cost);
        const TerminalCell& cell = at(p);
        TerminalLook written = pen;
        const std::size_t change = Change(written, cell);
        if (change >= kNone) continue;
        std::string character;
        AppendUtf8(character, cell.Char);
        const int rowEnd = (p / w + 1) * w;
        const bool erasable = cell.Char == U' ' && !cell.Look.Reverse &&
                              (s_.BackColourErase || cell.Look.Background < 0);
        int run = p;
        while (run + 1 < rowEnd && LookAlike(at(run + 1), cell)) ++run;
        for (int k = p; k <= run; ++k) {
          const std::size_t count = static_cast<std::size_t>(k - p + 1);
          std::size_t bytes = character.size() * count;
          if (count > 1 && cell.Char >= U' ' && cell.Char <= U'~')
            bytes = std::min(bytes, character.size() + repeatRest_[count]);
          if (k + 1 < cells) {
            reach(k + 1, written, cost + change + bytes);
          } else {
            result = std::min(result, cost + change + bytes + moveCost(cells, cells));
          }
          if (!erasable) continue;
          // Erasing leaves the cursor where it was.
          const int after = next[static_cast<std::size_t>(k) + 1];
          if (erase_[count] < kNone) moveOn(p, after, written, cost + change + erase_[count]);
          if (k == rowEnd - 1 && !s_.ClearLineEnd.empty())
            moveOn(p, after, written, cost + change + s_.ClearLineEnd.size());
        }
      }
    }
    return result;
  }

  const TerminalStrings& s_;
  std::vector<std::size_t> repeatRest_, erase_;  // by count
  mutable std::map<std::array<int, 4>, std::size_t> moves_;
};

}  // namespace purlane::bench
