#include <string>

#include "pattern/needles.h"
#include "writer/body.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {

namespace {

// The counter is set to RC000 twice, before the cuff and after it, so the increase and underarm
// rows are counted from the end of the ribbing.
void WriteCuffAndIncreases(std::ostream& out, const Design& design) {
  const GarmentInfo& garment = design.Garment;
  const PatternFigures& f = design.Figures;
  const NeedleRange& cuff = f.Sleeve.Cuff;
  // The count comes from the block itself, so the two always agree.
  const int castOn = NeedleCount(cuff.Left, cuff.Right);
  // The rib tension is printed on both sides of the slash, so 3 reads T3/3. The rib depth comes
  // from the body's figures.
  WriteParagraph(out, "RC000, T" + garment.RibTension.str() + "/" + garment.RibTension.str() +
                          ", " + CarriageAtStart() + ". Cast on " + Number(castOn) +
                          " stitches between " + NeedleBlock(cuff) +
                          " in 1x1 (or desired) rib.  K " + Number(f.Body.RibRows) +
                          " rows.  Transfer sts to main bed.");
  WriteLine(out);
  WriteLine(out, "RC000, T" + garment.MainTension.str() + ", " + CarriageAtStart() +
                     ". Begin increase to armhole.");
  WriteShaping(out, design, ShapedPart::Sleeve, Direction::Widening, f.Sleeve.Increases);
  // Fills the rows between the end of the last increase run and the underarm, where both endings
  // take over.
  WriteKnitTo(out, RunEnd(f.Sleeve.Increases, 0), f.Sleeve.UnderarmRow);
}

void WriteDroppedTop(std::ostream& out, const Design& design) {
  WriteWorkState(out, design, Piece::Sleeve);
  WriteLine(out, "BO all sts.");
  WriteLine(out);
}

void WriteCap(std::ostream& out, const Design& design) {
  const CapFigures& cap = design.Figures.Sleeve.Cap;
  WriteLine(out, RowCount(cap.BindOff.StartRow) +
                     ".  Begin cap shaping, which begins the same as the armhole ");
  WriteLine(out, "decrease for the front and back.  BO " + Number(cap.BindOff.StepStitches) +
                     " sts at the beginning of");
  WriteLine(out, "this and the next row.");
  WriteLine(out);
  // Two single runs are passed as one list, the every-row decreases before the every-other-row
  // ones.
  WriteShaping(out, design, ShapedPart::Sleeve, Direction::Narrowing,
               {cap.EveryRow, cap.EveryOtherRow});
  WriteLine(out, "Continue cap shaping.");
  WriteShaping(out, design, ShapedPart::Sleeve, Direction::Narrowing, cap.Decreases);
  WriteLine(out, RowCount(cap.TopBindOff.StartRow, 3) + ".  BO " +
                     Number(cap.TopBindOff.StepStitches) +
                     " sts at the beginning of this and the next row.");
  WriteLine(out);
  WriteWorkState(out, design, Piece::Sleeve);
  WriteLine(out, "BO all sts.");
  WriteLine(out);
}

}  // namespace

void WriteSleeves(std::ostream& out, const Design& design) {
  const BodyStyle body = design.Garment.BodyStyle;
  WriteHeading(out, "S L E E V E S", "(make 2)");
  WriteBedNotice(out, design, SleeveNeedles(design.Figures));
  switch (body) {
    case BodyStyle::DroppedShoulder:
      WriteLine(out, "The dropped-shoulder sleeve is knitted separately, then joined to");
      WriteLine(out, "the body later.");
      break;
    case BodyStyle::SetInSleeves:
      WriteLine(out, "The set-in sleeves are knitted separately, then joined to the body");
      WriteLine(out, "later.");
      break;
    case BodyStyle::Raglan:
      WriteLine(out, "The raglan sleeves are knitted separately, then joined to the body");
      WriteLine(out, "later.");
      break;
  }
  WriteLine(out);
  WriteCuffAndIncreases(out, design);
  switch (body) {
    case BodyStyle::DroppedShoulder: WriteDroppedTop(out, design); break;
    case BodyStyle::SetInSleeves: WriteCap(out, design); break;
    case BodyStyle::Raglan: WriteRaglanSleeveTop(out, design); break;
  }
  WriteLine(out);
}

}  // namespace purlane
