/*
 * Takes a knitter through a garment's plan row by row, on a full screen or as lines of text.
 * OpenKnitAlong builds the session: the plan, the state file's path and the place to start from.
 * RunKnitScreen or RunKnitPlain wraps it in a KnitAlong and loops, turning each key into a
 * KnitKey. Apart from Help, keys go to KnitAlong::Take, which changes the session in place, saves
 * it and tells the loop whether to ring, beep or leave. A session marked Changed must be settled
 * before that, because both loops save before reading their first key.
 */
#include "app/knit_along.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "app/knit_state.h"
#include "app/page_context.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "writer/document_text.h"

namespace purlane {
namespace {

// ---------------------------------------------------------------- the keys

enum class KnitKey : std::uint8_t {
  Row,
  Enter,
  Back,
  Digit,
  NextAction,
  PreviousAction,
  NextPiece,
  Help,
  Bell,
  Leave,
  Other
};

KnitKey KeyOf(const Keystroke& key) {
  // Extended and plain keys share the Char field, so the flag is tested first; otherwise an
  // extended code could be taken for a letter or a digit.
  if (key.Extended) {
    switch (key.Char) {
      case Key::PgDn: return KnitKey::NextAction;
      case Key::PgUp: return KnitKey::PreviousAction;
      case Key::F1: return KnitKey::Help;
      case Key::F10: return KnitKey::Leave;
      default: return KnitKey::Other;
    }
  }
  if (key.Char >= '0' && key.Char <= '9') return KnitKey::Digit;
  switch (key.Char) {
    case ' ': return KnitKey::Row;
    case Key::Enter: return KnitKey::Enter;
    case Key::Backspace:
    // Many terminals send DEL (127) for the Backspace key.
    case 127: return KnitKey::Back;
    case Key::Tab: return KnitKey::NextPiece;
    case 'b':
    case 'B': return KnitKey::Bell;
    case Key::Esc: return KnitKey::Leave;
    default: return KnitKey::Other;
  }
}

// What the keys do, whichever way the knit-along is shown.
class KnitAlong {
 public:
  // Keeps references only: the caller's session is the one that changes, and it must outlive this
  // object.
  KnitAlong(Files& files, KnitAlongSession& session) : files_(files), s_(session) {}

  const KnitPiece& Piece() const { return s_.Garment.Pieces[Index()]; }
  KnitPlace& Place() { return s_.Progress.Places[Index()]; }
  const KnitPlace& Place() const { return s_.Progress.Places[Index()]; }
  // Piece, Place and Part all go through the current piece's index without a range check, so
  // Progress.Piece and the place's Part must stay valid.
  const KnitPart& Part() const { return Piece().Parts[static_cast<std::size_t>(Place().Part)]; }
  const std::string& Typed() const { return typed_; }
  const std::string& Message() const { return message_; }
  const std::string& SaveTrouble() const { return saveTrouble_; }
  bool Bell() const { return s_.Progress.Bell; }
  int PieceNumber() const { return s_.Progress.Piece + 1; }
  int Pieces() const { return static_cast<int>(s_.Garment.Pieces.size()); }
  int RowsOnPiece() const { return RowsKnitted(Piece(), Place()); }
  int RowsInAll() const { return RowsKnitted(s_.Garment, s_.Progress); }
  // On a row whose steps are still to do.
  bool Asking() const { return Acts(Part(), Place().Row) && !Place().Confirmed; }

