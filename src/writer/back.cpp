#include <string>

#include "writer/body.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {

namespace {

// Completes the sentence that WriteBack leaves open at "bring". A second step with StepTimes of 0
// means the run has a single sequence, and the sentence then ends after the first.
void WriteShoulderSequences(std::ostream& out, const ShapingRun& run) {
  const ShapingStep& first = run.First;
  const ShapingStep& second = run.Second;
  if (second.StepTimes > 0) {
    WriteLine(out,
              Sequence(first) + " to HP, then " + Sequence(second) + ", on the side OPPOSITE the");
    WriteLine(out, "carriage.");
  } else {
    WriteLine(out, Sequence(first) + " to HP on the side OPPOSITE the carriage.");
  }
}

// Starts in lower case because it carries on from the paragraph ending "Then, starting on this
// row,". The row count covers both sequences of Sides, whether or not the second is written out.
void WriteNeckSequences(std::ostream& out, const BackNeckFigures& neck) {
  const ShapingStep& first = neck.Sides.First;
  const ShapingStep& second = neck.Sides.Second;
  WriteLine(out, "shortrow " + Number(neck.ShortRows.Stitches) + " stitches in " +
                     Number(RowsOfSequences(neck.Sides)) + " rows.  To do this, bring " +
                     Sequence(first) + " to HP");
  if (second.StepTimes > 0) {
    WriteLine(out, "ON THE INSIDE (neck side) of work, then " + Sequence(second) + ".");
  } else {
    WriteLine(out, "ON THE INSIDE (neck side) of work.");
  }
}

// The labels passed in are padded to 16 characters, so the needle blocks line up beneath each
// other; a new label needs the same width.
void WriteTakeOffLine(std::ostream& out, std::string_view label, const NeedleRange& block) {
  WriteLine(out,
            std::string("                    ") + std::string(label) + NeedleBlock(block, 3, 2));
}

}  // namespace

void WriteLowerBody(std::ostream& out, const Design& design, Piece piece) {
  WriteBodyStart(out, design);
  switch (design.Garment.BodyStyle) {
    case BodyStyle::DroppedShoulder: WriteDroppedBody(out, design); break;
    case BodyStyle::SetInSleeves: WriteSetInBody(out, design, piece); break;
    case BodyStyle::Raglan: WriteRaglanBody(out, design, piece); break;
  }
}

void WriteLeftSideNote(std::ostream& out, const SideDifference& difference, Piece piece,
                       bool shoulderSteps) {
  if (!difference.Any()) return;
  // Only the sign counts: the note says "one needle" for any difference that is not zero.
  const auto more = [](int by) { return by > 0 ? std::string("more") : std::string("fewer"); };
  std::string differs;
  std::string does;
  if (difference.Neck != 0) {
    differs = "one needle " + more(difference.Neck) + " at the neck";
    does = piece == Piece::Back
               ? "bring one needle " + more(difference.Neck) + " to HP with the last neck step"
               : "decrease one stitch " + more(difference.Neck) + " with the last neck decrease";
  }
  // With Neck 1 and Shoulder -1 on the back, differs becomes "one needle more at the neck and one
  // needle fewer at the shoulder". The joining words go in only when the neck part has already put
  // text there.
  if (difference.Shoulder != 0) {
    differs += (differs.empty() ? "" : " and ") + std::string("one needle ") +
               more(difference.Shoulder) + " at the shoulder";
    does += (does.empty() ? "" : ", and ") +
            (shoulderSteps
                 ? "bring one needle " + more(difference.Shoulder) +
                       " to HP with the last shoulder step"
                 : "take off one needle " + more(difference.Shoulder) + " with the left shoulder");
  }
  WriteParagraph(out, "The left side has " + differs + " than the right: " + does + ".");
}

void WriteBack(std::ostream& out, const Design& design) {
  const PatternFigures& f = design.Figures;

  WriteHeading(out, "B A C K");
  WriteBedNotice(out, design, BodyNeedles(f));
  WriteLowerBody(out, design, Piece::Back);
  if (design.Garment.BodyStyle == BodyStyle::Raglan) {
    WriteRaglanBackTop(out, design);
    return;
  }

  WriteLine(out, RowCount(f.Shoulder.StartRow) +
                     ": SHOULDER AND NECK SHAPING.  Set machine to partial knit.");
  WriteLine(out, "Shoulder and neck shaping must be done at the same time.  Read");
  WriteLine(out, "these instructions carefully before knitting.");
  WriteLine(out);
  WriteLine(out, "SHOULDER.  " + RowCount(f.Shoulder.StartRow, 3) + ".  You need to shortrow " +
                     Number(f.Shoulder.ShortRows.Stitches) + " stitches per shoulder");
  WriteLine(out, "in " + Number(RowsOfSequences(f.Shoulder.Back)) +
                     " rows, so ON THE OUTSIDE (shoulder side) of work, bring");
  WriteShoulderSequences(out, f.Shoulder.Back);
  WriteLine(out);
  // The first neck step is worked on the row of the division, with it.
  WriteParagraph(out, "NECK.  " + RowCount(f.BackNeck.StartRow) + ", " +
                          CarriageText(kPieceStart.On(f.BackNeck.StartRow)) +
                          ".  First, divide work in half by bringing all needles left of \"0\" "
                          "(opposite the carriage) to HP.  In addition to those needles, bring "
                          "the first " +
                          Number(BackNeckFirstHold(f)) +
                          " needles RIGHT of \"0\" to HP.  Then, starting on this row,");
  WriteNeckSequences(out, f.BackNeck);
  WriteLine(out);
  WriteLine(out, "This means that starting with the row to begin shoulder");
  WriteLine(out, "decreases, the following needles will be in WP (and the rest in");
  WriteLine(out, "HP).  To prevent holes during shortrowing, be sure to wrap yarn");
  WriteLine(out, "around the needle in HP beside it (towards carriage) before");
  WriteLine(out, "knitting the next row.");
  WriteBackShoulderRows(out, design);
  const Carriage other = OtherSideStart(f.BackNeck.StartRow);
  WriteParagraph(out, "When the first shoulder is completed, break the yarn, reset RC to " +
                          Number(other.Row) + " with the " + CarriageText(other.At) +
                          " and rethread it, then begin shaping the other shoulder and neck, "
                          "reversing all directions.");
  WriteLeftSideNote(out, LeftSideDifference(Piece::Back, design.Garment.NeckStyle, f), Piece::Back);
  WriteLine(out, "When both shoulders and the neck are completed, set machine to");
  WriteLine(out, "full knit, break yarn and rethread carriage, and K one row over");
  WriteLine(out, "all sts.  Divide the work as shown below and take off the");
  WriteLine(out, "shoulders and neck separately on ravel cord and waste yarn.");
  WriteLine(out);
  WriteTakeOffLine(out, "left shoulder:  ", f.LeftShoulderNeedles);
  WriteTakeOffLine(out, "neck:           ", f.NeckNeedles);
  WriteTakeOffLine(out, "right shoulder: ", f.RightShoulderNeedles);
}

}  // namespace purlane
