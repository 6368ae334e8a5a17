#include "writer/document_text.h"

namespace purlane {

std::string RowList(const std::vector<int>& rows) {
  if (rows.empty()) return "no row";
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text += rows.size() > 2 ? (i + 1 == rows.size() ? ", and " : ", ") : " and ";
    text += RowCount(rows[i]);
  }
  return text;
}

std::string RowCount(int row, int width) { return row == 0 ? "RC000" : "RC" + InWidth(row, width); }

std::string BareNeedleBlock(const NeedleRange& block, int leftWidth, int rightWidth) {
  return "[" + InWidth(block.Left, leftWidth) + ".." + InWidth(block.Right, rightWidth) + "]";
}

std::string BareNeedleBlock(int left, int right) {
  return "[" + Number(left) + ".." + Number(right) + "]";
}

std::string NeedleBlock(int left, int right) { return "n" + BareNeedleBlock(left, right); }

std::string NeedleBlock(const NeedleRange& block, int leftWidth, int rightWidth) {
  return "n" + BareNeedleBlock(block, leftWidth, rightWidth);
}

std::string CarriageText(Side side) { return std::string("carriage at ") + SideName(side); }

std::string CarriageAtStart() { return CarriageText(kPieceStart.At); }

std::string LengthText(Real inches, LengthUnit unit) {
  return LengthFigure(inches, unit) + " " +
         std::string(unit == LengthUnit::Inch ? UnitName(unit) : UnitSymbol(unit));
}

std::string StitchCount(int count) { return Number(count) + (count == 1 ? " st" : " sts"); }

std::string BlockAndCount(int left, int right) {
  const int count = NeedleCount(left, right);
  if (count == 0) return "no needles";
  return NeedleBlock(left, right) + ", " + StitchCount(count);
}

std::string Sequence(const ShapingStep& step) {
  return Number(step.StepStitches) + "s-" + Number(step.StepRows) + "r-" + Number(step.StepTimes) +
         "x";
}

void WriteLine(std::ostream& out, std::string_view text) { out << text << '\n'; }

void WriteParagraph(std::ostream& out, std::string_view text) {
  constexpr auto kWidth = static_cast<std::size_t>(kDocumentWidth);
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t gapStart = i;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::string_view gap = text.substr(gapStart, i - gapStart);
    const std::size_t wordStart = i;
    while (i < text.size() && text[i] != ' ') ++i;
    const std::string_view word = text.substr(wordStart, i - wordStart);
    if (word.empty()) break;
    if (line.empty()) {
      line.append(word);
    } else if (line.size() + gap.size() + word.size() <= kWidth) {
      line.append(gap).append(word);
    } else {
      WriteLine(out, line);
      line.assign(word);
    }
  }
  WriteLine(out, line);
}

void WriteCentredLine(std::ostream& out, std::string_view text, int width) {
  const int length = static_cast<int>(text.size());
  // An empty text gives an empty line, not a line of blanks.
  if (length > 0 && length < width)
    out << std::string(static_cast<std::size_t>((width - length) / 2), ' ');
  WriteLine(out, text);
}

void WriteHeading(std::ostream& out, std::string_view heading, std::string_view note) {
  WriteCentredLine(out, heading);
  WriteCentredLine(out, std::string(heading.size(), '-'));
  if (!note.empty()) WriteCentredLine(out, note);
  WriteLine(out);
}

}  // namespace purlane