  // One key; false to leave. `rings` is set when the bell should ring.
  bool Take(KnitKey key, unsigned char character, bool& rings, bool& beeps) {
    rings = beeps = false;
    // A message lasts for one key: whatever the last key said is gone before this one is handled.
    message_.clear();
    // A copy, not a reference, so that it can be compared with the place after the key has acted.
    const KnitPlace before = Place();
    const int piece = s_.Progress.Piece;
    switch (key) {
      case KnitKey::Digit:
        // Four digits at most, so the number stays at or below 9999 and std::stoi in Jump cannot
        // overflow. A fifth digit only beeps.
        if (typed_.size() < 4) {
          typed_ += static_cast<char>(character);
        } else {
          beeps = true;
        }
        break;
      case KnitKey::Enter:
        // With digits typed Enter jumps to that row; with none it falls through and counts a row
        // as Space does.
        if (!typed_.empty()) {
          Jump();
          break;
        }
        [[fallthrough]];
      case KnitKey::Row:
        typed_.clear();
        Say(StepOn(Piece(), Place()));
        break;
      case KnitKey::Back:
        // While a number is being typed Backspace edits it; the knitting steps back only when no
        // digits are left.
        if (!typed_.empty()) {
          typed_.pop_back();
          break;
        }
        Say(StepBack(Piece(), Place()));
        break;
      case KnitKey::NextAction:
        typed_.clear();
        Say(purlane::NextAction(Piece(), Place()));
        break;
      case KnitKey::PreviousAction:
        typed_.clear();
        Say(purlane::PreviousAction(Piece(), Place()));
        break;
      case KnitKey::NextPiece:
        typed_.clear();
        NextPiece();
        break;
      case KnitKey::Bell:
        s_.Progress.Bell = !s_.Progress.Bell;
        message_ = s_.Progress.Bell ? "The bell is on." : "The bell is off.";
        break;
      case KnitKey::Leave:
        // The first Esc drops a half-typed number and stays; the next one leaves.
        if (!typed_.empty()) {
          typed_.clear();
          break;
        }
        // Leaving returns before the save at the end of the method, so it needs its own.
        Save();
        return false;
      // Both loops answer Help before they call Take, so in here it is treated like an unknown
      // key.
      case KnitKey::Help:
      case KnitKey::Other: beeps = true; break;
    }
    // Say and Jump report a refusal through refused_. It is cleared once read, or the next key
    // would beep too.
    beeps = beeps || refused_;
    refused_ = false;
    // The piece is compared as well, since two pieces can stand at equal places, for example both
    // at their start.
    const bool moved = piece != s_.Progress.Piece || !(before == Place());
    // Confirming a row's steps changes the place but ends Asking, so the bell rings on reaching
    // such a row and not on finishing its steps.
    rings = moved && Asking() && s_.Progress.Bell;
    Save();
    return true;
  }

  void Save() {
    // Each save replaces the trouble text, so it clears as soon as one succeeds. A failure adds
    // the current place, which the knitter can then write down.
    const Outcome saved = SaveKnitState(files_, s_.Path, s_.Garment, s_.Progress);
    saveTrouble_ = saved ? std::string() : saved.Message() + " Note your place: " + Where();
  }

  std::string Where() const { return Piece().Name + ", " + KnitRowCount(Place().Row) + "."; }

 private:
  std::size_t Index() const { return static_cast<std::size_t>(s_.Progress.Piece); }

  void Jump() {
    // Needs at least one digit in typed_, which Take checks; std::stoi throws on an empty string.
    const int row = std::stoi(typed_);
    // Cleared before the jump is tried, so a refused number does not stay in the entry line.
    typed_.clear();
    std::vector<int> passed;
    if (JumpTo(Piece(), Place(), row, passed) == KnitMove::NotInPart) {
      refused_ = true;
      message_ = KnitRowCount(row) + " is not in this part: it runs from " +
                 KnitRowCount(Part().FirstRow) + " to " + KnitRowCount(Part().LastRow) + ".";
      return;
    }
    message_ = "At " + KnitRowCount(row) + ".";
    // JumpTo fills `passed` with the rows to ask about; when it is empty the message is just the
    // row reached.
    if (!passed.empty()) {
      message_ += " Check that these rows were done: ";
      for (std::size_t i = 0; i < passed.size(); ++i)
        message_ += (i == 0 ? "" : ", ") + KnitRowCount(passed[i]);
      message_ += ".";
    }
  }

  void NextPiece() {
    // Wraps round: with three pieces, index 2 goes to (2 + 1) % 3 = 0. The piece left behind keeps
    // its entry in Places.
    s_.Progress.Piece = (s_.Progress.Piece + 1) % Pieces();
    message_ = "Now the " + Piece().Name + ".";
  }

  void Say(KnitMove move) {
    switch (move) {
      case KnitMove::PieceDone:
        message_ = "The " + Piece().Name + " is done.";
        NextPiece();
        // NextPiece has already moved on and put "Now the ..." in message_, so the finished piece
        // is looked up one back. With three pieces and the index now 0, (0 + 3 - 1) % 3 = 2.
        // Adding Pieces() keeps the sum from going negative.
        message_ =
            "The " +
            s_.Garment
                .Pieces[static_cast<std::size_t>((s_.Progress.Piece + Pieces() - 1) % Pieces())]
                .Name +
            " is done. " + message_;
        return;
      case KnitMove::AtStart:
        refused_ = true;
        message_ = "This is the start of the " + Piece().Name + ".";
        return;
      case KnitMove::ConfirmFirst:
        refused_ = true;
        message_ = "First do this row's steps: Space when they are done.";
        return;
      case KnitMove::NoFurther:
        refused_ = true;
        message_ = "Nothing more happens on the " + Piece().Name + ".";
        return;
      case KnitMove::NextPart: message_ = "Now: " + Part().Name + "."; return;
      // An ordinary step needs no words; the redrawn or printed row shows it.
      default: return;
    }
  }

