#include "writer/passages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "writer/document_text.h"

namespace purlane {

namespace {

// The row at which the front's own neck text takes over: every neck style's
// text opens with the first front neck step.
int FrontNeckRow(const PatternFigures& f) { return f.FrontNeck.StartRow; }

// The row where the body text stops and the next passage takes over: the shoulder row for the
// back, the front's first neck row for other pieces. Both body passages use it, so a change here
// moves the end of both.
int ContinueRow(const Design& design, Piece piece) {
  const PatternFigures& f = design.Figures;
  return piece == Piece::Back ? f.Shoulder.StartRow : FrontNeckRow(f);
}

}  // namespace

void WriteKnitTo(std::ostream& out, int from, int to) {
  if (to > from) WriteParagraph(out, "K straight to " + RowCount(to) + ".");
  WriteLine(out);
}

// The carriage side is worked out from the row number, so a caller cannot name a side that
// disagrees with its row.
std::string SplitRow(int row) { return RowCount(row) + ", " + CarriageText(kPieceStart.On(row)); }

void WriteBodyStart(std::ostream& out, const Design& design) {
  const GarmentInfo& g = design.Garment;
  const PatternFigures& f = design.Figures;
  const NeedleRange& body = f.Body.CastOn;
  const int stitches = NeedleCount(body.Left, body.Right);
  WriteParagraph(
      out, "RC000, T" + g.RibTension.str() + "/" + g.RibTension.str() + ", " + CarriageAtStart() +
               ". Cast on " + Number(stitches) + " stitches between " + NeedleBlock(body) +
               " in 1x1 (or desired) rib.  K " + Number(f.Body.RibRows) + " rows, about " +
               LengthText(f.Body.RibLength, design.Units) + ".  Transfer sts to main bed.");
  WriteLine(out);
  // The counter goes back to 000 after the rib, so the rib's rows are not part of the row numbers
  // in the passages that follow.
  WriteParagraph(out, "RC000, T" + g.MainTension.str() + ", " + CarriageAtStart() +
                          ". Reset RC to 000 and knit on all " + Number(stitches) + " sts, " +
                          NeedleBlock(body) + ".");
}

void WriteDroppedBody(std::ostream& out, const Design& design) {
  const BodyFigures& body = design.Figures.Body;
  WriteParagraph(out, "K straight to " + RowCount(body.MarkerRow) + ".");
  WriteLine(out);
  // The dropped sleeve is sewn in between the marks and the shoulder.
  const bool fits = MarksFitTheSleeve(design.Figures, design.Garment);
  WriteParagraph(out,
                 RowCount(body.MarkerRow) +
                     ".  Mark the underarm: hang a short length of contrast yarn on each end "
                     "needle, n[" +
                     Number(body.CastOn.Left) + "] and n[" + Number(body.CastOn.Right) + "].  " +
                     (fits ? "They stand half the sleeve's top below the shoulder, so that the "
                             "sleeve fits between the marks of back and front."
                           : "They stand as low as the front's neck allows: ease the sleeve's "
                             "top in between the marks of back and front."));
  // The same passage serves the back and the front, which stop at different rows.
  const int back = ContinueRow(design, Piece::Back);
  const int front = ContinueRow(design, Piece::Front);
  // When the rows agree a single target is enough, and WriteKnitTo leaves the sentence out if the
  // marks already stand at that row. Otherwise the text names both rows, since it does not know
  // which piece is being knitted.
  if (back == front) {
    WriteKnitTo(out, body.MarkerRow, back);
  } else {
    WriteParagraph(out, "K straight to " + RowCount(back) + " on the back, or to " +
                            RowCount(front) + " on the front.");
    WriteLine(out);
  }
}

void WriteSetInBody(std::ostream& out, const Design& design, Piece piece) {
  const ArmholeFigures& armhole = design.Figures.Armhole;
  WriteKnitTo(out, 0, armhole.BindOff.StartRow);
  WriteEdgeShaping(out, armhole, "ARMHOLE SHAPING", ContinueRow(design, piece));
}

void WriteRaglanBody(std::ostream& out, const Design& design, Piece piece) {
  const PatternFigures& f = design.Figures;
  WriteKnitTo(out, 0, f.Armhole.BindOff.StartRow);
  if (piece == Piece::Back) {
    WriteEdgeShaping(out, f.Armhole, kRaglanHeading, f.TotalRows);
    return;
  }
  WriteEdgeShaping(out, RaglanBelow(f.Armhole, f.FrontNeck.StartRow), kRaglanHeading,
                   f.FrontNeck.StartRow);
}

void WriteEdgeShaping(std::ostream& out, const ArmholeFigures& armhole, std::string_view heading,
                      int to) {
  int row = armhole.BindOff.StartRow;
  std::string opening = RowCount(row) + ".  " + std::string(heading) + ".  ";
  bool decreasing = false;
  for (const ArmholeStage& stage : ArmholeStages(armhole, to)) {
    const ShapingStep& step = *stage.Step;
    const std::string leaving = ", leaving " + BlockAndCount(stage.Left, stage.Right);
    if (stage.BindOff) {
      const std::string rows = step.StepTimes == 2
                                   ? "this and the next row"
                                   : "each of the next " + Number(step.StepTimes) + " rows";
      WriteParagraph(out, opening + "BO " + Number(step.StepStitches) +
                              " sts at the beginning of " + rows + leaving + " at " +
                              RowCount(stage.EndRow) + ".");
    } else {
      if (!decreasing) WriteParagraph(out, opening + "Dec at both edges:");
      decreasing = true;
      WriteParagraph(out, RowCount(step.StartRow) + " to " + RowCount(stage.EndRow) + ": dec " +
                              Sequence(step) + leaving + ".");
    }
    opening.clear();
    row = stage.EndRow;
  }
  WriteKnitTo(out, row, to);
}

namespace {

// One row of the back's first shoulder and neck: the needles left in WP.
std::string RowEntry(int row, int left, int right) {
  // Once the neck and shoulder are all held there is no block left to name, so the row is
  // described in words instead.
  const int count = NeedleCount(left, right);
  return RowCount(row) + "  " +
         (count == 0 ? std::string("all in HP") : BlockAndCount(left, right));
}

}  // namespace

// The needles in WP row by row, the rows the knitting plan follows.
void WriteBackShoulderRows(std::ostream& out, const Design& design) {
  std::vector<std::string> entries;
  // Rows that are not marked as listed belong to the plan but are left out of the text.
  for (const BackRow& row : BackFirstSide(design.Figures))
    if (row.Listed) entries.push_back(RowEntry(row.Row, row.Left, row.Right));

  WriteLine(out);
  constexpr std::size_t kIndent = 3;
  constexpr std::size_t kColumn = 30;
  for (std::size_t i = 0; i < entries.size(); i += 2) {
    std::string line = std::string(kIndent, ' ') + entries[i];
    if (i + 1 < entries.size()) {
      const std::string& second = entries[i + 1];
      // The second entry starts at offset 33, or three blanks after a longer first one: a line of
      // 32 characters, indent included, puts it at 35. If it would then run past the document's
      // width, the first entry is written alone and the second gets the next line. An odd last
      // entry also stands alone.
      const std::size_t at = std::max(kIndent + kColumn, line.size() + 3);
      if (at + second.size() <= static_cast<std::size_t>(kDocumentWidth)) {
        line.append(at - line.size(), ' ').append(second);
      } else {
        out << line << '\n';
        line = std::string(kIndent, ' ') + second;
      }
    }
    out << line << '\n';
  }
  WriteLine(out);
}

namespace {

// Picks the block that the lead-in names and the steps then change. The neck and shoulder blocks
// depend on the neck style, because what came off at the centre decides where the work begins. The
// left edge is switched off for the shoulder, whose shaping LeadIn places at the right edge; a
// sleeve keeps the default edges and takes the first step's needles as they are.
Work StartingWork(const Design& design, ShapedPart kind, const ShapingStep& first) {
  switch (kind) {
    case ShapedPart::Neck: return NeckWork(design.Garment.NeckStyle, design.Figures.FrontNeck);
    case ShapedPart::Shoulder:
      // The armhole edge of the right front stays; the shoulder is what the
      // neck left.
      return {.Left = FrontShoulderLeft(design.Garment.NeckStyle, design.Figures, first.LeftNeedle),
              .Right = first.RightNeedle,
              .LeftEdge = false};
    case ShapedPart::Sleeve: break;
  }
  return {.Left = first.LeftNeedle, .Right = first.RightNeedle};
}

// Each lead-in ends with a colon because WriteShaping lists the steps beneath it. The edges are
// those of the right front: the neck is at its left edge and the shoulder at its right.
std::string LeadIn(ShapedPart kind, Direction direction, const Work& work) {
  const bool narrowing = direction == Direction::Narrowing;
  const std::string from = ", starting with " + BlockAndCount(work.Left, work.Right) + " in WP";
  switch (kind) {
    case ShapedPart::Neck:
      return (narrowing ? "Dec" : "Inc") +
             std::string(" at the neck edge (the left edge of the work)") + from + ":";
    case ShapedPart::Shoulder:
      if (!narrowing) {
        return "Return the shoulder needles from HP to WP at the outer edge (the right edge of the "
               "work)" +
               from + ", on the side of the carriage:";
      }
      // Needles held on the far side make the next row stop short of them, and the wrap closes the
      // hole that turning there would leave.
      return "Shortrow the shoulder at its outer edge (the right edge of the work)" + from +
             ".  Bring the needles to HP on the side OPPOSITE the carriage, and wrap the yarn "
             "around the "
             "needle in HP beside it (towards carriage) before knitting the next row:";
    case ShapedPart::Sleeve:
      return (narrowing ? "Dec" : "Inc") + std::string(" at both edges") + from + ":";
  }
  return {};
}

// Shoulder stitches are held or returned, not lost or made, so the step says where the needles go:
// 2s-2r-3x becomes "2s-2r-3x to HP" for a shoulder being narrowed, but "dec 2s-2r-3x" for a neck.
std::string Action(ShapedPart kind, Direction direction, const ShapingStep& step) {
  const bool narrowing = direction == Direction::Narrowing;
  if (kind == ShapedPart::Shoulder) return Sequence(step) + (narrowing ? " to HP" : " to WP");
  return (narrowing ? "dec " : "inc ") + Sequence(step);
}

}  // namespace

void WriteShaping(std::ostream& out, const Design& design, ShapedPart kind, Direction direction,
                  const ShapingRun& run) {
  if (IsEmpty(run)) return;
  Work work = StartingWork(design, kind, run.First);
  WriteParagraph(out, LeadIn(kind, direction, work));
  for (const ShapingStep* step : {&run.First, &run.Second}) {
    if (IsEmpty(*step)) continue;
    // The block is changed before it is described, and it is kept for the second step, which
    // starts from what the first one left. At a neck edge with 40 stitches in work, 1s-2r-3x
    // leaves 37, and a following 1s-4r-2x leaves 35.
    work.Shape(Shaped(*step), direction);
    std::string result = (direction == Direction::Narrowing ? ", leaving " : ", making ") +
                         BlockAndCount(work.Left, work.Right);
    if (kind == ShapedPart::Shoulder)
      result += NeedleCount(work.Left, work.Right) == 0 ? " in WP" : ", in WP";
    WriteParagraph(out, RowCount(step->StartRow) + " to " + RowCount(StepEnd(*step)) + ": " +
                            Action(kind, direction, *step) + result + ".");
  }
}

namespace {

void WriteWorkOn(std::ostream& out, int row, int left, int right) {
  WriteParagraph(
      out, RowCount(row) + ".  The work is on " + BlockAndCount(left, right) + ", all in WP.");
}

}  // namespace

void WriteWorkState(std::ostream& out, const Design& design, Piece piece) {
  const PatternFigures& f = design.Figures;
  switch (piece) {
    case Piece::Back:
      WriteWorkOn(out, f.TotalRows, f.LeftShoulderNeedles.Left, f.RightShoulderNeedles.Right);
      return;
    case Piece::Front: {
      const NeedleRange& shoulder = f.RightShoulderNeedles;
      const int row = FrontTopRow(f);
      if (IsEmpty(f.Shoulder.Front)) {
        WriteWorkOn(out, row, shoulder.Left, shoulder.Right);
        return;
      }
      // The short-rowed stitches must knit once more before they come off; the
      // shoulder holds what its shaping started from. The left front is still
      // held on the bed, so the carriage stays on partial knit: full knit would
      // knit its needles too. The row starts at the neck edge, where the yarn
      // is, so that it carries no float across the held needles.
      WriteParagraph(
          out, RowCount(row) +
                   ", carriage at the neck edge.  Leave the carriage on partial knit, so that the "
                   "left front "
                   "stays in HP.  Return the shoulder needles from HP to WP and K one "
                   "row over " +
                   BlockAndCount(FrontShoulderLeft(design.Garment.NeckStyle, f, shoulder.Left),
                                 shoulder.Right) +
                   ", so that all of them are in WP at " + RowCount(row + 1) + ".");
      return;
    }
    case Piece::Sleeve: {
      // A dropped-shoulder sleeve ends at its underarm row; a cap ends two
      // rows after its last bind-off began; a raglan at the body's top.
      const int row = SleeveTopRow(design.Garment.BodyStyle, f);
      const Work work = SleeveTopWork(design.Garment.BodyStyle, f);
      WriteWorkOn(out, row, work.Left, work.Right);
      return;
    }
    case Piece::Finishing: return;  // its pieces come off as they are bound off
  }
}

void WriteRibBindOff(std::ostream& out, const Design& design, Side ribEnd) {
  const std::optional<int> rib = TensionNumber(design.Garment.RibTension.view());
  const std::string looser =
      rib ? "T" + Number(*rib + 2) + " (two whole numbers looser than the rib)"
          : "a tension two whole numbers looser than the rib";
  // The looser row takes the carriage across, and the bind-off starts where
  // it and the yarn then are.
  const std::string side = SideName(Opposite(ribEnd));
  WriteParagraph(
      out,
      "BIND OFF IN RIBBING.  Transfer the ribber sts to the main bed, so that every needle of "
      "the band holds one st.  K one row at " +
          looser + ", which takes the carriage to the " + side +
          ".  Then bind off loosely with the latch tool from the " + side +
          ", pulling each st through the one before it, so that the edge stretches as far as "
          "the rib does.");
  WriteLine(out);
}

}  // namespace purlane
