#include <string>

#include "pattern/needles.h"
#include "writer/body.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {

namespace {

void WriteCrewOrUNeck(std::ostream& out, const Session& session) {
  const Steps<4>& neck = session.Figures.FrontNeck;
  const NeedleRange centre = CentreNeedles(neck[1].ShapeStitches);
  WriteLine(out,
            RowCount(neck[1].StartRow) + ".  Shape crew or U-neck.  Set carriage to partial knit.");
  WriteLine(out, "Bring all needles EXCEPT the center " + Number(neck[1].ShapeStitches) + " sts (" +
                     NeedleBlock(centre) + ") to HP.");
  WriteLine(out, "Take these center sts off on ravel cord and waste yarn.  Pick");
  WriteLine(out, "them up again later when you knit the neckline ribbing.");
  WriteLine(out);
  WriteLine(out, "Next, begin the neck decrease.  Return the needles on the right");
  // The centre block's own right end went off with it.
  const int first = NeckWork(session.Garment.NeckStyle, neck[2]).Left;
  WriteLine(out, "side of the bed (" + NeedleBlock(first, neck[2].RightNeedle) + ") to WP.");
  WriteLine(out);
  WriteShaping(out, session, ShapedPart::Neck, Direction::Narrowing, neck[2], neck[3]);
}

void WriteVNeck(std::ostream& out, const Session& session) {
  const Steps<4>& neck = session.Figures.FrontNeck;
  WriteLine(out, RowCount(neck[1].StartRow) +
                     ".  Shape V-neck.  Swap the stitches on n[-1] and n[1]; this");
  WriteLine(out, "will make the point of the \"V\" stronger.  Set carriage to partial");
  WriteLine(out, "knit and bring all needles left of \"0\" to HP.  To make shaping");
  WriteLine(out, "easier, the V-neck decreases will be completed before the");
  WriteLine(out, "shoulder shaping begins.");
  WriteLine(out);
  WriteShaping(out, session, ShapedPart::Neck, Direction::Narrowing, neck[1], neck[2]);
}

void WritePlacketNeck(std::ostream& out, const Session& session) {
  const Steps<4>& neck = session.Figures.FrontNeck;
  const std::string crewRow = RowCount(neck[2].StartRow);
  WriteLine(out, RowCount(neck[1].StartRow) +
                     ".  Shape placket neck.  The placket neck is a crew neck with");
  WriteLine(out, "a center section removed for a placket, which is knitted");
  WriteLine(out, "separately and sewn on later, and a collar.  The front is knitted");
  WriteLine(out, "separately on each side of the placket.");
  WriteLine(out);
  WriteLine(out, "Scrap off the center " + Number(neck[1].ShapeStitches) + " sts (" +
                     BareNeedleBlock(neck[1].LeftNeedle, neck[1].RightNeedle) +
                     ").  This will be the bottom");
  WriteLine(out, "of the placket (you will pick these sts up again when you sew on");
  WriteLine(out, "the placket).  K 2 rows. ");
  WriteLine(out);
  WriteLine(out, "Set carriage to partial knit.  Bring all needles on the left side");
  WriteLine(out, "of work to HP, so that the needles in WP are " +
                     BareNeedleBlock(neck[1].RightNeedle + 1, neck[2].RightNeedle) +
                     ".  K straight");
  WriteLine(out, "to " + crewRow + ".");
  WriteLine(out);
  WriteLine(out, crewRow + ".  Shape the crew part of the placket neck. Scrap off the");
  // The placket took the middle of the crew centre; what is left of it on
  // this side comes off now.
  const int from = neck[1].RightNeedle + 1;
  const int to = CentreNeedles(neck[2].ShapeStitches).Right;
  const int inWork = NeckWork(session.Garment.NeckStyle, neck[3]).Left;
  WriteParagraph(out, "center " + Number(neck[2].ShapeStitches) + " sts: the " +
                          Number(NeedleCount(from, to)) + " of them on this side of the placket, " +
                          BareNeedleBlock(from, to) + ", which brings the needles in WP to " +
                          BareNeedleBlock(inWork, neck[2].RightNeedle) + ".");
  WriteShaping(out, session, ShapedPart::Neck, Direction::Narrowing, neck[3], neck[4]);
}

// The right front is shaped and taken off; the left is its mirror image.
void WriteShoulderAndTakeOff(std::ostream& out, Session& session) {
  PatternFigures& f = session.Figures;
  const NeedleRange& right = f.RightShoulderNeedles;
  const NeedleRange& left = f.LeftShoulderNeedles;
  WriteLine(out, "K straight to " + RowCount(f.Shoulder[1].StartRow) + ".");
  WriteLine(out);
  WriteLine(out, "Begin shoulder shaping.");
  // The front shoulder takes one repeat fewer of the second sequence; the
  // lowered figure stays for the rest of this document.
  --f.Shoulder[2].StepTimes;
  WriteShaping(out, session, ShapedPart::Shoulder, Direction::Narrowing, f.Shoulder[1],
               f.Shoulder[2]);
  WriteLine(out, "K straight to " + RowCount(f.TotalRows) + ".");
  WriteLine(out);
  WriteWorkState(out, session, Piece::Front);
  WriteLine(out, "Take off " + NeedleBlock(right, 3, 2) + " for the right shoulder on ");
  WriteLine(out, "ravel cord and waste yarn.  Return RC to " + Number(f.FrontNeck[1].StartRow) +
                     " and begin shaping ");
  WriteLine(out, "left front, reversing all directions.  Take left front off on ");
  WriteLine(out, BareNeedleBlock(left, 3, 3) + ".");
  WriteLeftSideNote(out, LeftSideDifference(Piece::Front, session.Garment.NeckStyle, f),
                    Piece::Front);
  WriteLine(out);
  WriteLine(out);
}

}  // namespace

void WriteFront(std::ostream& out, Session& session) {
  WriteLine(out);
  WriteHeading(out, "F R O N T");
  WriteBedNotice(out, session, BodyNeedles(session.Figures));
  WriteLowerBody(out, session, Piece::Front);
  switch (session.Garment.NeckStyle) {
    case NeckStyle::VNeck: WriteVNeck(out, session); break;
    case NeckStyle::PlacketNeck: WritePlacketNeck(out, session); break;
    default: WriteCrewOrUNeck(out, session); break;
  }
  WriteShoulderAndTakeOff(out, session);
}

}  // namespace purlane
