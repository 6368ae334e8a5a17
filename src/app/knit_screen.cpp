#include "app/knit_screen.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "app/knit_controller.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "writer/document_text.h"

namespace purlane {
namespace {

// Digits seven rows tall, each mark two cells wide.
constexpr int kDigitRows = 7;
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
  int PanelColumn() const { return kPanelColumn + kDigitCells * (Scale - 1); }
  int BedRow() const { return kBedRow + Down; }
  int DoRow() const { return kDoRow + Down; }
  int DoLines() const { return kDoLines + Extra - Down; }
  int Width() const { return Columns - 2; }
};

Layout LayoutFor(int columns, int rows) {
  Layout layout;
  layout.Columns = std::max(columns, kScreenColumns);
  layout.Rows = std::max(rows, kScreenRows);
  layout.Extra = layout.Rows - kScreenRows;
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
  screen.Write(PadRight(text.substr(0, std::min(text.size(), width)), width));
}

// Lines of at most `width`, broken at blanks.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void DrawDigits(Console& screen, const Layout& at, int row) {
  std::string number = std::to_string(row);
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  SelectColours(screen, ColourScheme::ValueText);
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
    screen.Write(PadRight(cells, static_cast<std::size_t>(at.PanelColumn() - 3)));
  }
}

void DrawScale(Console& screen, const Layout& at, const KnitBedScale& scale) {
  std::string line(static_cast<std::size_t>(at.Columns), ' ');
  const auto place = [&](int column, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::size_t at = static_cast<std::size_t>(column - 1) + i;
      if (at < line.size()) line[at] = text[i];
    }
  };
  const std::string left = std::to_string(scale.First);
  const std::string right = std::to_string(scale.Last);
  place(scale.Column, left);
  place(scale.Column + scale.Cells - static_cast<int>(right.size()), right);
  if (scale.First < 0 && scale.Last > 0) place(scale.Column + scale.CellOf(1), "0");
  Put(screen, 1, at.BedRow() + 1, line, ColourScheme::LabelText, line.size());
}

void DrawScreen(Console& screen, const KnitAlong& k, const KnitAlongSession& s,
                const std::string& said) {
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
  std::string status = "Space: one row knitted.";
  if (k.Asking()) {
    status = "Do this row's steps, then Space.";
  } else if (k.Finished()) {
    status = "The garment is finished.";
  } else if (PieceDone(piece, place)) {
    status = "This piece is done.";
  } else if (PartEnds(piece, place)) {
    status = "Space: on to the next part.";
  }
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
  std::vector<std::string> doing =
      Wrapped(row != nullptr ? row->What : std::string("K one row."), at.Width() - 10);
  for (int i = 0; i < at.DoLines(); ++i) {
    const std::string text = static_cast<std::size_t>(i) < doing.size()
                                 ? doing[static_cast<std::size_t>(i)]
                                 : std::string();
    Put(screen, 1, at.DoRow() + i, (i == 0 ? " This row: " : "           ") + text,
        row != nullptr ? ColourScheme::Highlight : ColourScheme::NormalText, columns);
  }
  std::string next = " Next: nothing more on this part.";
  if (const PlanRow* n = NextActionRow(part, place)) {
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

  std::string message = said;
  if (!k.Typed().empty())
    message = "Row counter says: " + k.Typed() + "_  (Enter goes there, Esc cancels)";
  const bool trouble = !k.SaveTrouble().empty() && k.Typed().empty();
  if (trouble) message = k.SaveTrouble();
  const std::vector<std::string> lines = Wrapped(message, at.Width());
  Put(screen, 1, kMessageRow + at.Extra, lines.empty() ? "" : " " + lines[0],
      trouble ? ColourScheme::AlertText : ColourScheme::NormalText, columns);
  Put(screen, 1, kMessageRow + at.Extra + 1, lines.size() > 1 ? " " + lines[1] : "",
      trouble ? ColourScheme::AlertText : ColourScheme::NormalText, columns);
  Put(screen, 1, kKeysRow + at.Extra,
      " Space=row  Bksp=back  digits Enter=RC  PgDn/PgUp  Tab=piece  B=bell  F1  Esc",
      ColourScheme::KeyText, columns - 1);
  screen.MoveTo(at.Columns, kKeysRow + at.Extra);
}

void ShowKeys(Console& screen) {
  SelectColours(screen, ColourScheme::WindowText);
  DrawBox(screen, 2, 4, 79, 20, Frame::Double);
  WriteCentred(screen, " Knit-along keys ", 4);
  for (std::size_t i = 0; i < kKnitHelpLines.size(); ++i) {
    screen.MoveTo(5, 6 + static_cast<int>(i));
    screen.Write(kKnitHelpLines[i]);
  }
  PressAnyKey(screen);
}

// Y starts the garment again; any other key says no.
bool AskYes(Console& screen, const std::string& question) {
  SelectColours(screen, ColourScheme::NormalText);
  screen.Clear();
  const std::vector<std::string> lines = Wrapped(question, 70);
  SelectColours(screen, ColourScheme::WindowText);
  DrawBox(screen, 4, 8, 77, 10 + static_cast<int>(lines.size()), Frame::Double);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.MoveTo(6, 9 + static_cast<int>(i));
    screen.Write(lines[i]);
  }
  const Keystroke key = ReadKeystroke(screen);
  return !key.Extended && (key.Char == 'y' || key.Char == 'Y');
}

