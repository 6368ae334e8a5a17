#include <string>
#include <vector>

#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "pattern/rules.h"
#include "writer/body.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {

namespace {

// The rows each raglan edge has, which every seam sews row to row.
int RaglanEdgeRows(const PatternFigures& f) { return f.TotalRows - StepEnd(f.Armhole.BindOff); }

// A sequence per line, "RC248 to RC258: dec 1s-1r-10x.", for a shaping that
// goes on beside another, whose needles the rows below name.
void WriteSequences(std::ostream& out, const ShapingRun& run) {
  for (const ShapingStep* step : {&run.First, &run.Second})
    if (!IsEmpty(*step))
      WriteParagraph(out, RowCount(step->StartRow) + " to " + RowCount(StepEnd(*step)) + ": dec " +
                              Sequence(*step) + ".");
}

int LastShapedRow(const ShapingRun& run, int from) { return std::max(RunEnd(run, from), from); }

void WriteVDivision(std::ostream& out, const FrontNeckFigures& neck) {
  WriteParagraph(out, SplitRow(neck.StartRow) +
                          ".  Shape V-neck.  Swap the stitches on n[-1] and n[1]; this will make "
                          "the point of the \"V\" stronger.  Set carriage to partial knit and "
                          "bring all needles left of \"0\" to HP, so that the needles in WP are " +
                          BlockAndCount(1, neck.Decreases.First.RightNeedle) + ".");
  WriteLine(out);
}

void WritePlacketDivision(std::ostream& out, const Design& design) {
  const FrontNeckFigures& neck = design.Figures.FrontNeck;
  WritePlacketOpening(out, design);
  WriteParagraph(out,
                 "Set carriage to partial knit.  Bring all needles on the left side of work to "
                 "HP, so that the needles in WP are " +
                     BlockAndCount(neck.Placket.RightNeedle + 1, neck.Centre.RightNeedle) +
                     ".  The raglan decreases below go on from this row.");
  WriteLine(out);
  WritePlacketCrewPart(out, design);
  WriteLine(out);
}

// The right front from its neck row: the neck's decreases at its left edge
// and the raglan's at its right, with the rows that shape both.
void WriteNeckWithRaglan(std::ostream& out, const Design& design) {
  const PatternFigures& f = design.Figures;
  const FrontNeckFigures& neck = f.FrontNeck;
  const ShapingRun raglan = RaglanFrom(f.Armhole, neck.StartRow);
  WriteParagraph(out,
                 "The neck and the raglan are shaped at the same time on this side.  Read "
                 "these instructions carefully before knitting.");
  if (!IsEmpty(neck.Decreases)) {
    WriteLine(out, "Dec at the neck edge (the left edge of the work):");
    WriteSequences(out, neck.Decreases);
  }
  if (!IsEmpty(raglan)) {
    WriteLine(out, "Dec at the raglan edge (the right edge of the work):");
    WriteSequences(out, raglan);
  }
  const std::vector<int> both = RowsShapingBoth(neck.Decreases, raglan);
  if (both.empty()) {
    WriteParagraph(out, "No row is decreased at both edges.");
  } else {
    WriteParagraph(out, "Both edges are decreased on " + RowList(both) + ".");
  }
  const int shaped =
      std::max(LastShapedRow(neck.Decreases, neck.StartRow), LastShapedRow(raglan, neck.StartRow));
  WriteKnitTo(out, shaped, f.TotalRows);
}

}  // namespace

void WriteRaglanBackTop(std::ostream& out, const Design& design) {
  const PatternFigures& f = design.Figures;
  WriteParagraph(out, RowCount(f.TotalRows) + ".  The work is on " +
                          BlockAndCount(f.NeckNeedles.Left, f.NeckNeedles.Right) +
                          ", all in WP.  Take these sts off on ravel cord and waste yarn for the "
                          "back neck.  Pick them up again later when you knit the neck.");
  WriteLine(out);
}

void WriteRaglanFrontTop(std::ostream& out, const Design& design) {
  const PatternFigures& f = design.Figures;
  const NeckStyle style = design.Garment.NeckStyle;
  switch (style) {
    case NeckStyle::VNeck: WriteVDivision(out, f.FrontNeck); break;
    case NeckStyle::PlacketNeck: WritePlacketDivision(out, design); break;
    case NeckStyle::CrewNeck:
    case NeckStyle::UNeck: WriteCrewCentreOff(out, design); break;
  }
  WriteNeckWithRaglan(out, design);
  const NeedleRange top = RaglanFrontTop(style, f);
  const NeedleRange left{
      f.NeckNeedles.Left,
      static_cast<Figure>(MoveNeedle(f.NeckNeedles.Left, NeedleCount(top.Left, top.Right) - 1))};
  const Carriage other = OtherSideStart(f.FrontNeck.StartRow);
  WriteParagraph(out, RowCount(f.TotalRows) + ".  The work is on " +
                          BlockAndCount(top.Left, top.Right) +
                          ", all in WP.  Take these sts off on ravel cord and waste yarn with the "
                          "neck.  Return RC to " +
                          Number(other.Row) + ", thread the " + CarriageText(other.At) +
                          " and begin shaping the left front, reversing all directions.  Take the "
                          "left front's top off on " +
                          NeedleBlock(left) + " the same way.");
  WriteLeftSideNote(out, LeftSideDifference(Piece::Front, style, f), Piece::Front, false);
  WriteLine(out);
  WriteLine(out);
}

void WriteRaglanSleeveTop(std::ostream& out, const Design& design) {
  const SleeveFigures& sleeve = design.Figures.Sleeve;
  const int top = SleeveTopRow(BodyStyle::Raglan, design.Figures);
  WriteEdgeShaping(out, sleeve.Raglan, kRaglanHeading, top);
  WriteWorkState(out, design, Piece::Sleeve);
  WriteParagraph(out,
                 "The top is straight.  Take these sts off on ravel cord and waste yarn; pick "
                 "them up again later when you knit the neck.  Each raglan edge has the body's " +
                     Number(RaglanEdgeRows(design.Figures)) +
                     " rows above the bind-off, so that it is sewn to the back or the front row "
                     "to row.");
  WriteLine(out);
}

void WriteRaglanSeamsFirst(std::ostream& out, const Design& design) {
  const bool placket = design.Garment.NeckStyle == NeckStyle::PlacketNeck;
  const std::string rows = Number(RaglanEdgeRows(design.Figures));
  if (placket) {
    WriteParagraph(out,
                   "JOIN THE RAGLAN SEAMS.  With right sides together, sew the raglan edges "
                   "of each sleeve to those of the front and the back, row to row (each "
                   "edge has " +
                       rows +
                       " rows above its bind-off), one sleeve on the wearer's left "
                       "and one on the right.");
  } else {
    WriteParagraph(out,
                   "JOIN THREE RAGLAN SEAMS.  With right sides together, sew one sleeve's "
                   "raglan edge to the front on the wearer's left and the other's on the "
                   "wearer's right, then the wearer's right sleeve to the back, row to row "
                   "(each edge has " +
                       rows +
                       " rows above its bind-off).  The wearer's left sleeve stays open "
                       "at the back until the neck is knitted.");
  }
  WriteLine(out);
}

void WriteRaglanSeamLast(std::ostream& out, const Design& design) {
  if (design.Garment.NeckStyle == NeckStyle::PlacketNeck) return;
  WriteParagraph(out,
                 "Join the remaining raglan seam, the wearer's left sleeve to the back, and "
                 "neck ribbing.");
}

}  // namespace purlane
