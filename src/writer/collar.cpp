#include <string>
#include <vector>

#include "pattern/finishing_figures.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {

namespace {

// "RC000, T4/4, carriage at right.  Bring 126 sts (n[-63..62]) in 1x1 rib to
// WP": where every collar, and each of its halves, starts.
std::string CollarStart(const Design& design, int stitches) {
  const std::string rib(design.Garment.RibTension.view());
  return "RC000, T" + rib + "/" + rib + ", " + CarriageAtStart() + ".  Bring " + Number(stitches) +
         " sts (" + NeedleBlock(CentreNeedles(stitches)) + ") in 1x1 rib to WP";
}

// The collar's rows from the main yarn on, to the row and side they end on.
std::string CollarRows(int rows) {
  return "K " + Number(rows) + " rows, to " + RowCount(rows) + ", " +
         CarriageText(kPieceStart.On(rows));
}

// The waste yarn's rows end where the main yarn's begin.
std::string CastOnWithWaste() {
  return "Cast on with ravel and waste, ending with the " + CarriageAtStart() +
         ".  Change to main yarn and ";
}

}  // namespace

void WriteCollar(std::ostream& out, const Design& design) {
  const CollarFigures collar = Collar(design);
  const int stitches = collar.Stitches;
  const int rows = collar.Rows;
  const Side end = kPieceStart.On(rows);

  // A collar too long for the bed is knitted in halves, seamed at the centre
  // back; it is joined to the neck half by half anyway.
  const std::vector<int> halves = CollarHalves(design);
  WriteBedNotice(out, design, stitches,
                 halves.empty() ? std::string()
                                : "knit it in two halves of " + Number(halves[0]) + " and " +
                                      Number(halves[1]) + " sts, seamed at the centre back");
  if (halves.empty()) {
    WriteParagraph(out, "COLLAR.  " + CollarStart(design, stitches) + ".  " + CastOnWithWaste() +
                            CollarRows(rows) + ".  Bind off in ribbing (see directions, below).");
    WriteRibBindOff(out, design, end);
    out << "JOIN COLLAR TO BODY.  Rehang half the collar sts on MB. On these\n"
           "same needles, pick up and hang half of the shirt and neck sts.\n"
           "Bind these sts off together.  Pick up the collar sts on the other\n"
           "side of the neck, hang the other half of the neck and shirt on\n"
           "these same sts, and bind them off together.\n";
    return;
  }
  WriteParagraph(out, "COLLAR, FIRST HALF.  " + CollarStart(design, halves[0]) + ".  " +
                          CastOnWithWaste() + CollarRows(rows) +
                          ".  Bind off in ribbing (see directions, below).");
  WriteRibBindOff(out, design, end);
  WriteParagraph(out, "COLLAR, SECOND HALF.  " + CollarStart(design, halves[1]) +
                          ", and knit it as the first half: cast on with ravel and waste, " +
                          CollarRows(rows) + ", and bind off in ribbing.");
  WriteLine(out);
  WriteParagraph(out,
                 "JOIN COLLAR TO BODY.  Rehang the first half's sts on MB. On these same needles, "
                 "pick up and hang half of the shirt and neck sts, from one side of the placket "
                 "to the center back.  Bind these sts off together.  Pick up the second half's "
                 "sts, hang the other half of the neck and shirt on these same sts, from the "
                 "center back to the other side of the placket, and bind them off together.  "
                 "Seam the two halves together at the center back.");
}

}  // namespace purlane