// A saved place that cannot be taken up as it is: Y starts the garment
// again, any other key leaves with the file as it is. False to leave.
bool TakeUpThePlace(Console& screen, KnitAlongSession& s) {
  constexpr const char* kChoice =
      "  Y = start this garment again from RC000.  Any other key leaves, and the saved place "
      "stays as it is.";
  switch (s.Opening) {
    case KnitOpening::AsSaved: break;
    case KnitOpening::Changed:
      if (!AskYes(screen, "The figures of this garment have changed since your place was saved (" +
                              s.Where + "), so its rows no longer mean the same." + kChoice))
        return false;
      StartAgain(s);
      break;
    case KnitOpening::Damaged:
      if (!AskYes(screen, s.Where + kChoice)) return false;
      StartAgain(s);
      break;
  }
  KnitAlong k(s);
  if (k.Finished() &&
      AskYes(screen,
             "This garment is finished: every piece is knitted.  Y = knit it again from RC000 "
             "(as --reset does).  Any other key shows it as it is."))
    StartAgain(s);
  return true;
}

}  // namespace

int KnitBedScale::CellOf(int needle) const {
  const int index = needle - First - (First < 0 && needle > 0 ? 1 : 0);
  return index / NeedlesPerCell;
}

KnitBedScale BedScaleOf(const KnitPiece& piece, int bedNeedles, int width) {
  KnitBedScale scale;
  scale.First = -((bedNeedles + 1) / 2);
  scale.Last = bedNeedles / 2;
  // A piece wider than the bed is drawn whole.
  const auto widen = [&scale](const std::vector<NeedleRange>& blocks) {
    for (const NeedleRange& b : blocks) {
      scale.First = std::min<int>(scale.First, b.Left);
      scale.Last = std::max<int>(scale.Last, b.Right);
    }
  };
  for (const KnitPart& part : piece.Parts)
    for (const PlanRow& row : part.Rows) {
      widen(row.After);
      widen(row.Before);
      widen(row.HeldAfter);
      widen(row.HeldBefore);
    }
  const int needles = NeedleCount(scale.First, scale.Last);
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
  for (std::size_t i = 0; i < work.size(); ++i)
    cells += work[i] > 0 ? (held[i] > 0 ? kMixedCell : kWorkCell)
                         : (held[i] > 0 ? kHeldCell : kEmptyCell);
  return cells;
}

void RunKnitScreen(Console& screen, Files& files, KnitAlongSession& session) {
  if (!TakeUpThePlace(screen, session)) return;
  KnitAlong k(session);
  (void)k.Save(files);  // a failure is told on the screen, as SaveTrouble
  std::string said = k.Piece().Note;
  // The grid grows with the window for this screen only; the pages stay 80 x 25.
  struct Following {
    Console& screen;
    bool on;
    ~Following() { screen.FollowWindow(false); }
  } following{screen, screen.FollowWindow(true)};
  const auto clear = [&screen] {
    SelectColours(screen, ColourScheme::NormalText);
    screen.Clear();
  };
  clear();
  bool opening = k.Asking() && k.Bell();
  for (;;) {
    DrawScreen(screen, k, session, said);
    if (std::exchange(opening, false)) screen.Bell();
    if (following.on) {
      // Waiting sees to a resize: the screen is drawn again at the new size.
      const std::pair grid{screen.Columns(), screen.Rows()};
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
      clear();
      continue;
    }
    const KnitStep step = k.Take(what, key.Char);
    // The screen saves after every key, so a closed window loses nothing.
    (void)k.Save(files);
    if (step.Leaves) return;
    said = step.Message;
    if (step.NewPiece && !k.Piece().Note.empty())
      said += (said.empty() ? "" : " ") + k.Piece().Note;
    if (step.Beeps) Beep(screen);
    if (step.Rings) screen.Bell();
  }
}

}  // namespace purlane
