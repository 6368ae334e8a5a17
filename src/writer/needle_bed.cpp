#include <algorithm>
#include <string>

#include "pattern/needles.h"
#include "writer/document_text.h"
#include "writer/sections.h"

namespace purlane {

std::string BedNotice(const Design& design, int needles, std::string_view remedy) {
  if (needles <= design.BedNeedles) return {};
  return "NOTE: this piece needs " + Number(needles) + " needles; a " + Number(design.BedNeedles) +
         "-needle bed is too narrow: " +
         std::string(remedy.empty() ? "use a coarser gauge or a smaller size" : remedy) + ".";
}

void WriteBedNotice(std::ostream& out, const Design& design, int needles, std::string_view remedy) {
  const std::string notice = BedNotice(design, needles, remedy);
  if (notice.empty()) return;
  WriteParagraph(out, notice);
  WriteLine(out);
}

int BodyNeedles(const PatternFigures& figures) {
  return NeedleCount(figures.Body.CastOn.Left, figures.Body.CastOn.Right);
}

int SleeveNeedles(const PatternFigures& figures) {
  const NeedleRange& cuff = figures.Sleeve.Cuff;
  const int gain = Shaped(figures.Sleeve.Increases);
  return std::max(NeedleCount(cuff.Left, cuff.Right),
                  NeedleCount(MoveNeedle(cuff.Left, -gain), MoveNeedle(cuff.Right, gain)));
}

}  // namespace purlane
