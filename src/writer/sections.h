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
// Blocks of the finishing for the placket neck.
void WriteButtonBands(std::ostream& out, Session& session);
void WriteCollar(std::ostream& out, Session& session);

}  // namespace purlane
