#include "pattern/calculate.h"
#include "writer/instructions.h"
#include "writer/sections.h"

namespace purlane {

void WriteDocument(std::ostream& out, Session& session) {
  WriteHeader(out, session);
  session.Figures = CalculatePattern(session.Garment, session.Sizes);
  WriteBack(out, session);
  WriteFront(out, session);
  WriteSleeves(out, session);
  WriteFinishing(out, session);
}

}  // namespace purlane
