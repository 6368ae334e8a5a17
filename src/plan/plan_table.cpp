#include "plan/plan_table.h"

#include <string>
#include <string_view>
#include <vector>

#include "pattern/knitting_words.h"
#include "plan/stitch_bed.h"

namespace purlane {
namespace {

// The first four columns take 7 + 7 + 21 + 21 = 56 characters, which leaves 24 of the 80 for what
// to do.
constexpr std::size_t kRowColumn = 7;
constexpr std::size_t kCarriageColumn = 7;
constexpr std::size_t kWorkColumn = 21;
constexpr std::size_t kTableWidth = 80;

std::string OneNeedle(int n) { return "n[" + Number(n) + "]"; }

std::string Side(PlanEdge edge) { return edge == PlanEdge::Left ? "left" : "right"; }

// The needles a step names when it names a side of the bed.
std::string Needles(int left, int right) {
  // The cases run from special to general. There is no needle 0, so a block ending at -1 or
  // starting at 1 is worded as a side of 0 before the general form could name n[0]. Otherwise a
  // block from the far left to 5 reads "all needles left of n[6]".
  if (left <= kFarLeft && right >= kFarRight) return "all needles";
  if (left <= kFarLeft && right == -1) return "all needles left of 0";
  if (right >= kFarRight && left == 1) return "all needles right of 0";
  if (left <= kFarLeft) return "all needles left of " + OneNeedle(right + 1);
  if (right >= kFarRight) return "all needles right of " + OneNeedle(left - 1);
  return NeedleBlock(left, right);
}

const char* PartName(PlanPart part) {
  switch (part) {
    case PlanPart::LeftShoulder: return " for the left shoulder";
    case PlanPart::Neck: return " for the neck";
    case PlanPart::RightShoulder: return " for the right shoulder";
    case PlanPart::None: break;
  }
  return "";
}

// What a step asks of the knitter; nothing for the document's statements.
std::string Doing(const PlanStep& s) {
  const std::string count = s.Count > 0 ? StitchCount(s.Count) : "";
  const std::string atEdge = " at the " + Side(s.Edge) + " edge";
  switch (s.Action) {
    case PlanAction::CastOn: return "cast on " + count + ", " + NeedleBlock(s.Left, s.Right);
    case PlanAction::BindOff: return "BO " + count + atEdge;
    case PlanAction::Decrease: return "dec " + count + atEdge;
    case PlanAction::Increase: return "inc " + count + atEdge;
    case PlanAction::ToHold:
      if (s.Edge != PlanEdge::None) return count + atEdge + " to HP";
      return NeedleBlock(s.Left, s.Right) + " to HP";
    case PlanAction::HoldAllBut:
      // Left..Right are the needles that stay. When they reach the far right, those to hold lie on
      // one side: staying from 5 on gives "all needles left of n[5] to HP".
      if (s.Right >= kFarRight) {
        return (s.Left == 1 ? std::string("all needles left of 0")
                            : "all needles left of " + OneNeedle(s.Left)) +
               " to HP";
      }
      return "all needles but " + NeedleBlock(s.Left, s.Right) + " to HP";
    case PlanAction::ToWork: return NeedleBlock(s.Left, s.Right) + " from HP to WP";
    case PlanAction::ReturnHeld: return Needles(s.Left, s.Right) + " in HP back to WP";
    case PlanAction::ScrapOff: return "scrap off " + count + ", " + NeedleBlock(s.Left, s.Right);
    case PlanAction::TakeOff: return "take off " + NeedleBlock(s.Left, s.Right) + PartName(s.Part);
    case PlanAction::BindOffAll: return "BO all sts";
    case PlanAction::Rib: return "K " + Number(s.Count) + " rows of rib";
    case PlanAction::Transfer: return "transfer the ribber's sts to the main bed";
    case PlanAction::Marker:
      return "mark the underarm on n[" + Number(s.Left) + "] and n[" + Number(s.Right) + "]";
    case PlanAction::CrossStitches:
      return "swap the sts on n[" + Number(s.Left) + "] and n[" + Number(s.Right) + "]";
    case PlanAction::BreakYarn: return "break yarn and rethread the carriage";
    case PlanAction::KnitRow: return "K one row over " + Needles(s.Left, s.Right);
    case PlanAction::ResetRow:
    case PlanAction::InWork:
    case PlanAction::SideDone: break;
  }
  return {};
}

// The same step at both edges reads as one. A step with words of its own says
// them.
std::vector<std::string> Doings(const std::vector<const PlanStep*>& steps,
                                const std::vector<std::string>& words) {
  std::vector<std::string> doings;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const PlanStep& s = *steps[i];
    if (!words[i].empty()) {
      doings.push_back(words[i]);
      continue;
    }
    // A pair merges only when left comes directly before right and neither step has words of its
    // own, so the document's wording is not lost.
    if (i + 1 < steps.size() && s.Edge == PlanEdge::Left && words[i + 1].empty()) {
      const PlanStep& n = *steps[i + 1];
      if (n.Edge == PlanEdge::Right && n.Action == s.Action && n.Count == s.Count &&
          n.Row == s.Row) {
        std::string both = Doing(s);
        // 17 is the length of " at the left edge". The phrase may stand inside the text: "2 sts at
        // the left edge to HP" becomes "2 sts at both edges to HP". Doing's wording and this
        // search must change together.
        both.replace(both.rfind(" at the left edge"), 17, " at both edges");
        doings.push_back(both);
        ++i;
        continue;
      }
    }
    if (std::string d = Doing(s); !d.empty()) doings.push_back(d);
  }
  return doings;
}

// A column of at least `width`, and two blanks at least before the next.
std::string Padded(std::string text, std::size_t width) {
  text.append(text.size() + 2 <= width ? width - text.size() : 2, ' ');
  return text;
}

// A row's line: its first columns, then what to do broken at blanks to the
// table's width, its further lines under its first. First columns too wide
// for their place put what to do on the lines below.
void WriteRow(std::ostream& out, const std::string& columns, std::string_view what) {
  const std::size_t column = kRowColumn + kCarriageColumn + 2 * kWorkColumn;
  std::string line = columns;
  if (line.size() > column) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
    line = std::string(column, ' ');
  }
  bool first = true;
  std::size_t i = 0;
  while (i < what.size()) {
    std::size_t end = what.find(' ', i);
    if (end == std::string_view::npos) end = what.size();
    const std::string_view word = what.substr(i, end - i);
    // The first word on a line is written whatever its length, so a word over 24 characters
    // overruns the table's edge instead of leaving a blank line.
    if (!first && line.size() + 1 + word.size() > kTableWidth) {
      out << line << '\n';
      line = std::string(column, ' ');
      first = true;
    }
    line += (first ? "" : " ") + std::string(word);
    first = false;
    i = end + 1;
  }
  out << line << '\n';
}

}  // namespace

