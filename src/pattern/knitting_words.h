#pragma once
// How the knitting's figures are named in words, wherever they are written:
// row counter readings, needle blocks, stitch counts, the carriage, shaping
// sequences and a bed too narrow for a piece. The document, the plan's table
// and the knit-along all name them through these, so a figure reads the same
// wherever it appears.

#include <string>
#include <string_view>
#include <vector>

#include "pattern/design.h"
#include "pattern/figures.h"
#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/numbers.h"

namespace purlane {

// The row counter as the knitter reads it, "RC98", or "RC 98" in a width of 3;
// the start of a piece is the counter's own "RC000".
std::string RowCount(int row, int width = 0);

// "RC4, RC20, and RC37", "RC4 and RC7", "RC5", or "no row".
std::string RowList(const std::vector<int>& rows);

// "RC046": the row counter as the machine shows it, three digits at least,
// for the plan and the knit-along (the document keeps its own forms).
std::string KnitRowCount(int row);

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
// "39 sts", "1 st".
std::string StitchCount(int count);
// "n[-20..19], 39 sts", or the plain fact that no needle is left.
std::string BlockAndCount(int left, int right);

// A step's sequence: "3s-2r-2x".
std::string Sequence(const ShapingStep& step);

// "NOTE: this piece needs N needles; a B-needle bed is too narrow: ..." for a
// piece wider than the design's bed, with the remedy, or the usual one;
// nothing when it fits.
std::string BedNotice(const Design& design, int needles, std::string_view remedy = {});
// The widest rows of a body piece and of a sleeve.
int BodyNeedles(const PatternFigures& figures);
int SleeveNeedles(const PatternFigures& figures);

}  // namespace purlane
