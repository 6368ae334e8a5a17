#pragma once
// How the document writes what it names: row counter readings, needle blocks,
// shaping sequences, numbers, inches, tensions, and its lines and paragraphs.
// Every passage and section writes through these, so a figure reads the same
// wherever it appears.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "garment/records.h"
#include "pattern/figures.h"
#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/numbers.h"

namespace purlane {

// Every line of the document fits this many columns; headings and the title
// are centred in them.
inline constexpr int kDocumentWidth = 65;

// The row counter as the knitter reads it, "RC98", or "RC 98" in a width of 3;
// the start of a piece is the counter's own "RC000".
std::string RowCount(int row, int width = 0);

// "RC4, RC20, and RC37", "RC4 and RC7", "RC5", or "no row".
std::string RowList(const std::vector<int>& rows);

// "n[left..right]"; the bare form "[left..right]" is for the lines that leave
// out the "n". Widths pad either end, as in the take-off lines.
std::string NeedleBlock(int left, int right);
std::string NeedleBlock(const NeedleRange& block, int leftWidth = 0, int rightWidth = 0);
std::string BareNeedleBlock(int left, int right);
std::string BareNeedleBlock(const NeedleRange& block, int leftWidth = 0, int rightWidth = 0);
// "carriage at right": where the carriage is at a row a passage names.
std::string CarriageText(Side side);
// Where every piece casts on and starts its main knitting.
std::string CarriageAtStart();
// A length in the design's unit as a sentence names it: "2.73 inches",
// "6.9 cm".
std::string LengthText(Real inches, LengthUnit unit);
// "39 sts", "1 st".
std::string StitchCount(int count);
// "n[-20..19], 39 sts", or the plain fact that no needle is left.
std::string BlockAndCount(int left, int right);

// A step's sequence: "3s-2r-2x".
std::string Sequence(const ShapingStep& step);

// One whole line.
void WriteLine(std::ostream& out, std::string_view text = {});
// A paragraph broken at blanks so that no line passes the document's width. A
// word (a needle block, a sequence) is never split; the blanks at a break are
// dropped, and two blanks after a full stop survive inside a line.
void WriteParagraph(std::ostream& out, std::string_view text);
// (width - length) div 2 blanks, the text, no trailing blanks; an empty text
// gives an empty line.
void WriteCentredLine(std::ostream& out, std::string_view text, int width = kDocumentWidth);
// A section heading centred in the document's width, its underline of
// hyphens, an optional centred note such as "(make 2)", then an empty line.
void WriteHeading(std::ostream& out, std::string_view heading, std::string_view note = {});

}  // namespace purlane
