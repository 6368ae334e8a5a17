#pragma once
// The sections of the instructions document, each writing whole lines in order.

#include <ostream>

#include "pattern/session.h"

namespace purlane {

void WriteHeader(std::ostream& out, const Session& session);  // title to "Read all..."
void WriteBack(std::ostream& out, Session& session);
void WriteFront(std::ostream& out, Session& session);  // lowers Shoulder[2].StepTimes
void WriteSleeves(std::ostream& out, Session& session);
void WriteFinishing(std::ostream& out, Session& session);  // ends the document
// "NOTE: this piece needs N needles; ..." and an empty line, at the top of a
// piece whose widest row needs more needles than the session's bed has.
void WriteBedNotice(std::ostream& out, const Session& session, int needles);
// The widest row of the back or front (the cast-on) and of a sleeve (the top
// of its increases).
int BodyNeedles(const PatternFigures& figures);
int SleeveNeedles(const PatternFigures& figures);

// Blocks of the finishing for the placket neck.
void WriteButtonBands(std::ostream& out, Session& session);
void WriteCollar(std::ostream& out, Session& session);

}  // namespace purlane
