#include <algorithm>
#include <string>

#include "pattern/needles.h"
#include "writer/body.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {

void WriteCrewCentreOff(std::ostream& out, const Design& design) {
  const FrontNeckFigures& neck = design.Figures.FrontNeck;
  const int stitches = neck.Centre.StepStitches;
  const NeedleRange centre = CentreNeedles(stitches);
  WriteParagraph(out, SplitRow(neck.StartRow) +
                          ".  Shape crew or U-neck.  Set carriage to partial knit.  Bring all "
                          "needles EXCEPT the center " +
                          Number(stitches) + " sts (" + NeedleBlock(centre) + ") to HP.");
  WriteLine(out, "Take these center sts off on ravel cord and waste yarn.  Pick");
  WriteLine(out, "them up again later when you knit the neckline ribbing.");
  WriteParagraph(out,
                 "To take them off, knit them one row with the ravel cord, then with "
                 "waste yarn, an even number of rows in all, so that the carriage comes "
                 "back to the " +
                     std::string(SideName(kPieceStart.On(neck.StartRow))) +
                     ", where the main yarn waits; then drop them from the needles and "
                     "thread the main yarn again.");
  WriteLine(out);
  WriteLine(out, "Next, begin the neck decrease.  Return the needles on the right");
  // The centre block's own right end went off with it.
  const int first = NeckWork(design.Garment.NeckStyle, neck).Left;
  WriteLine(
      out, "side of the bed (" + NeedleBlock(first, neck.Decreases.First.RightNeedle) + ") to WP.");
  WriteLine(out);
}

void WritePlacketOpening(std::ostream& out, const Design& design) {
  const FrontNeckFigures& neck = design.Figures.FrontNeck;
  const ShapingStep& placket = neck.Placket;
  WriteParagraph(out, SplitRow(neck.StartRow) +
                          ".  Shape placket neck.  The placket neck is a crew neck with a center "
                          "section removed for a placket, which is knitted separately and sewn on "
                          "later, and a collar.  The front is knitted separately on each side of "
                          "the placket.");
  WriteLine(out);
  WriteLine(out, "Scrap off the center " + Number(placket.StepStitches) + " sts (" +
                     BareNeedleBlock(placket.LeftNeedle, placket.RightNeedle) +
                     ").  This will be the bottom");
  WriteLine(out, "of the placket (you will pick these sts up again when you sew on");
  // Both sides knitted on together would carry the yarn across the empty
  // centre; the left side is held at once and started from this row.
  WriteLine(out, "the placket).");
  WriteParagraph(out,
                 "To scrap them off, set the carriage to partial knit, bring the other "
                 "needles to HP and knit the center sts with waste yarn for an even number "
                 "of rows, so that the carriage comes back to the " +
                     std::string(SideName(kPieceStart.On(neck.StartRow))) +
                     ", where the main yarn waits; drop them from the needles, thread the "
                     "main yarn again and return the needles right of them, " +
                     BareNeedleBlock(placket.RightNeedle + 1, neck.Centre.RightNeedle) +
                     ", to WP.");
  WriteLine(out);
}

void WritePlacketCrewPart(std::ostream& out, const Design& design) {
  const FrontNeckFigures& neck = design.Figures.FrontNeck;
  const ShapingStep& placket = neck.Placket;
  const std::string crewRow = RowCount(neck.Centre.StartRow);
  // The placket took the middle of the crew centre; what is left of it on
  // this side comes off now.
  const int from = placket.RightNeedle + 1;
  const int to = CentreNeedles(neck.Centre.StepStitches).Right;
  const int inWork = NeckWork(design.Garment.NeckStyle, neck).Left;
  const std::string work = BareNeedleBlock(inWork, neck.Decreases.First.RightNeedle);
  if (NeedleCount(from, to) > 0 && PlacketCrewBoundOff(design.Figures)) {
    WriteParagraph(out, SplitRow(neck.Centre.StartRow) +
                            ".  Shape the crew part of the placket neck.  Of the center " +
                            Number(neck.Centre.StepStitches) + " sts, the " +
                            Number(NeedleCount(from, to)) + " on this side of the placket, " +
                            BareNeedleBlock(from, to) +
                            ", are at the carriage's edge: bind them off from the carriage "
                            "(scrapped off, they would leave the yarn to float across their "
                            "empty needles), which brings the needles in WP to " +
                            work + ".");
    return;
  }
  WriteLine(out, crewRow + ".  Shape the crew part of the placket neck. Scrap off the");
  const std::string centre = "center " + Number(neck.Centre.StepStitches) + " sts: ";
  if (NeedleCount(from, to) == 0) {
    // A placket as wide as the crew centre leaves none of it on this side.
    WriteParagraph(out, centre +
                            "the placket took all of them on this side, so the needles in WP "
                            "stay " +
                            work + ".");
  } else {
    WriteParagraph(out, centre + "the " + Number(NeedleCount(from, to)) +
                            " of them on this side of the placket, " + BareNeedleBlock(from, to) +
                            ", which brings the needles in WP to " + work + ".");
  }
}

