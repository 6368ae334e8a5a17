#include <algorithm>

#include "pattern/needles.h"
#include "writer/document_text.h"
#include "writer/sections.h"

namespace purlane {

void WriteBedNotice(std::ostream& out, const Session& session, int needles) {
  if (needles <= session.BedNeedles) return;
  WriteParagraph(out, "NOTE: this piece needs " + Number(needles) + " needles; a " +
                          Number(session.BedNeedles) +
                          "-needle bed is too narrow: use a coarser gauge or a smaller size.");
  WriteLine(out);
}

int BodyNeedles(const PatternFigures& figures) {
  const ShapingStep& body = figures.Armhole[1];
  return NeedleCount(body.LeftNeedle, body.RightNeedle);
}

int SleeveNeedles(const PatternFigures& figures) {
  const ShapingStep& cuff = figures.SleeveIncrease[1];
  const int gain = Shaped(cuff) + Shaped(figures.SleeveIncrease[2]);
  return std::max(
      NeedleCount(cuff.LeftNeedle, cuff.RightNeedle),
      NeedleCount(MoveNeedle(cuff.LeftNeedle, -gain), MoveNeedle(cuff.RightNeedle, gain)));
}

}  // namespace purlane
