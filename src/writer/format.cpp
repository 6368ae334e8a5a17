#include "writer/format.h"

#include <cstdio>

#include "pattern/shaping.h"

namespace purlane {

std::string InWidth(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string GaugeText(Real gauge) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%6.3f", gauge);
  return buffer;
}

std::string BareNeedleBlock(int left, int right) {
  return "[" + std::to_string(left) + ".." + std::to_string(right) + "]";
}

std::string NeedleBlock(int left, int right) { return "n" + BareNeedleBlock(left, right); }

std::string NeedleBlock(const NeedleRange& block) { return NeedleBlock(block.Left, block.Right); }

int NeedleCount(int left, int right) {
  // The bed has no needle 0, so a block across the mark holds one needle
  // fewer than the distance between its ends suggests.
  int count = right - left + 1;
  if (left <= 0 && right >= 0) --count;
  return count < 0 ? 0 : count;
}

std::string Sequence(const ShapingStep& step) {
  return std::to_string(step.StepStitches) + "s-" + std::to_string(step.StepRows) + "r-" +
         std::to_string(step.StepTimes) + "x";
}

void WriteLine(std::ostream& out, std::string_view text) { out << text << '\n'; }

void WriteHeading(std::ostream& out, std::string_view heading, std::string_view note) {
  WriteCentredLine(out, heading, kDocumentWidth);
  WriteCentredLine(out, std::string(heading.size(), '-'), kDocumentWidth);
  if (!note.empty()) WriteCentredLine(out, note, kDocumentWidth);
  WriteLine(out);
}

}  // namespace purlane
