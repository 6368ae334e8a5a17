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
  if (by == LengthFigure(0, unit)) return "  the same";
  const std::string verdict = !line.TooMuch         ? ""
                              : line.Remedy.empty() ? ", too much"
                                                    : ": " + std::string(line.Remedy);
  return "  " + by + (line.Over > 0 ? " over" : " under") + verdict;
}

std::string RowsText(int rows) { return std::to_string(rows) + (rows == 1 ? " row" : " rows"); }

// What was done to the cap, or can be.
std::string CapNote(const Design& design, const std::vector<FinishedLine>& lines) {
  if (design.CapRows != 0)
    return "  The cap's middle is knitted on " + RowsText(std::abs(design.CapRows)) +
           (design.CapRows < 0 ? " fewer" : " more") +
           " than its measurement gives, so that it fits its armhole.";
  for (const FinishedLine& line : lines)
    if (!line.Remedy.empty())
      return "  A cap marked " + std::string(line.Remedy) +
             " fits its armhole when the instructions are written with that option.";
  if (design.FitCap && design.Garment.BodyStyle == BodyStyle::SetInSleeves)
    for (const FinishedLine& line : lines)
      if (line.TooMuch && line.Label == "Sleeve cap edge")
        return "  No cap of this sleeve's width fits its armhole within the ease.";
  return {};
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
  const std::vector<FinishedLine> lines = FinishedMeasurements(design);
  for (const FinishedLine& line : lines) {
    std::string text = "   " + line.Label;
    text.resize(std::max(text.size() + 1, kLabelWidth + 3), ' ');
    text += LengthWithSymbol(line.Inches, unit, 6) + " ";
    text += line.Sewn ? SeamText(line, unit) : CountText(line);
    while (text.back() == ' ') text.pop_back();
    WriteLine(out, text);
  }
  WriteLine(out);
  WriteParagraph(out,
                 "Over or under: how much longer or shorter an edge is than the one it "
                 "is sewn to.  Up to " +
                     LengthWithSymbol(kSeamEase, unit) +
                     " eases in as a seam is sewn; more is too much, and the "
                     "pieces are better changed before they are knitted.  A rib band "
                     "draws in, so it may well be longer than its edge." +
                     CapNote(design, lines));
}

}  // namespace purlane
