/*
 * Writes the placket neck's collar, from the ribbed cast-on to the join with the body.
 * WriteFinishing calls it after WriteButtonBands, whose text ends by joining the remaining
 * shoulder, so both shoulders are closed before the collar is hung.
 */
#include <string>

#include "pattern/finishing_figures.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {

void WriteCollar(std::ostream& out, const Design& design) {
  const GarmentInfo& garment = design.Garment;
  const CollarFigures collar = Collar(design);
  const int stitches = collar.Stitches;
  const int rows = collar.Rows;

  // A collar too long for the bed is knitted in halves, seamed at the centre
  // back; it is joined to the neck half by half anyway.
  const int half = stitches - stitches / 2;
  // For an odd count half is the larger part, 151 giving 76 and 75, so if it fits the bed the
  // other does too. If it does not fit, an empty string is passed and no split is suggested.
  WriteBedNotice(out, design, stitches,
                 half > design.BedNeedles
                     ? std::string()
                     : "knit it in two halves of " + Number(half) + " and " + Number(stitches / 2) +
                           " sts, seamed at the centre back");
  out << "COLLAR.  RC000, T" << garment.RibTension.view() << '/' << garment.RibTension.view()
      << ".  Bring " << stitches << " sts (" << NeedleBlock(CentreNeedles(stitches)) << ") in 1x1\n"
      << "rib to WP.  Cast on with ravel and waste.  Change to\n"
      << "main yarn and K " << rows << " rows.  Bind off in ribbing (see directions,\n"
      << "below).\n";
  // Gives the directions the lines above call "below", so it must follow them.
  WriteRibBindOff(out, design);
  out << "JOIN COLLAR TO BODY.  Rehang half the collar sts on MB. On these\n"
         "same needles, pick up and hang half of the shirt and neck sts.\n"
         "Bind these sts off together.  Pick up the collar sts on the other\n"
         "side of the neck, hang the other half of the neck and shirt on\n"
         "these same sts, and bind them off together.\n";
}

}  // namespace purlane
