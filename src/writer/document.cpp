#include "writer/document_text.h"
#include "writer/finished_measurements.h"
#include "writer/instructions.h"
#include "writer/sections.h"

namespace purlane {

void WriteDocument(std::ostream& out, const Design& design) {
  WriteHeader(out, design);
  WriteBack(out, design);
  WriteFront(out, design);
  WriteSleeves(out, design);
  WriteFinishing(out, design);
  // Last, so that the pages before it stay as a knitter marked them.
  WriteLine(out);
  WriteFinishedMeasurements(out, design);
}

}  // namespace purlane
