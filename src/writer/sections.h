#pragma once
// The sections of the instructions document, each writing whole lines in order.

#include <ostream>
#include <string>
#include <string_view>

#include "pattern/design.h"
#include "pattern/finishing_figures.h"
#include "pattern/knitting_words.h"

namespace purlane {

void WriteHeader(std::ostream& out, const Design& design);  // title to "Read all..."
void WriteBack(std::ostream& out, const Design& design);
void WriteFront(std::ostream& out, const Design& design);  // its neck in the chosen style
void WriteSleeves(std::ostream& out, const Design& design);
void WriteFinishing(std::ostream& out, const Design& design);  // ends the document
// "NOTE: this piece needs N needles; ..." and an empty line, at the top of a
// piece whose widest row needs more needles than the design's bed has. A band
// or collar names its own remedy (the pieces it can be knitted in); without
// one, a coarser gauge or a smaller size.
void WriteBedNotice(std::ostream& out, const Design& design, int needles,
                    std::string_view remedy = {});

// A shoulder seam as the finishing names it: the blocks the back and the
// front took it off on and the wearer's side, and what to do where one has a
// stitch more ("" when they match).
std::string ShoulderSeam(const ShoulderJoin& join);
std::string OddShoulderStitch(const ShoulderJoin& join);

// Blocks of the finishing for the placket neck.
void WriteButtonBands(std::ostream& out, const Design& design);
void WriteCollar(std::ostream& out, const Design& design);

}  // namespace purlane