  Files& files_;
  KnitAlongSession& s_;
  std::string typed_;
  std::string message_;
  std::string saveTrouble_;
  // Set by Say and Jump, read and cleared at the end of Take.
  bool refused_ = false;
};

// ---------------------------------------------------------------- the screen

// Digits seven rows tall, each mark two cells wide.
constexpr int kDigitRows = 7;
// Indexed by digit, then by line from the top. DrawDigits treats '#' as a filled mark and anything
// else as blank, so every digit needs seven lines of equal width.
constexpr std::array<std::array<const char*, kDigitRows>, 10> kDigits = {{
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},
    {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},
    {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},
    {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
    {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},
    {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},
    {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},
}};
constexpr int kDigitTop = 3;
constexpr int kDigitCells = 36;  // three digits of five marks and a gap, two cells a mark
constexpr int kPanelColumn = 42;
constexpr int kBedRow = 12;
constexpr int kDoRow = 16;
constexpr int kDoLines = 4;
constexpr int kNextRow = 21;
constexpr int kMessageRow = 23;
constexpr int kKeysRow = 25;
// How often the window's size is looked at while the screen waits for a key.
constexpr int kSizeTurn = 50;

// Where things go on a grid of `columns` x `rows`: at 80 x 25 the places
// above; a larger window gets larger digits (each mark `Scale` times as
// tall and wide) while they leave the panel its room, a wider bed, and the
// rest of the rows for this row's words.
struct Layout {
  int Columns = kScreenColumns;
  int Rows = kScreenRows;
  int Scale = 1;
  int Down = 0;   // rows the digits' growth moves the bed and the words down
  int Extra = 0;  // rows below 25 the last lines move down
  // Each step of scale widens the digits by 36 cells and moves the panel as far: column 42 at
  // scale 1, 78 at scale 2.
  int PanelColumn() const { return kPanelColumn + kDigitCells * (Scale - 1); }
  int BedRow() const { return kBedRow + Down; }
  int DoRow() const { return kDoRow + Down; }
  // The words start Down rows lower but end at row 19 + Extra at any scale, just above the Next
  // lines. LayoutFor keeps Down within Extra, so there are at least four lines.
  int DoLines() const { return kDoLines + Extra - Down; }
  int Width() const { return Columns - 2; }
};

Layout LayoutFor(int columns, int rows) {
  Layout layout;
  // A window smaller than 80 x 25 is laid out as 80 x 25, so Extra is never negative.
  layout.Columns = std::max(columns, kScreenColumns);
  layout.Rows = std::max(rows, kScreenRows);
  layout.Extra = layout.Rows - kScreenRows;
  // Tries one scale more until it no longer fits. Scale 2 needs 78 + 80 - 42 = 116 columns and 25
  // + 7 = 32 rows; scale 3 needs 152 and 39.
  for (;;) {
    Layout larger = layout;
    ++larger.Scale;
    larger.Down = kDigitRows * (larger.Scale - 1);
    // The panel keeps the width it has on the 80-column screen.
    if (larger.PanelColumn() + kScreenColumns - kPanelColumn > larger.Columns ||
        larger.Down > larger.Extra)
      return layout;
    layout = larger;
  }
}

void Put(Console& screen, int column, int row, std::string_view text, ColourScheme colours,
         std::size_t width) {
  SelectColours(screen, colours);
  screen.MoveTo(column, row);
  // Cutting and padding to `width` overwrites what stood there, which lets DrawScreen redraw after
  // a key without clearing the screen and flickering.
  screen.Write(PadRight(text.substr(0, std::min(text.size(), width)), width));
}

// Lines of at most `width`, broken at blanks.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // The 1 is the blank that would join the word to the line. A word longer than `width` is not
    // split: it gets a line to itself and overruns.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    // Two blanks in a row give an empty word, which keeps the double gap inside a line. At the
    // start of a line it adds nothing, so leading blanks are lost.
    line += (line.empty() ? "" : " ") + std::string(word);
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void DrawDigits(Console& screen, const Layout& at, int row) {
  std::string number = std::to_string(row);
  // Row 7 is shown as 007.
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  SelectColours(screen, ColourScheme::ValueText);
  // At scale 2 a mark is four cells wide, so a digit of five marks and its gap takes 24.
  const std::size_t wide = 2 * static_cast<std::size_t>(at.Scale);
  for (int line = 0; line < kDigitRows * at.Scale; ++line) {
    std::string cells;
    for (const char d : number) {
      for (const char* mark = kDigits[static_cast<std::size_t>(d - '0')][line / at.Scale]; *mark;
           ++mark)
        cells += std::string(wide, *mark == '#' ? '\xDB' : ' ');
      cells += std::string(wide, ' ');
    }
    screen.MoveTo(2, kDigitTop + line);
    // Padded from column 2 to two columns short of the panel, so no part of the previous number
    // remains.
    screen.Write(PadRight(cells, static_cast<std::size_t>(at.PanelColumn() - 3)));
  }
}

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

void DrawScale(Console& screen, const Layout& at, const KnitBedScale& scale) {
  std::string line(static_cast<std::size_t>(at.Columns), ' ');
  const auto place = [&](int column, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Screen columns count from 1, the string from 0. This `at` is an index into the line and
      // hides the layout of the same name; characters beyond the line's end are dropped.
      const std::size_t at = static_cast<std::size_t>(column - 1) + i;
      if (at < line.size()) line[at] = text[i];
    }
  };
  const std::string left = std::to_string(scale.First);
  const std::string right = std::to_string(scale.Last);
  place(scale.Column, left);
  // Moved left by its own length so that the number ends under the last cell.
  place(scale.Column + scale.Cells - static_cast<int>(right.size()), right);
  // There is no needle 0: the mark stands under the cell of needle 1, the first one right of the
  // centre, and is left out when the bed lies on one side only.
  if (scale.First < 0 && scale.Last > 0) place(scale.Column + scale.CellOf(1), "0");
  Put(screen, 1, at.BedRow() + 1, line, ColourScheme::LabelText, line.size());
}

void DrawScreen(Console& screen, const KnitAlong& k, const KnitAlongSession& s) {
  // Worked out afresh on each drawing, so a changed window size takes effect at the next one.
  const Layout at = LayoutFor(screen.Columns(), screen.Rows());
  const auto columns = static_cast<std::size_t>(at.Columns);
  const KnitPiece& piece = k.Piece();
  const KnitPart& part = k.Part();
  const KnitPlace& place = k.Place();
  Put(screen, 1, 1,
      " Knit-along: " + s.Title + "   piece " + std::to_string(k.PieceNumber()) + " of " +
          std::to_string(k.Pieces()),
      ColourScheme::TitleText, columns);
  Put(screen, 1, 2, "", ColourScheme::NormalText, columns);
  DrawDigits(screen, at, place.Row);
  const Side carriage = part.Start.On(place.Row);
  // Steps still to do come first, then a finished piece, then the plain invitation to knit.
  const std::string status =
      k.Asking() ? "Do this row's steps, then Space."
                 : (PieceDone(piece, place) ? "This piece is done." : "Space: one row knitted.");
  const std::array<std::string, kDigitRows> panel = {
      "ROW COUNTER " + KnitRowCount(place.Row),
      Capitalised(piece.Name),
      part.Name,
      std::string("Carriage ") + (carriage == Side::Left ? "\x11\x11 LEFT" : "RIGHT \x10\x10"),
      "Rows knitted: " + std::to_string(k.RowsOnPiece()) + " here, " +
          std::to_string(k.RowsInAll()) + " in all",
      status,
      std::string("Bell ") + (k.Bell() ? "on" : "off") + " (B)",
  };
  for (int i = 0; i < kDigitRows; ++i)
    Put(screen, at.PanelColumn(), kDigitTop + i * at.Scale, panel[static_cast<std::size_t>(i)],
        i == 5 && k.Asking() ? ColourScheme::AlertText : ColourScheme::NormalText,
        columns - static_cast<std::size_t>(at.PanelColumn()) + 1);
  Put(screen, 1, kDigitTop + kDigitRows * at.Scale, "", ColourScheme::NormalText, columns);

  // The bed.
  const KnitBedScale scale = BedScaleOf(piece, s.BedNeedles, at.Width());
  const BedAt bed = NeedlesAt(part, place);
  Put(screen, 1, at.BedRow() - 1, " Needles:", ColourScheme::LabelText, columns);
  // The whole row is blanked first because the cells are centred and may cover only part of it.
  Put(screen, 1, at.BedRow(), "", ColourScheme::NormalText, columns);
  SelectColours(screen, ColourScheme::ValueText);
  screen.MoveTo(scale.Column, at.BedRow());
  screen.Write(BedCells(scale, bed));
  DrawScale(screen, at, scale);
  std::string work = " In WP: " + InWorkText(bed.Work);
  if (!bed.Held.empty()) work += "   In HP: " + InWorkText(bed.Held);
  Put(screen, 1, at.BedRow() + 2, work, ColourScheme::NormalText, columns);

  // This row and the next.
  const PlanRow* row = ActionRow(part, place.Row);
  // The lead-in below is 11 characters wide, so a wrapped line of Width() - 10 ends within the
  // grid: 11 + 68 = 79 of 80 columns.
  std::vector<std::string> doing =
      Wrapped(row != nullptr ? row->What : std::string("K one row."), at.Width() - 10);
  // Goes through all the lines, empty ones too, so a longer instruction from the row before is
  // wiped.
  for (int i = 0; i < at.DoLines(); ++i) {
    const std::string text = static_cast<std::size_t>(i) < doing.size()
                                 ? doing[static_cast<std::size_t>(i)]
                                 : std::string();
    Put(screen, 1, at.DoRow() + i, (i == 0 ? " This row: " : "           ") + text,
        row != nullptr ? ColourScheme::Highlight : ColourScheme::NormalText, columns);
  }
  std::string next = " Next: nothing more on this part.";
  if (const PlanRow* n = NextActionRow(part, place)) {
    // From row 12 to an action at row 20 this gives "in 8 rows"; a difference of 1 takes the
    // singular.
    const int rows = n->Row - place.Row;
    next = " Next: in " + std::to_string(rows) + (rows == 1 ? " row" : " rows") + ", at " +
           KnitRowCount(n->Row) + ": " + n->What;
  }
  const std::vector<std::string> nextLines = Wrapped(next, at.Width());
  for (int i = 0; i < 2; ++i)
    Put(screen, 1, kNextRow + at.Extra + i,
        static_cast<std::size_t>(i) < nextLines.size()
            ? (i == 0 ? "" : "       ") + nextLines[static_cast<std::size_t>(i)]
            : std::string(),
        ColourScheme::NormalText, columns);

  // One area serves three texts: a number being typed comes first, then a failed save, then the
  // message of the last key. Only the first two wrapped lines are shown.
  std::string message = k.Message();
  if (!k.Typed().empty())
    message = "Row counter says: " + k.Typed() + "_  (Enter goes there, Esc cancels)";
  const bool trouble = !k.SaveTrouble().empty() && k.Typed().empty();
  if (trouble) message = k.SaveTrouble();
  const std::vector<std::string> lines = Wrapped(message, at.Width());
  Put(screen, 1, kMessageRow + at.Extra, lines.empty() ? "" : " " + lines[0],
      trouble ? ColourScheme::AlertText : ColourScheme::NormalText, columns);
  Put(screen, 1, kMessageRow + at.Extra + 1, lines.size() > 1 ? " " + lines[1] : "",
      trouble ? ColourScheme::AlertText : ColourScheme::NormalText, columns);
  // One cell short of the full width, because this is the bottom row and writing its last cell
  // makes some terminals scroll.
  Put(screen, 1, kKeysRow + at.Extra,
      " Space=row  Bksp=back  digits Enter=RC  PgDn/PgUp  Tab=piece  B=bell  F1  Esc",
      ColourScheme::KeyText, columns - 1);
  screen.MoveTo(at.Columns, kKeysRow + at.Extra);
}

// Shown by ShowKeys and printed by the plain mode. On the screen the lines take rows 6 to 18 of a
// box that ends at row 20, so added lines need a taller box.
constexpr std::array<const char*, 13> kHelpLines = {
    "Space or Enter   one row knitted. On a row where something is done, the",
    "                 first Space says its steps are done, the next knits it:",
    "                 holding Space down never passes a step.",
    "Backspace        one row back (its steps counted as done).",
    "digits, Enter    my row counter says this: go to that row of this part.",
    "PgDn, PgUp       to the next or the previous row where something is done.",
    "Tab              the next piece; each piece keeps its own place.",
    "B                the bell on rows where something is done, on or off.",
    "F1               these keys.        Esc   leave (your place is kept).",
    "",
    "Your place is saved after every key in the state folder",
    "($XDG_STATE_HOME/purlane, else ~/.local/state/purlane);",
    "purlane knit --reset starts the garment again.",
};

void ShowKeys(Console& screen) {
  SelectColours(screen, ColourScheme::WindowText);
  DrawBox(screen, 2, 4, 79, 20, Frame::Double);
  WriteCentred(screen, " Knit-along keys ", 4);
  for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
    screen.MoveTo(5, 6 + static_cast<int>(i));
    screen.Write(kHelpLines[i]);
  }
  // The box stays on the screen after the key; the caller has to clear and draw again.
  PressAnyKey(screen);
}

