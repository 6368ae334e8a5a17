#include <string>

#include "pattern/needles.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {

namespace {

void WriteCuffAndIncreases(std::ostream& out, const Session& session) {
  const GarmentInfo& garment = session.Garment;
  const PatternFigures& f = session.Figures;
  const ShapingStep& cuff = f.SleeveIncrease[1];
  // The count comes from the block itself, so the two always agree.
  const int castOn = NeedleCount(cuff.LeftNeedle, cuff.RightNeedle);
  WriteLine(out, "RC000, T" + garment.RibTension.str() + "/" + garment.RibTension.str() +
                     ". Cast on " + Number(castOn) + " stitches between " +
                     NeedleBlock(cuff.LeftNeedle, cuff.RightNeedle) + " in 1x1 (or");
  WriteLine(out, "desired) rib.  K " + Number(f.RibRows) + " rows.  Transfer sts to main bed.");
  WriteLine(out);
  WriteLine(out, "RC000, T" + garment.MainTension.str() + ". Begin increase to armhole.");
  WriteShaping(out, session, ShapedPart::Sleeve, Direction::Widening, f.SleeveIncrease[1],
               f.SleeveIncrease[2]);
  WriteLine(out, "K straight to " + RowCount(f.SleeveTop[1].StartRow) + ".");
  WriteLine(out);
}

void WriteDroppedTop(std::ostream& out, const Session& session) {
  WriteWorkState(out, session, Piece::Sleeve);
  WriteLine(out, "BO all sts.");
  WriteLine(out);
}

void WriteCap(std::ostream& out, const Session& session) {
  const Steps<6>& cap = session.Figures.SleeveTop;
  WriteLine(out, RowCount(cap[1].StartRow) +
                     ".  Begin cap shaping, which begins the same as the armhole ");
  WriteLine(out, "decrease for the front and back.  BO " + Number(cap[1].StepStitches) +
                     " sts at the beginning of");
  WriteLine(out, "this and the next row.");
  WriteLine(out);
  WriteShaping(out, session, ShapedPart::Sleeve, Direction::Narrowing, cap[2], cap[3]);
  WriteLine(out, "Continue cap shaping.");
  WriteShaping(out, session, ShapedPart::Sleeve, Direction::Narrowing, cap[4], cap[5]);
  WriteLine(out, RowCount(cap[6].StartRow, 3) + ".  BO " + Number(cap[6].StepStitches) +
                     " sts at the beginning of this and the next row.");
  WriteLine(out);
  WriteWorkState(out, session, Piece::Sleeve);
  WriteLine(out, "BO all sts.");
  WriteLine(out);
}

}  // namespace

void WriteSleeves(std::ostream& out, Session& session) {
  const bool dropped = session.Garment.BodyStyle == BodyStyle::DroppedShoulder;
  WriteHeading(out, "S L E E V E S", "(make 2)");
  WriteBedNotice(out, session, SleeveNeedles(session.Figures));
  if (dropped) {
    WriteLine(out, "The dropped-shoulder sleeve is knitted separately, then joined to");
    WriteLine(out, "the body later.");
  } else {
    WriteLine(out, "The set-in sleeves are knitted separately, then joined to the body");
    WriteLine(out, "later.");
  }
  WriteLine(out);
  WriteCuffAndIncreases(out, session);
  if (dropped) {
    WriteDroppedTop(out, session);
  } else {
    WriteCap(out, session);
  }
  WriteLine(out);
}

}  // namespace purlane
