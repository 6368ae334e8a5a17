#include <cmath>
#include <string_view>

#include "pattern/calculate.h"
#include "pattern/needles.h"
#include "pattern/shaping.h"
#include "writer/sections.h"

namespace purlane {
namespace {

// Three quarters of an inch, one inch or one and a quarter inches of rib, by
// the size group; a custom garment gets one inch.
int NeckbandRows(const GarmentInfo& garment) {
  const std::string_view code = garment.SizeCode.view();
  const char group = code.empty() ? '*' : code[0];
  const std::string_view number = code.substr(code.empty() ? 0 : 1, 2);
  const Real gauge = garment.RowGauge;
  switch (group) {
    case 'C': return number > "10" ? RoundFigure(gauge) : RoundFigure(gauge * 0.75);
    case 'M': return number > "40" ? RoundFigure(gauge * 1.25) : RoundFigure(gauge);
    case 'W': return number > "12" ? RoundFigure(gauge * 1.25) : RoundFigure(gauge);
    default: return RoundFigure(gauge);
  }
}

// The start of every neckband line: "RC000, T" rib "/" rib ". Pull out " ...
void WritePullOut(std::ostream& out, const GarmentInfo& garment, int stitches) {
  out << "RC000, T" << garment.RibTension.view() << '/' << garment.RibTension.view()
      << ". Pull out " << stitches << " sts (" << NeedleBlock(CentreNeedles(stitches))
      << ") on MB. With the wrong\n";
}

// The end of a band's last line, the rows of rib, and how to bind them off.
void WriteRibRows(std::ostream& out, const Session& session) {
  out << NeckbandRows(session.Garment) << " rows in 1x1 (or desired) rib.\n";
  WriteRibBindOff(out, session);
}

void WriteCrewBand(std::ostream& out, const Session& session) {
  const GarmentInfo& garment = session.Garment;
  const Real frontDepth = session.Figures.FrontNeck[1].ShapeRows / garment.RowGauge;
  const int stitches =
      RoundFigure((frontDepth + session.Sizes.BackNeckWidth) * (garment.StitchGauge * 2));
  out << "The crew and U-necks are knitted directly to the front and back\n"
         "along the top edge of the garment.\n"
         "\n";
  WritePullOut(out, garment, stitches);
  out << "side facing, hang the garment along the neck edge evenly on the\n"
         "sts, picking up the back neck sts as you go.  K one row.\n"
         "Transfer EOS to ribber and K ";
  WriteRibRows(out, session);
}

void WriteVNeckBands(std::ostream& out, const Session& session) {
  const GarmentInfo& garment = session.Garment;
  const PatternFigures& figures = session.Figures;
  // Half the back neck, the depth of the V and one slanted front edge, in inches.
  const Real a = figures.BackNeck[1].ShapeStitches * 0.5 / garment.StitchGauge;
  const Real b = (figures.TotalRows - figures.FrontNeck[1].StartRow) / garment.RowGauge;
  const Real slant = std::sqrt(b * b + a * a);
  const int firstPiece = RoundFigure((slant + a) * garment.StitchGauge);
  const int secondPiece = RoundFigure(garment.StitchGauge * slant);

  out << "The V-neck is knitted in two pieces directly to the front and\n"
         "back along the top edge of the garment.  One piece will be on the\n"
         "front edge closest to the unjoined shoulder; the other will be\n"
         "along the back neck and the other front edge.  When the pieces\n"
         "are completed, one will overlap the other as they are sewn down.\n"
         "\n";
  WritePullOut(out, garment, firstPiece);
  out << "side facing, hang the garment along the back neck and connected\n"
         "front edge evenly on the sts.  K one row.  Transfer EOS to ribber\n"
         "and K ";
  WriteRibRows(out, session);
  WritePullOut(out, garment, secondPiece);
  out << "side facing, hang the garment along the back neck and the front\n"
         "edge of the joined side.  Follow the same knitting instructions\n"
         "above.\n"
         "\n"
         "FINISHING.  For a woman's garment, hand-sew the right edge over\n"
         "the left; for a man's, hand-sew the left edge over the right.\n";
}

}  // namespace

void WriteFinishing(std::ostream& out, Session& session) {
  WriteHeading(out, "F I N I S H I N G");
  out << "JOIN ONE SHOULDER.  With right side facing, hang the body's left\n"
         "shoulder sts on the MB. Push the sts behind the latches.  With\n"
         "wrong side facing, hang the left front shoulder sts on those same\n"
         "needles in FRONT of the latches.  Pull the front st through the\n"
         "back st, then BO.\n"
         "\n";
  switch (session.Garment.NeckStyle) {
    case NeckStyle::VNeck: WriteVNeckBands(out, session); break;
    case NeckStyle::PlacketNeck:
      WriteButtonBands(out, session);
      WriteCollar(out, session);
      break;
    default:  // crew neck and U-neck
      WriteCrewBand(out, session);
      break;
  }
  out << "\n"
         "Join the remaining shoulder and neck ribbing.  Join both sleeves\n"
         "to the garment, sew side and sleeve seams, and hide tails.\n"
         "\n";
}

}  // namespace purlane