// The garment changed since its place was saved: Y starts it again, any
// other key leaves with the file as it is.
bool AskStartAgain(Console& screen, const KnitAlongSession& s) {
  SelectColours(screen, ColourScheme::NormalText);
  screen.Clear();
  const std::vector<std::string> lines = Wrapped(
      "The figures of this garment have changed since your place was saved (" + s.Where +
          "), so its rows no longer mean the same.  Y = start this garment again from RC000.  "
          "Any other key leaves, and the saved place stays as it is.",
      70);
  SelectColours(screen, ColourScheme::WindowText);
  // The text starts on row 9 and the border follows one blank row after it: four lines fill rows 9
  // to 12 and the border is on row 14.
  DrawBox(screen, 4, 8, 77, 10 + static_cast<int>(lines.size()), Frame::Double);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.MoveTo(6, 9 + static_cast<int>(i));
    screen.Write(lines[i]);
  }
  const Keystroke key = ReadKeystroke(screen);
  // An extended key whose code happens to equal a letter does not count as a yes.
  return !key.Extended && (key.Char == 'y' || key.Char == 'Y');
}

// ---------------------------------------------------------------- plain

// Keys from a stream: the bytes a terminal sends for the keys the screen
// knows, a line end as Enter.
std::optional<Keystroke> ReadPlainKey(std::istream& in) {
  // Kept as an int so that the end of the input differs from every byte value.
  const int c = in.get();
  if (c == std::char_traits<char>::eof()) return std::nullopt;
  if (c == '\n' || c == '\r') return PlainKey(Key::Enter);
  if (c == 'q' || c == 'Q') return PlainKey(Key::Esc);
  if (c != Key::Esc) return PlainKey(static_cast<unsigned char>(c));
  // Esc followed by '[' starts a terminal's key sequence; without it, this is the Esc key itself.
  // Peeking leaves the next byte to be read as a key of its own.
  if (in.peek() != '[') return PlainKey(Key::Esc);
  in.get();
  std::string rest;
  for (int d = in.get(); d != std::char_traits<char>::eof(); d = in.get()) {
    rest += static_cast<char>(d);
    // Such a sequence ends with a byte from 0x40 to 0x7e, such as the '~' in "6~".
    if (d >= 0x40 && d <= 0x7e) break;
  }
  if (rest == "6~") return ExtendedKey(Key::PgDn);
  if (rest == "5~") return ExtendedKey(Key::PgUp);
  // The sequence has been read to its end, so an unknown key counts as one key. Otherwise the 1
  // and 5 in "[15~" would be taken for a typed row number.
  return ExtendedKey(Key::Unknown);
}

