#include "writer/instructions.h"
#include "writer/sections.h"

namespace purlane {

void WriteDocument(std::ostream& out, const Design& design) {
  WriteHeader(out, design);
  WriteBack(out, design);
  WriteFront(out, design);
  WriteSleeves(out, design);
  WriteFinishing(out, design);
}

}  // namespace purlane
