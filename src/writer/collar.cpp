#include "pattern/calculate.h"
#include "pattern/needles.h"
#include "pattern/shaping.h"
#include "writer/sections.h"

namespace purlane {

void WriteCollar(std::ostream& out, Session& session) {
  const GarmentInfo& garment = session.Garment;
  const Measurements& sizes = session.Sizes;
  // Round the neck (3.14 back neck widths), less the placket that closes it.
  const int stitches =
      RoundFigure((sizes.BackNeckWidth * 3.14 - sizes.PlacketWidth) * garment.StitchGauge);
  const int rows = RoundFigure(garment.RowGauge * 3);

  out << "COLLAR.  RC000, T" << garment.RibTension.view() << '/' << garment.RibTension.view()
      << ".  Bring " << stitches << " sts (" << NeedleBlock(CentreNeedles(stitches)) << ") in 1x1\n"
      << "rib to WP.  Cast on with ravel and waste.  Change to\n"
      << "main yarn and K " << rows << " rows.  Bind off in ribbing (see directions,\n"
      << "below).\n";
  WriteRibBindOff(out, session);
  out << "JOIN COLLAR TO BODY.  Rehang half the collar sts on MB. On these\n"
         "same needles, pick up and hang half of the shirt and neck sts.\n"
         "Bind these sts off together.  Pick up the collar sts on the other\n"
         "side of the neck, hang the other half of the neck and shirt on\n"
         "these same sts, and bind them off together.\n";
}

}  // namespace purlane