void PlainHeading(std::ostream& out, const KnitAlong& k) {
  out << "== " << Capitalised(k.Piece().Name) << ": " << k.Part().Name << ", from "
      << KnitRowCount(k.Part().FirstRow) << ", "
      << CarriageText(k.Part().Start.On(k.Part().FirstRow)) << " ==\n";
}

}  // namespace

int KnitBedScale::CellOf(int needle) const {
  // Needles run ..., -2, -1, 1, 2, ... with no 0, so those right of the centre move back by one.
  // With First = -100, needle -1 has index 99 and needle 1 has 100; at three needles a cell both
  // fall in cell 33.
  const int index = needle - First - (First < 0 && needle > 0 ? 1 : 0);
  return index / NeedlesPerCell;
}

KnitBedScale BedScaleOf(const KnitPiece& piece, int bedNeedles, int width) {
  KnitBedScale scale;
  // An odd needle goes to the left: 200 needles give -100 to 100, 201 give -101 to 100.
  scale.First = -((bedNeedles + 1) / 2);
  scale.Last = bedNeedles / 2;
  // A piece wider than the bed is drawn whole.
  const auto widen = [&scale](const std::vector<NeedleRange>& blocks) {
    for (const NeedleRange& b : blocks) {
      scale.First = std::min<int>(scale.First, b.Left);
      scale.Last = std::max<int>(scale.Last, b.Right);
    }
  };
  // Takes in all rows of the piece, worked and held, before and after, so the scale stays the same
  // while it is knitted. BedCells also relies on this: it indexes its cells without a range check.
  for (const KnitPart& part : piece.Parts)
    for (const PlanRow& row : part.Rows) {
      widen(row.After);
      widen(row.Before);
      widen(row.HeldAfter);
      widen(row.HeldBefore);
    }
  const int needles = NeedleCount(scale.First, scale.Last);
  // Rounded up so that the bed fits: 200 needles over 78 cells give (200 + 77) / 78 = 3 a cell,
  // then 202 / 3 = 67 cells, starting at column 2 + 11 / 2 = 7.
  scale.NeedlesPerCell = std::max(1, (needles + width - 1) / width);
  scale.Cells = (needles + scale.NeedlesPerCell - 1) / scale.NeedlesPerCell;
  scale.Column = 2 + (width - scale.Cells) / 2;
  return scale;
}