std::string InWorkText(const std::vector<NeedleRange>& blocks) {
  if (blocks.empty()) return "-";
  std::string text;
  int count = 0;
  // Counts one stitch to a needle: n[-20..-5] and n[5..19] hold 16 + 15, so the text ends in 31
  // sts.
  for (const NeedleRange& b : blocks) {
    text += (text.empty() ? "" : ", ") + NeedleBlock(b.Left, b.Right);
    count += NeedleCount(b.Left, b.Right);
  }
  return text + ", " + StitchCount(count);
}

std::vector<PlanRow> PlanRows(const PiecePlan& piece, const std::vector<std::string>* words) {
  const std::vector<TracedStep> trace = TracePiece(piece);
  std::vector<PlanRow> rows;
  for (std::size_t i = 0; i < trace.size();) {
    const PlanStep& first = *trace[i].Step;
    PlanRow row;
    row.Row = first.Row;
    row.Carriage = first.Carriage;
    row.Before = trace[i].Before;
    row.HeldBefore = trace[i].HeldBefore;
    if (first.Action == PlanAction::ResetRow) {
      row.Reset = true;
      row.After = trace[i].After;
      row.HeldAfter = trace[i].HeldAfter;
      rows.push_back(std::move(row));
      ++i;
      continue;
    }
    std::size_t j = i;
    std::vector<const PlanStep*> steps;
    std::vector<std::string> own;
    while (j < trace.size() && trace[j].Step->Row == first.Row &&
           trace[j].Step->Action != PlanAction::ResetRow) {
      steps.push_back(trace[j].Step);
      own.push_back(words != nullptr && j < words->size() ? (*words)[j] : std::string());
      ++j;
    }
    row.After = trace[j - 1].After;
    row.HeldAfter = trace[j - 1].HeldAfter;
    std::string what;
    for (const std::string& d : Doings(steps, own)) what += (what.empty() ? "" : "; ") + d;
    if (!what.empty()) {
      // A sentence, unless it begins with a needle block.
      row.What = (what.rfind("n[", 0) == 0 ? what : Capitalised(what)) + ".";
    }
    for (const PlanStep* step : steps) {
      if (step->Action == PlanAction::Rib) row.RibRows = step->Count;
      row.Steps.push_back(*step);
    }
    rows.push_back(std::move(row));
    i = j;
  }
  return rows;
}

void WritePlanTable(std::ostream& out, const PiecePlan& piece) {
  out << Padded("RC", kRowColumn) << Padded("Car.", kCarriageColumn)
      << Padded("In work before", kWorkColumn) << Padded("In work after", kWorkColumn) << "To do\n";
  int done = -1;  // the last row knitted
  for (const PlanRow& r : PlanRows(piece)) {
    const int row = r.Row;
    if (r.Reset) {
      // The main knitting after the rib, or the other side of a divided piece.
      const std::string indent(kRowColumn, ' ');
      out << indent << "Reset RC to " << KnitRowCount(row).substr(2) << ", "
          << CarriageText(r.Carriage)
          << (row == 0 ? ".\n"
                       : ", for the other side,\n" + indent + "reversing all directions.\n");
      done = row - 1;
      continue;
    }
    if (r.What.empty()) continue;
    if (row > done + 1)
      out << std::string(kRowColumn, ' ') << "K straight to " << KnitRowCount(row) << ".\n";
    WriteRow(out,
             Padded(KnitRowCount(row), kRowColumn) + Padded(SideName(r.Carriage), kCarriageColumn) +
                 Padded(InWorkText(r.Before), kWorkColumn) +
                 Padded(InWorkText(r.After), kWorkColumn),
             r.What);
    done = row;
    // The rib's rows are knitted with it: no "K straight" to its end.
    if (r.RibRows > 0) done = row + r.RibRows - 1;
  }
}

}  // namespace purlane