namespace {

void WriteCrewOrUNeck(std::ostream& out, const Design& design) {
  WriteCrewCentreOff(out, design);
  WriteShaping(out, design, ShapedPart::Neck, Direction::Narrowing,
               design.Figures.FrontNeck.Decreases);
}

// No centre stitches come off here, unlike the other two necks: the row is parted at 0 and the
// decreases at the neck edge open the V by themselves.
void WriteVNeck(std::ostream& out, const Design& design) {
  const FrontNeckFigures& neck = design.Figures.FrontNeck;
  WriteParagraph(out, SplitRow(neck.StartRow) +
                          ".  Shape V-neck.  Swap the stitches on n[-1] and n[1]; this will make "
                          "the point of the \"V\" stronger.  Set carriage to partial knit and "
                          "bring all needles left of \"0\" to HP.  To make shaping easier, the "
                          "V-neck decreases will be completed before the shoulder shaping begins.");
  WriteLine(out);
  WriteShaping(out, design, ShapedPart::Neck, Direction::Narrowing, neck.Decreases);
}

void WritePlacketNeck(std::ostream& out, const Design& design) {
  const FrontNeckFigures& neck = design.Figures.FrontNeck;
  const ShapingStep& placket = neck.Placket;
  const std::string crewRow = RowCount(neck.Centre.StartRow);
  WritePlacketOpening(out, design);
  WriteLine(out, "Set carriage to partial knit.  Bring all needles on the left side");
  WriteLine(out, "of work to HP, so that the needles in WP are " +
                     BareNeedleBlock(placket.RightNeedle + 1, neck.Centre.RightNeedle) +
                     ".  K straight");
  WriteLine(out, "to " + crewRow + ".");
  WriteLine(out);
  WritePlacketCrewPart(out, design);
  WriteShaping(out, design, ShapedPart::Neck, Direction::Narrowing, neck.Decreases);
}

// The right front is shaped and taken off; the left is its mirror image.
void WriteShoulderAndTakeOff(std::ostream& out, const Design& design) {
  const PatternFigures& f = design.Figures;
  const NeedleRange& right = f.RightShoulderNeedles;
  const NeedleRange& left = f.LeftShoulderNeedles;
  const FrontNeckFigures& neck = f.FrontNeck;
  const bool shaped = !IsEmpty(f.Shoulder.Front);
  WriteKnitTo(out, RunEnd(neck.Decreases, std::max(neck.StartRow, neck.Centre.StartRow)),
              shaped ? f.Shoulder.Front.First.StartRow : f.Shoulder.StartRow);
  if (!shaped) {
    // The back's one short-row step is the step the front leaves out.
    WriteLine(out, "The front shoulder has no short rows: it is one step short of the");
    WriteLine(out, "back's, which has only one.");
  } else {
    WriteLine(out, "Begin shoulder shaping.");
    WriteShaping(out, design, ShapedPart::Shoulder, Direction::Narrowing, f.Shoulder.Front);
  }
  WriteKnitTo(out, RunEnd(f.Shoulder.Front, f.Shoulder.StartRow), FrontTopRow(f));
  WriteWorkState(out, design, Piece::Front);
  WriteLine(out, "Take off " + NeedleBlock(right, 3, 2) + " for the right shoulder on ");
  const Carriage other = OtherSideStart(f.FrontNeck.StartRow);
  // The left front's needles are held between the carriage and its side.
  WriteParagraph(out, "ravel cord and waste yarn.  Return RC to " + Number(other.Row) +
                          ", take the carriage across the held needles to the " +
                          SideName(other.At) +
                          " (still on partial knit, so that it knits none of them), thread it "
                          "there and begin shaping left front, reversing all directions.  Take "
                          "left front off on");
  WriteLine(out, BareNeedleBlock(left, 3, 3) + ".");
  WriteLeftSideNote(out, LeftSideDifference(Piece::Front, design.Garment.NeckStyle, f),
                    Piece::Front, !IsEmpty(f.Shoulder.Front));
  WriteLine(out);
  WriteLine(out);
}

}  // namespace

void WriteFront(std::ostream& out, const Design& design) {
  WriteLine(out);
  WriteHeading(out, "F R O N T");
  WriteBedNotice(out, design, BodyNeedles(design.Figures));
  WriteLowerBody(out, design, Piece::Front);
  if (design.Garment.BodyStyle == BodyStyle::Raglan) {
    WriteRaglanFrontTop(out, design);
    return;
  }
  switch (design.Garment.NeckStyle) {
    case NeckStyle::VNeck: WriteVNeck(out, design); break;
    case NeckStyle::PlacketNeck: WritePlacketNeck(out, design); break;
    default: WriteCrewOrUNeck(out, design); break;
  }
  WriteShoulderAndTakeOff(out, design);
}

}  // namespace purlane
