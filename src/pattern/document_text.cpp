/*
 * Turns the figures of a garment into short pieces of text and lays text out on a stream. The
 * builders rest on one another: digits, then padded digits, then needle blocks and row counts,
 * while reals go through one fixed-point formatter. The writers wrap or centre text and hand each
 * finished line to WriteLine. No state is kept between calls.
 */
#include "pattern/document_text.h"

#include <cmath>
#include <cstdio>

namespace purlane {

namespace {

// printf's fixed-point form of a real, as long as the number needs.
std::string Fixed(Real value, int decimals, int width) {
  // The first call only measures, so a large value gets as much room as it needs instead of being
  // cut off.
  const int length = std::snprintf(nullptr, 0, "%*.*f", width, decimals, value);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), ' ');
  // The size passed is one more than the text's, since snprintf also writes a closing null, which
  // lands on the string's own terminator.
  std::snprintf(text.data(), text.size() + 1, "%*.*f", width, decimals, value);
  return text;
}

}  // namespace

std::string Number(int value) { return std::to_string(value); }

// Pads with blanks on the left; a number wider than the column is kept whole, so -12 in width 2
// stays "-12".
std::string InWidth(int value, int width) {
  std::string digits = Number(value);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

// Row 0 is written with zeros whatever the width; other rows are padded with blanks, so row 8 in
// width 3 gives "RC  8".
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

// Halves round away from zero before printing: 0.125 becomes 12.5, then 13, and prints as 0.13.
std::string Hundredths(Real value, int width) {
  // Rounded in floating point, never through an integer that a large value
  // would overflow; adding 0 turns a rounded -0 into 0. Beyond 1e13 a real
  // holds no hundredths worth rounding, and a hundred times it may not fit.
  const Real rounded = std::fabs(value) < 1e13 ? std::round(value * 100.0) / 100.0 + 0.0 : value;
  return Fixed(rounded, 2, width);
}

std::string GaugeText(Real gauge) { return Fixed(gauge, 3, 6); }

// Reads leading digits only, so "7." gives 7. Stopping after four digits keeps the int from
// overflowing, and no leading digit gives nullopt, which a caller can tell from a real 0.
std::optional<int> TensionNumber(std::string_view tension) {
  constexpr std::size_t kDigits = 4;
  int number = 0;
  std::size_t i = 0;
  while (i < tension.size() && i < kDigits && tension[i] >= '0' && tension[i] <= '9') {
    number = number * 10 + (tension[i] - '0');
    ++i;
  }
  if (i == 0) return std::nullopt;
  return number;
}

void WriteLine(std::ostream& out, std::string_view text) { out << text << '\n'; }

// Wraps at blanks. Gaps inside a line keep their width, while blanks at the start, at a break or
// at the end are dropped. A word longer than the width stands whole on its own line.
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
    // Only trailing blanks were left.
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
  // Writes the last line, and for an empty text an empty one.
  WriteLine(out, line);
}

void WriteCentredLine(std::ostream& out, std::string_view text, int width) {
  const int length = static_cast<int>(text.size());
  // An empty text gives an empty line, not a line of blanks.
  if (length > 0 && length < width)
    out << std::string(static_cast<std::size_t>((width - length) / 2), ' ');
  WriteLine(out, text);
}

// The dashes are as many as the heading's characters, so centring indents both lines alike.
void WriteHeading(std::ostream& out, std::string_view heading, std::string_view note) {
  WriteCentredLine(out, heading);
  WriteCentredLine(out, std::string(heading.size(), '-'));
  if (!note.empty()) WriteCentredLine(out, note);
  WriteLine(out);
}

}  // namespace purlane