std::string BedCells(const KnitBedScale& scale, const BedAt& bed) {
  std::vector<int> work(static_cast<std::size_t>(scale.Cells));
  std::vector<int> held(static_cast<std::size_t>(scale.Cells));
  const auto count = [&scale](const std::vector<NeedleRange>& blocks, std::vector<int>& cells) {
    for (const NeedleRange& b : blocks)
      for (int n = b.Left; n <= b.Right; ++n)
        if (n != 0) ++cells[static_cast<std::size_t>(scale.CellOf(n))];
  };
  count(bed.Work, work);
  count(bed.Held, held);
  std::string cells;
  // One needle is enough to mark a cell: of three, one in work and two empty still show as in
  // work. A cell with both kinds gets the mixed sign.
  for (std::size_t i = 0; i < work.size(); ++i)
    cells += work[i] > 0 ? (held[i] > 0 ? kMixedCell : kWorkCell)
                         : (held[i] > 0 ? kHeldCell : kEmptyCell);
  return cells;
}

OutcomeOf<KnitAlongSession> OpenKnitAlong(const Design& design, Files& files,
                                          const KnitOptions& options) {
  const OutcomeOf<std::string> folder = KnitStateFolder();
  if (!folder) return folder.Status();
  return OpenKnitAlong(design, files, options, folder.Value());
}

