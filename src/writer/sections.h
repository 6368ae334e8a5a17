#pragma once
// The sections of the instructions document, each writing whole lines in order.

#include <ostream>

#include "pattern/design.h"

namespace purlane {

void WriteHeader(std::ostream& out, const Design& design);  // title to "Read all..."
void WriteBack(std::ostream& out, const Design& design);
void WriteFront(std::ostream& out, const Design& design);  // lowers Shoulder[2].StepTimes
void WriteSleeves(std::ostream& out, const Design& design);
void WriteFinishing(std::ostream& out, const Design& design);  // ends the document
// "NOTE: this piece needs N needles; ..." and an empty line, at the top of a
// piece whose widest row needs more needles than the design's bed has.
void WriteBedNotice(std::ostream& out, const Design& design, int needles);
// The widest row of the back or front (the cast-on) and of a sleeve (the top
// of its increases).
int BodyNeedles(const PatternFigures& figures);
int SleeveNeedles(const PatternFigures& figures);

// Blocks of the finishing for the placket neck.
void WriteButtonBands(std::ostream& out, const Design& design);
void WriteCollar(std::ostream& out, const Design& design);

}  // namespace purlane
