#include <algorithm>
#include <string>
#include <vector>

#include "pattern/finishing_figures.h"
#include "writer/document_text.h"
#include "writer/sections.h"

namespace purlane {

namespace {

// A band too short for three buttonholes says how many it has room for.
void WriteFewerButtonholes(std::ostream& out, const PlacketBandFigures& bands) {
  const std::size_t holes = bands.Buttonholes.size();
  // The wording below handles only 0, 1 and 2. The count picks both words: 2 gives "too short for
  // three" and "so it has two", 1 gives "too short for two" and "so it has one".
  if (holes >= 3) return;
  const std::string apart =
      "a button's width (" + Number(bands.ButtonRows) + " rows) of band between them";
  if (holes == 0) {
    WriteParagraph(out, "The band is too short for a buttonhole.");
  } else {
    WriteParagraph(out, std::string("The band is too short for ") + (holes == 2 ? "three" : "two") +
                            " buttonholes with " + apart + ", so it has " +
                            (holes == 2 ? "two" : "one") + ".");
  }
}

}  // namespace

void WriteButtonBands(std::ostream& out, const Design& design) {
  const PlacketBandFigures bands = PlacketBands(design);
  const int tension = bands.Tension;
  const int stitches = bands.Stitches;
  const NeedleRange needles = bands.Needles;
  const int rows = bands.Rows;
  const std::vector<int>& holes = bands.Buttonholes;
  const std::string markers = RowList(holes);
  // Each half of the folded band gets its buttonhole near the middle of that
  // half, with a stitch left between it and the fold at "0" where the half
  // has room for one: a hole that reaches the fold opens the band's edge.
  const int centre = needles.Right / 2;
  const bool wide = needles.Right > 6;
  const int holeNeedles = wide ? 4 : 2;
  const int inner =
      std::max(wide ? centre - 2 : centre, std::min(2, needles.Right - holeNeedles + 1));
  const int outer = inner + holeNeedles - 1;

  out << "The placket neck is knitted in three pieces: the button and\n"
         "buttonhole bands and the collar.  On a woman's garment, the right\n"
         "band is the buttonhole band.\n"
         "\n";

  WriteBedNotice(out, design, stitches);
  // Each band starts at the right, as every piece does, and is bound off
  // from where its rows leave the carriage.
  const std::string start = ", " + CarriageAtStart() + ".  ";
  const std::string end = " at " + RowCount(rows) + ", " + CarriageText(kPieceStart.On(rows));
  WriteParagraph(out, "BUTTON BAND.  RC000, T" + Number(tension) + " (one T tighter than main)" +
                          start + "Cast on " + Number(stitches) + " sts (" + NeedleBlock(needles) +
                          ") on MB. K " + Number(rows) +
                          " rows AND AT THE SAME TIME put a marker on " + markers + ".  Bind off" +
                          end + ".  Sew to correct front opening.");
  WriteFewerButtonholes(out, bands);
  out << "\n";

  WriteParagraph(out, "BUTTONHOLE BAND.  RC000, T" + Number(tension) +
                          " (one T tighter than main)" + start +
                          "Work the same as the button band, but reserve space for " +
                          (holes.size() == 1 ? "a buttonhole" : "buttonholes") + " on " + markers +
                          " (see instructions, below).  Bind off" + end +
                          ", finish buttonholes, and sew to correct front opening.");
  WriteLine(out);

  out << "               Reserving Space for the Buttonhole\n"
         "\n"
         "For each buttonhole, you will need a short length of ravel cord\n"
         "(about 12\").\n"
         "\n"
         "1.  K to the buttonhole row.\n"
      << "2.  Bring n[-" << inner << "..-" << outer << "] and n[" << inner << ".." << outer
      << "] to HP.  Weigh down one end of the\n"
      << "ravel cord and manually knit only these stitches with the ravel\n"
         "cord.  Be sure that none of the main yarn gets snared on the\n"
         "needles.  Weigh down the other end of the ravel\n"
         "cord.\n"
         "3.  Continue knitting with MC normally.\n"
         "\n";

  out << "                      Finishing Buttonholes\n"
         "\n"
      << "1. Bring " << holeNeedles << " needles to WP.  Holding the placket in the direction\n"
      << "you knitted it with the purl side facing, fold the placket so\n"
         "that the first buttonhole row is showing.  The top row of the\n"
         "ravel cord will look like lower-case \"m\"s side-by-side, with\n"
         "lower-case \"u\"s right below them.  From the top row of loops on\n"
         "the right-hand side of the placket, pick up every stitch with\n"
         // The two outside stitches need needles of their own beside the
         // ones brought to WP first.
         "ravel cord running through it.  Bring the needle beyond each end\n"
         "to WP as well and hang an extra stitch on it, being sure to get\n"
      << "the stitches in the same row, to make a total of " << holeNeedles + 2 << " needles in\n"
      << "WP.  Hang a weight.\n"
      << "\n"
         "2. Fold the band so that the stitches on the other (purl) side of\n"
         "the band are exposed.  On the same needles as before: hang the\n"
         "outside stitch on the outside needle; hang all top stitches; then\n"
         "hang the other outside stitches.  Pull the front stitches through\n"
         "the back stitches.  Push all stitches behind the latches and move\n"
         "the weight to the front.\n"
         "\n"
         "3. Cut a length of MC yarn about 18\" long.  Attach a weight about\n"
         "halfway to the end of the yarn; thread the yarn up between the\n"
         "fold and the outermost needle, and bind off the stitches from the\n"
         "inside of the band to the outside (left to right).  Draw the yarn\n"
         "all the way through the last loop.  Do not cut.  Take the placket\n"
         "off the machine.\n"
         "\n"
         "You have just completed the top row of a buttonhole.  Now you'll\n"
         "bind off the bottom row.\n"
         "\n"
      << "4. Bring " << holeNeedles - 1 << " needles to WP.  Turn the band upside down and inside\n"
      << "out to expose the bottom row of stitches.  Hang stitches as\n"
         "before: one on each outside edge plus all stitches with ravel\n"
         "cord running through them.  Then on the same needles, hang the\n"
         "stitches from the opposite side.  Bind these stitches off using\n"
         "the same 18\" length of yarn.\n"
         "\n"
         "5. Cut the ends of the 18\" length of yarn and tuck in. Remove\n"
         "ravel cord.\n"
         "\n";

  out << "Plackets.  Fold each placket along its own vertical seam, purl\n"
         "side out, and Kitchener stitch the bottom together.\n"
         "\n";
  // A raglan's seams are all joined before its bands.
  if (design.Garment.BodyStyle == BodyStyle::Raglan) return;
  const ShoulderJoin remaining = JoinOfShoulder(design, kRemainingShoulder);
  WriteParagraph(out, "Join the remaining shoulder, " + ShoulderSeam(remaining) + "." +
                          OddShoulderStitch(remaining));
  WriteLine(out);
}

}  // namespace purlane
