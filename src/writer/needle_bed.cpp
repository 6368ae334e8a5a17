#include <string>

#include "writer/document_text.h"
#include "writer/sections.h"

namespace purlane {

void WriteBedNotice(std::ostream& out, const Design& design, int needles, std::string_view remedy) {
  const std::string notice = BedNotice(design, needles, remedy);
  if (notice.empty()) return;
  WriteParagraph(out, notice);
  WriteLine(out);
}

}  // namespace purlane
