#pragma once
// How blocks of needles and shaping sequences are written, the same in every
// passage of the document.

#include <string>

#include "pattern/figures.h"

namespace purlane {

// "n[left..right]"; the bare form "[left..right]" is for the lines that leave
// out the "n".
std::string NeedleBlock(int left, int right);
std::string NeedleBlock(const NeedleRange& block);
std::string BareNeedleBlock(int left, int right);

// The number of needles between two ends, counting none for the "0" mark.
int NeedleCount(int left, int right);

// A step's sequence: "3s-2r-2x".
std::string Sequence(const ShapingStep& step);

}  // namespace purlane
