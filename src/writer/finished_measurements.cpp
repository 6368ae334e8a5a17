/*
 * Writes the table of finished lengths between two explanatory paragraphs. Each FinishedLine
 * becomes one row: its label padded to a common column, its length in the design's unit, then the
 * seam comparison if the edge is sewn, or else its count of stitches or rows.
 */
#include "writer/finished_measurements.h"

#include <cmath>

#include "pattern/finished.h"
#include "pattern/rules.h"
#include "writer/document_text.h"

namespace purlane {
namespace {

constexpr std::size_t kLabelWidth = 28;

std::string CountText(const FinishedLine& line) {
  switch (line.Unit) {
    case CountUnit::Stitches: return InWidth(line.Count, 6) + (line.Count == 1 ? " st" : " sts");
    case CountUnit::Rows: return InWidth(line.Count, 6) + (line.Count == 1 ? " row" : " rows");
    case CountUnit::None: break;
  }
  // A line with no count adds nothing; the caller trims the blank left after the unit.
  return {};
}

// "44.00 in", "111.8 cm"; in the table the figure takes six columns either
// way, so that the counts stand in one column.
std::string LengthWithSymbol(Real inches, LengthUnit unit, int width = 0) {
  return LengthFigure(inches, unit, width) + " " + std::string(UnitSymbol(unit));
}

// How the second edge of a seam compares with the first, to the precision
// it is written in.
std::string SeamText(const FinishedLine& line, LengthUnit unit) {
  const std::string by = LengthFigure(std::abs(line.Over), unit);
  // Compared as written text, not as numbers, so a difference that rounds to zero reads "the same"
  // instead of a zero "over" or "under".
  if (by == LengthFigure(0, unit)) return "  the same";
  return "  " + by + (line.Over > 0 ? " over" : " under") + (line.TooMuch ? ", too much" : "");
}

}  // namespace

void WriteFinishedMeasurements(std::ostream& out, const Design& design) {
  const LengthUnit unit = design.Units;
  WriteHeading(out, "F I N I S H E D   M E A S U R E M E N T S");
  WriteParagraph(out,
                 "The pieces as the instructions knit them at your gauge: their "
                 "stitches and rows, and the " +
                     std::string(UnitName(unit)) +
                     " they make.  Check them against the "
                     "wearer before you begin.");
  WriteLine(out);
  for (const FinishedLine& line : FinishedMeasurements(design)) {
    std::string text = "   " + line.Label;
    // The 3 is the indent. A label of 10 characters makes 13 and is padded to 31; one of 30 makes
    // 33 and still gets one blank, so a long label never runs into its figure.
    text.resize(std::max(text.size() + 1, kLabelWidth + 3), ' ');
    text += LengthWithSymbol(line.Inches, unit, 6) + " ";
    text += line.Sewn ? SeamText(line, unit) : CountText(line);
    while (text.back() == ' ') text.pop_back();
    WriteLine(out, text);
  }
  WriteLine(out);
  // The ease is printed from kSeamEase in the design's unit, so the sentence follows the constant.
  WriteParagraph(out,
                 "Over or under: how much longer or shorter an edge is than the one it "
                 "is sewn to.  Up to " +
                     LengthWithSymbol(kSeamEase, unit) +
                     " eases in as a seam is sewn; more is too much, and the "
                     "pieces are better changed before they are knitted.  A rib band "
                     "draws in, so it may well be longer than its edge.");
}

}  // namespace purlane
