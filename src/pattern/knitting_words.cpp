#include "pattern/knitting_words.h"

#include <algorithm>

#include "pattern/needles.h"
#include "pattern/numbers.h"

namespace purlane {

std::string RowCount(int row, int width) { return row == 0 ? "RC000" : "RC" + InWidth(row, width); }

std::string RowList(const std::vector<int>& rows) {
  if (rows.empty()) return "no row";
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text += rows.size() > 2 ? (i + 1 == rows.size() ? ", and " : ", ") : " and ";
    text += RowCount(rows[i]);
  }
  return text;
}

std::string KnitRowCount(int row) {
  std::string digits = std::to_string(row);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "RC" + digits;
}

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

std::string BedNotice(const Design& design, int needles, std::string_view remedy) {
  if (needles <= design.BedNeedles) return {};
  return "NOTE: this piece needs " + Number(needles) + " needles; a " + Number(design.BedNeedles) +
         "-needle bed is too narrow: " +
         std::string(remedy.empty() ? "use a coarser gauge or a smaller size" : remedy) + ".";
}

int BodyNeedles(const PatternFigures& figures) {
  return NeedleCount(figures.Body.CastOn.Left, figures.Body.CastOn.Right);
}

int SleeveNeedles(const PatternFigures& figures) {
  const NeedleRange& cuff = figures.Sleeve.Cuff;
  const int gain = Shaped(figures.Sleeve.Increases);
  return std::max(NeedleCount(cuff.Left, cuff.Right),
                  NeedleCount(MoveNeedle(cuff.Left, -gain), MoveNeedle(cuff.Right, gain)));
}

}  // namespace purlane
