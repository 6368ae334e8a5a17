#include "platform/terminal_output.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "platform/utf8.h"

namespace purlane {
namespace {

std::string Utf8Of(char32_t character) {
  std::string out;
  AppendUtf8(out, character);
  return out;
}

std::string Times(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The shortest of the strings offered; a string that is needed but missing
// (empty) is not offered.
class Shortest {
 public:
  void Offer(std::string candidate) {
    if (!best_ || candidate.size() < best_->size()) best_ = std::move(candidate);
  }
  void OfferPresent(std::string candidate) {
    if (!candidate.empty()) Offer(std::move(candidate));
  }
  const std::optional<std::string>& Best() const { return best_; }

 private:
  std::optional<std::string> best_;
};

// The shortest move along a row or a column by `count` cells (negative:
// back): to the place itself, by a count, step by step, or `other`.
std::optional<std::string> Along(int count, std::string absolute, std::string counted,
                                 const std::string& step, std::string other) {
  if (count == 0) return "";
  Shortest best;
  best.OfferPresent(std::move(absolute));
  best.OfferPresent(std::move(counted));
  best.OfferPresent(Times(step, std::abs(count)));
  best.OfferPresent(std::move(other));
  return best.Best();
}

// The parameters of a select-graphic-rendition sequence (ESC [ ... m) that
// `bytes` ends with, and where they start; nothing for any other ending.
std::optional<std::size_t> RenditionParameters(std::string_view bytes) {
  if (bytes.empty() || bytes.back() != 'm') return std::nullopt;
  std::size_t at = bytes.size() - 1;
  while (at > 0 && ((bytes[at - 1] >= '0' && bytes[at - 1] <= '9') || bytes[at - 1] == ';')) --at;
  if (at < 2 || bytes[at - 1] != '[' || bytes[at - 2] != '\033') return std::nullopt;
  return at;
}

}  // namespace

void JoinAttributes(std::string& out, std::string_view next) {
  const std::optional<std::size_t> mine = RenditionParameters(out);
  const std::optional<std::size_t> theirs = RenditionParameters(next);
  if (!mine || !theirs || *theirs != 2) {
    out += next;
    return;
  }
  out.pop_back();
  // An empty list is a reset, which must stay one beside other numbers.
  if (*mine == out.size()) out += '0';
  out += ';';
  out += next.substr(2);
}

TerminalOutput::TerminalOutput(TerminalStrings strings) : strings_(std::move(strings)) {}

void TerminalOutput::Reset(int columns, int rows) {
  columns_ = std::max(1, columns);
  rows_ = std::max(1, rows);
  const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  shown_.assign(cells, TerminalCell{});
  known_.assign(cells, 0);
  covered_.assign(cells, 0);
  cleared_ = false;
  ForgetPenAndCursor();
}

void TerminalOutput::ForgetPenAndCursor() {
  pen_.known = false;
  cursor_.known = false;
  cursor_.wrapPending = false;
}

void TerminalOutput::Cover(int column, int row, int columns, int rows) {
  for (int r = std::max(0, row); r < std::min(rows_, row + rows); ++r) {
    for (int c = std::max(0, column); c < std::min(columns_, column + columns); ++c) {
      covered_[Index(c, r)] = 1;
      known_[Index(c, r)] = 0;
    }
  }
}

void TerminalOutput::Uncover(int column, int row) {
  if (column >= 0 && row >= 0 && column < columns_ && row < rows_) covered_[Index(column, row)] = 0;
}

void TerminalOutput::UncoverAll() { std::fill(covered_.begin(), covered_.end(), 0); }

std::string TerminalOutput::Plain() {
  if (strings_.Plain.empty()) return "";
  pen_ = Pen{TerminalLook{}, true};
  return strings_.Plain;
}

bool TerminalOutput::Changed(const std::vector<TerminalCell>& wanted, int column, int row) const {
  const std::size_t i = Index(column, row);
  if (covered_[i]) return false;
  return !known_[i] || !Same(shown_[i], wanted[i], Loose(wanted[i], column, row));
}

// A blank shows only its background, unless the cursor rests on it: terminals
// that draw the cursor in the colours of its cell show its foreground there.
bool TerminalOutput::Loose(const TerminalCell& cell, int column, int row) const {
  return cell.Char == U' ' && !cell.Look.Reverse && !(column == restColumn_ && row == restRow_);
}

bool TerminalOutput::Same(const TerminalCell& a, const TerminalCell& b, bool loose) {
  if (!loose) return a == b;
  return a.Char == b.Char && a.Look.Background == b.Look.Background &&
         a.Look.Reverse == b.Look.Reverse;
}

// The attributes and colours for writing `to`, from the pen `from`: turned on
// one by one where nothing has to go off, else from the plain look; whichever
// is shorter.
std::string TerminalOutput::LookChange(const Pen& from, const TerminalCell& to, Pen& after) const {
  const TerminalLook& want = to.Look;
  const auto add = [&](Pen pen, std::string out) {
    if (want.Reverse && !pen.look.Reverse) JoinAttributes(out, strings_.Reverse);
    if (want.Bold && !pen.look.Bold) JoinAttributes(out, strings_.Bold);
    if (want.Blink && !pen.look.Blink) JoinAttributes(out, strings_.Blink);
    if (want.Foreground != pen.look.Foreground)
      JoinAttributes(out, strings_.Foreground(want.Foreground));
    if (want.Background != pen.look.Background)
      JoinAttributes(out, strings_.Background(want.Background));
    return std::make_pair(Pen{want, true}, out);
  };
  std::optional<std::pair<Pen, std::string>> best;
  const TerminalLook& now = from.look;
  // Only the plain look takes anything off.
  const bool goesOff = (now.Reverse && !want.Reverse) || (now.Bold && !want.Bold) ||
                       (now.Blink && !want.Blink) || (want.Background < 0 && now.Background >= 0) ||
                       (want.Foreground < 0 && now.Foreground >= 0);
  if (from.known && !goesOff) best = add(from, "");
  if (!strings_.Plain.empty() || !best) {
    auto reset = add(Pen{TerminalLook{}, true}, strings_.Plain);
    if (!best || reset.second.size() < best->second.size()) best = std::move(reset);
  }
  after = best->first;
  return best->second;
}

// The cheapest way the terminal's strings offer from the cursor to a cell:
// the absolute move, or a row and a column move, relative or absolute.
std::string TerminalOutput::Move(const Cursor& from, int column, int row) const {
  Shortest best;
  best.OfferPresent(strings_.MoveTo(row, column));
  if (column == 0 && row == 0) best.OfferPresent(strings_.Home);
  if (from.known) {
    const auto across = [&](int start) {
      const int count = column - start;
      return Along(count, strings_.ToColumn(column),
                   count > 0 ? strings_.Right(count) : strings_.Left(-count),
                   count > 0 ? strings_.Right1 : strings_.Left1,
                   column == 0 ? strings_.Return : "");
    };
    const int rows = row - from.row;
    const std::optional<std::string> vertical =
        Along(rows, strings_.ToRow(row), rows > 0 ? strings_.Down(rows) : strings_.Up(-rows),
              rows > 0 ? strings_.Down1 : strings_.Up1, "");
    // Waiting in the last column, the cursor is moved only from the start of
    // its row: terminals differ on relative moves from there.
    if (!from.wrapPending) {
      const std::optional<std::string> horizontal = across(from.column);
      if (vertical && horizontal) best.Offer(*vertical + *horizontal);
    }
    if (!strings_.Return.empty()) {
      const std::optional<std::string> fromStart = across(0);
      if (vertical && fromStart) best.Offer(strings_.Return + *vertical + *fromStart);
    }
  }
  return best.Best().value_or("");
}

bool TerminalOutput::CursorAt(int column, int row) const {
  if (!cursor_.known) return false;
  if (cursor_.wrapPending) return column == 0 && row == cursor_.row + 1 && row < rows_;
  return column == cursor_.column && row == cursor_.row;
}

// The last changed cell of the row that is written in one go from `first`:
// a stretch of unchanged cells between is written again where that is
// cheaper than moving over it.
int TerminalOutput::SpanEnd(const std::vector<TerminalCell>& wanted, int row, int first) const {
  int last = first;
  for (;;) {
    int next = last + 1;
    while (next < columns_ && !Changed(wanted, next, row)) ++next;
    if (next >= columns_) return last;
    Pen pen{wanted[Index(last, row)].Look, true};
    Pen ignored;
    const Cursor after{last + 1, row, true, false};
    const std::size_t jump =
        Move(after, next, row).size() + LookChange(pen, wanted[Index(next, row)], ignored).size();
    std::size_t bridge = 0;
    bool bridged = true;
    for (int c = last + 1; c <= next && bridged; ++c) {
      const TerminalCell& cell = wanted[Index(c, row)];
      bridge += LookChange(pen, cell, pen).size();
      if (c < next) bridge += Utf8Of(cell.Char).size();
      bridged = !covered_[Index(c, row)] && bridge <= jump;
    }
    if (!bridged) return last;
    last = next;
  }
}

void TerminalOutput::MoveCursor(int column, int row, std::string& out) {
  out += Move(cursor_, column, row);
  cursor_ = Cursor{column, row, true, false};
}

void TerminalOutput::Shown(int column, int row, const TerminalCell& cell) {
  shown_[Index(column, row)] = cell;
  known_[Index(column, row)] = 1;
}

// Clears the screen in the colours most blanks have, where erasing gives
// them, before a screen that is drawn whole.
void TerminalOutput::ClearAll(const std::vector<TerminalCell>& wanted, std::string& out) {
  cleared_ = true;
  std::map<std::pair<short, short>, int> blanks;
  for (const TerminalCell& cell : wanted) {
    if (Erasable(cell, false)) ++blanks[{cell.Look.Foreground, cell.Look.Background}];
  }
  if (strings_.Clear.empty() || blanks.empty()) return;
  const auto most =
      std::max_element(blanks.begin(), blanks.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  const TerminalCell blank{U' ', TerminalLook{most->first.first, most->first.second}};
  Pen after;
  out += LookChange(pen_, blank, after);
  pen_ = after;
  out += strings_.Clear;
  std::fill(shown_.begin(), shown_.end(), strings_.BackColourErase ? blank : TerminalCell{});
  std::fill(known_.begin(), known_.end(), 1);
  cursor_ = Cursor{0, 0, true, false};
}

// Whether erasing with the pen in the look of `cell` gives that cell: with
// the terminal's own look, or with its colours where it erases in them. A
// loose blank needs only its background.
bool TerminalOutput::Erasable(const TerminalCell& cell, bool loose) const {
  if (cell.Char != U' ') return false;
  if (cell.Look == TerminalLook{}) return true;
  if (loose && cell.Look.Background < 0 && !cell.Look.Reverse) return true;
  return strings_.BackColourErase && !cell.Look.Reverse && !cell.Look.Bold && !cell.Look.Blink;
}

void TerminalOutput::WriteSpan(const std::vector<TerminalCell>& wanted, int row, int first,
                               int last, std::string& out) {
  const bool lastCellScrolls = row == rows_ - 1 && strings_.AutoMargins && !strings_.NewlineGlitch;
  int c = first;
  while (c <= last) {
    const TerminalCell& cell = wanted[Index(c, row)];
    const bool loose = Loose(cell, c, row);
    int end = c;
    // A loose run takes loose blanks only, so none of it is under the cursor.
    while (end < last) {
      const TerminalCell& next = wanted[Index(end + 1, row)];
      if (loose ? !(Loose(next, end + 1, row) && Same(next, cell, true)) : next != cell) break;
      ++end;
    }
    if (!CursorAt(c, row)) MoveCursor(c, row, out);
    const int count = end - c + 1;
    const std::string character = Utf8Of(cell.Char);

    // A blank shows only its background: it may keep the pen's foreground.
    std::vector<TerminalLook> looks = {cell.Look};
    if (loose && pen_.known && !pen_.look.Reverse) {
      TerminalLook kept = pen_.look;
      kept.Background = cell.Look.Background;
      if (kept != cell.Look) looks.push_back(kept);
    }
    enum class Way { Characters, EraseToEnd, Erase };
    struct Choice {
      std::string change;
      Pen after;
      Way way = Way::Characters;
      std::size_t cost = 0;
      std::string erase, afterErase;
    };
    std::optional<Choice> best;
    // Erasing starts where the cursor stands, which is not yet this cell while
    // it waits in the last column of the row above.
    const bool placed = !cursor_.wrapPending;
    for (const TerminalLook& look : looks) {
      Choice choice;
      const TerminalCell written{cell.Char, look};
      choice.change = LookChange(pen_, written, choice.after);
      std::size_t cost = character.size() * static_cast<std::size_t>(count);
      const bool erasable = placed && Erasable(TerminalCell{cell.Char, choice.after.look}, loose);
      bool toRowEnd = erasable && !strings_.ClearLineEnd.empty();
      for (int k = end + 1; k < columns_ && toRowEnd; ++k) {
        const TerminalCell& beyond = wanted[Index(k, row)];
        toRowEnd =
            Same(beyond, written, loose && Loose(beyond, k, row)) && !covered_[Index(k, row)];
      }
      if (toRowEnd && strings_.ClearLineEnd.size() < cost) {
        choice.way = Way::EraseToEnd;
        cost = strings_.ClearLineEnd.size();
      }
      if (erasable) {
        choice.erase = strings_.Erase(count);
        if (!choice.erase.empty() && end < last) {
          Cursor here = cursor_;
          here.column = c;
          here.row = row;
          choice.afterErase = Move(here, end + 1, row);
        }
        if (!choice.erase.empty() && choice.erase.size() + choice.afterErase.size() < cost) {
          choice.way = Way::Erase;
          cost = choice.erase.size() + choice.afterErase.size();
        }
      }
      choice.cost = choice.change.size() + cost;
      if (!best || choice.cost < best->cost) best = std::move(choice);
    }
    out += best->change;
    pen_ = best->after;
    const TerminalCell written{cell.Char, pen_.look};

    switch (best->way) {
      case Way::Characters:
        for (int k = c; k <= end; ++k) {
          if (k == columns_ - 1 && lastCellScrolls) {
            // Writing the last cell would scroll the screen: only with the
            // margins off, or not at all.
            if (!strings_.MarginsOff.empty()) {
              out += strings_.MarginsOff + character + strings_.MarginsOn;
            }
            cursor_.known = false;
          } else {
            out += character;
          }
          Shown(k, row, written);
        }
        cursor_.row = row;
        cursor_.wrapPending = false;
        if (end + 1 < columns_) {
          cursor_.column = end + 1;
        } else if (!strings_.AutoMargins) {
          cursor_.column = end;
        } else if (strings_.NewlineGlitch) {
          cursor_.column = end;
          cursor_.wrapPending = true;
        } else {
          cursor_.column = 0;
          cursor_.row = row + 1;
        }
        break;
      case Way::EraseToEnd:
        out += strings_.ClearLineEnd;
        for (int k = c; k < columns_; ++k) Shown(k, row, written);
        end = last;
        break;
      case Way::Erase:
        out += best->erase;
        for (int k = c; k <= end; ++k) Shown(k, row, written);
        if (end < last) {
          out += best->afterErase;
          cursor_.column = end + 1;
        }
        break;
    }
    c = end + 1;
  }
}

void TerminalOutput::WriteRow(const std::vector<TerminalCell>& wanted, int row, int first,
                              std::string& out) {
  int c = first;
  while (c < columns_) {
    if (!Changed(wanted, c, row)) {
      ++c;
      continue;
    }
    const int last = SpanEnd(wanted, row, c);
    WriteSpan(wanted, row, c, last, out);
    c = last + 1;
  }
}

// The rest of the row from `first` erased at once in the look most of its
// blanks have, so that only what is not blank is written after; false where
// that cannot be done.
bool TerminalOutput::EraseRow(const std::vector<TerminalCell>& wanted, int row, int first,
                              std::string& out) {
  if (strings_.ClearLineEnd.empty()) return false;
  std::map<std::pair<short, short>, int> blanks;
  for (int c = first; c < columns_; ++c) {
    if (covered_[Index(c, row)]) return false;
    const TerminalCell& cell = wanted[Index(c, row)];
    if (Erasable(cell, false)) ++blanks[{cell.Look.Foreground, cell.Look.Background}];
  }
  if (blanks.empty()) return false;
  const auto most =
      std::max_element(blanks.begin(), blanks.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  const TerminalCell blank{U' ', TerminalLook{most->first.first, most->first.second}};
  if (!CursorAt(first, row)) MoveCursor(first, row, out);
  if (cursor_.wrapPending) return false;
  Pen after;
  out += LookChange(pen_, blank, after);
  pen_ = after;
  out += strings_.ClearLineEnd;
  for (int c = first; c < columns_; ++c) Shown(c, row, blank);
  return true;
}

void TerminalOutput::Update(const std::vector<TerminalCell>& wanted, int column, int row,
                            std::string& out) {
  if (wanted.size() != shown_.size()) return;
  column = std::clamp(column, 0, columns_ - 1);
  row = std::clamp(row, 0, rows_ - 1);
  restColumn_ = column;
  restRow_ = row;
  if (!cleared_) ClearAll(wanted, out);
  for (int r = 0; r < rows_; ++r) {
    int first = 0;
    while (first < columns_ && !Changed(wanted, first, r)) ++first;
    if (first == columns_) continue;
    // Written as it is, or erased to its end first: whichever is shorter.
    TerminalOutput erased = *this;
    std::string erasedOut;
    const bool erasable = erased.EraseRow(wanted, r, first, erasedOut);
    std::string written;
    WriteRow(wanted, r, first, written);
    if (erasable) {
      erased.WriteRow(wanted, r, first, erasedOut);
      if (erasedOut.size() < written.size()) {
        *this = std::move(erased);
        written = std::move(erasedOut);
      }
    }
    out += written;
  }
  if (!cursor_.known || cursor_.wrapPending || cursor_.column != column || cursor_.row != row)
    MoveCursor(column, row, out);
}

}  // namespace purlane