OutcomeOf<KnitAlongSession> OpenKnitAlong(const Design& design, Files& files,
                                          const KnitOptions& options, const std::string& folder) {
  KnitAlongSession s;
  s.Garment = PlanKnitAlong(design);
  s.Path = KnitStatePath(folder, design.Garment);
  s.BedNeedles = design.BedNeedles;
  s.Title = std::string(design.Garment.GarmentName.view());
  if (s.Title.empty()) s.Title = "size " + std::string(design.Garment.SizeCode.view());
  s.Progress = StartProgress(s.Garment);
  // With Reset the state file is not read at all, so a damaged one cannot stop a fresh start; the
  // first save writes to the same path.
  if (!options.Reset) {
    const OutcomeOf<SavedPlace> saved = LoadKnitState(files, s.Path, s.Garment);
    if (!saved) return saved.Status();
    if (saved.Value().Matches) s.Progress = saved.Value().Progress;
    // Figures that do not match leave Progress at the start and set Changed, so that a run
    // function deals with it before anything is saved.
    s.Changed = saved.Value().Found && !saved.Value().Matches;
    s.Where = saved.Value().Where;
  }
  // Applied after loading, so the options win over the saved values.
  if (options.Bell) s.Progress.Bell = *options.Bell;
  // Not checked here: the index must be from 0 to one less than the number of pieces.
  if (options.StartPiece) s.Progress.Piece = *options.StartPiece;
  return s;
}

void RunKnitScreen(Console& screen, Files& files, KnitAlongSession& session) {
  if (session.Changed) {
    if (!AskStartAgain(screen, session)) return;
    // The bell and the piece may have come from the options, so they are carried over the restart.
    const bool bell = session.Progress.Bell;
    const int piece = session.Progress.Piece;
    session.Progress = StartProgress(session.Garment);
    session.Progress.Bell = bell;
    session.Progress.Piece = piece;
    session.Changed = false;
  }
  KnitAlong k(files, session);
  // Saved before the first key, so trouble with the file shows on the first drawing.
  k.Save();
  // The grid grows with the window for this screen only; the pages stay 80 x 25.
  struct Following {
    Console& screen;
    bool on;
    // Runs on every way out of the function, so the console stops following the window whether the
    // loop returns or something throws.
    ~Following() { screen.FollowWindow(false); }
  } following{screen, screen.FollowWindow(true)};
  const auto clear = [&screen] {
    SelectColours(screen, ColourScheme::NormalText);
    screen.Clear();
  };
  clear();
  // Take rings only when the place moves, so a knit-along opened on a row with steps to do needs
  // this one ring. It comes after the first drawing and not again.
  bool opening = k.Asking() && k.Bell();
  for (;;) {
    DrawScreen(screen, k, session);
    if (std::exchange(opening, false)) screen.Bell();
    if (following.on) {
      // Waiting sees to a resize: the screen is drawn again at the new size.
      const std::pair grid{screen.Columns(), screen.Rows()};
      // Ends when a key arrives or the size changes. After a change the loop starts over without
      // reading, so a key pressed meanwhile is kept for the next turn.
      while (!screen.KeyWaiting() && grid == std::pair{screen.Columns(), screen.Rows()})
        screen.Wait(kSizeTurn);
      if (grid != std::pair{screen.Columns(), screen.Rows()}) {
        clear();
        continue;
      }
    }
    const Keystroke key = ReadKeystroke(screen);
    const KnitKey what = KeyOf(key);
    if (what == KnitKey::Help) {
      ShowKeys(screen);
      // DrawScreen does not write every cell of the grid, so parts of the help box would stay
      // without this.
      clear();
      continue;
    }
    bool rings = false;
    bool beeps = false;
    // Take has already saved the place when it returns false.
    if (!k.Take(what, key.Char, rings, beeps)) return;
    if (beeps) Beep(screen);
    if (rings) screen.Bell();
  }
}

bool RunKnitPlain(std::istream& in, std::ostream& out, std::ostream& errors, Files& files,
                  KnitAlongSession& session) {
  // Refused before a KnitAlong is made and Save is called, which is what leaves the old file
  // untouched.
  if (session.Changed) {
    errors << "purlane: the figures of this garment have changed since your place was saved ("
           << session.Where << "), so its rows no longer mean the same; the file "
           << Printable(session.Path)
           << " is left as it is. Start with --reset to knit this garment from the start.\n";
    return false;
  }
  KnitAlong k(files, session);
  // The trouble last reported. The same text is not repeated, but it holds the place, so a failure
  // at another row is told again; a save that works empties it.
  std::string told;
  const auto tellTrouble = [&] {
    if (k.SaveTrouble() != told && !k.SaveTrouble().empty())
      errors << "purlane: " << k.SaveTrouble() << "\n";
    told = k.SaveTrouble();
  };
  const auto line = [&](bool ring) {
    out << (ring ? "\a" : "") << PlaceLine(k.Piece(), k.Place()) << "\n";
  };
  k.Save();
  tellTrouble();
  PlainHeading(out, k);
  line(k.Asking() && k.Bell());
  out.flush();
  while (const std::optional<Keystroke> key = ReadPlainKey(in)) {
    const KnitKey what = KeyOf(*key);
    if (what == KnitKey::Help) {
      for (const char* help : kHelpLines) out << help << "\n";
      out.flush();
      continue;
    }
    // Noted before Take, which changes the session that the references from Place() lead to.
    const int piece = k.PieceNumber();
    const int part = k.Place().Part;
    const KnitPlace before = k.Place();
    bool rings = false;
    bool beeps = false;
    const bool goesOn = k.Take(what, key->Char, rings, beeps);
    tellTrouble();
    if (!goesOn) break;
    if (!k.Message().empty()) out << "  " << k.Message() << "\n";
    if (piece != k.PieceNumber() || part != k.Place().Part) {
      PlainHeading(out, k);
      line(rings);
    } else if (!(before == k.Place())) {
      // Same row, now confirmed: the steps were marked done and nothing was knitted, so a short
      // note replaces the row's line.
      if (before.Row == k.Place().Row && k.Place().Confirmed) {
        out << "  done: Space knits " << KnitRowCount(k.Place().Row) << "\n";
      } else {
        line(rings);
      }
    } else if (beeps) {
      out << "\a";
    }
    // Sends the answer out before the next read waits for input.
    out.flush();
  }
  // Reached by Esc, q and the end of the input alike; the last key handled has already been saved.
  out << "  Your place: " << k.Where() << "\n";
  out.flush();
  return true;
}

void KnitAlongFromPage(PageContext& context) {
  const OutcomeOf<Design> design = DesignOf(context.Data);
  // A refused design is turned into a failed session, so one message box below serves both
  // failures. The empty options resume the saved place and keep the saved bell and piece.
  OutcomeOf<KnitAlongSession> opened = design
                                           ? OpenKnitAlong(design.Value(), context.System.Disk, {})
                                           : OutcomeOf<KnitAlongSession>(design.Status());
  if (!opened) {
    SelectColours(context.Screen, ColourScheme::WindowText);
    MessageBox(context.Screen, opened.Message());
    return;
  }
  // The session lives here while the screen runs, since KnitAlong holds only a reference to it.
  KnitAlongSession knit = std::move(opened).Value();
  RunKnitScreen(context.Screen, context.System.Disk, knit);
}

}  // namespace purlane
