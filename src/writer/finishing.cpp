#include <string>

#include "pattern/finishing_figures.h"
#include "pattern/needles.h"
#include "writer/body.h"
#include "writer/passages.h"
#include "writer/sections.h"

namespace purlane {
namespace {

const char* WearersShoulder(WearerSide side) {
  return side == WearerSide::Left ? "(the wearer's left shoulder)"
                                  : "(the wearer's right shoulder)";
}

std::string TakenOff(const char* piece, const NeedleRange& block) {
  return std::string("the sts the ") + piece + " took off on " + NeedleBlock(block);
}

int BackNeckStitches(const Design& design) {
  const NeedleRange& neck = design.Figures.NeckNeedles;
  return NeedleCount(neck.Left, neck.Right);
}

// A band longer than the bed is knitted in pieces that each fit it, joined
// where the neck edge turns: at the shoulders, and for a long front neck at
// its centre too. Nothing when even those would not fit.
std::string CrewBandPieces(const Design& design, int stitches) {
  const int bed = design.BedNeedles;
  const int back = BackNeckStitches(design);
  const int front = stitches - back;
  if (back > bed) return {};
  if (front <= bed)
    return "knit it in two pieces joined at the shoulders, " + Number(back) +
           " sts along the back neck and " + Number(front) + " along the front neck";
  if (front - front / 2 > bed) return {};
  return "knit it in three pieces joined at the shoulders and the centre front, " + Number(back) +
         " sts along the back neck and " + Number(front / 2) + " and " + Number(front - front / 2) +
         " along the two halves of the front neck";
}

// The V's first piece: the back neck and the slanted edge apart.
std::string VNeckFirstPieces(const Design& design, const VNeckBandFigures& pieces) {
  const int back = pieces.First - pieces.Second;
  if (back > design.BedNeedles || pieces.Second > design.BedNeedles) return {};
  return "knit it in two pieces joined at the shoulder, " + Number(back) +
         " sts along the back neck and " + Number(pieces.Second) + " along the front edge";
}

// The start of every neckband line: "RC000, T" rib "/" rib ". Pull out " ...
void WritePullOut(std::ostream& out, const Design& design, int stitches,
                  const std::string& pieces = {}) {
  const GarmentInfo& garment = design.Garment;
  WriteBedNotice(out, design, stitches, pieces);
  out << "RC000, T" << garment.RibTension.view() << '/' << garment.RibTension.view()
      << ". Pull out " << stitches << " sts (" << NeedleBlock(CentreNeedles(stitches))
      << ") on MB. With the wrong\n";
}

// The end of a band's last line, the rows of rib, and how to bind them off.
void WriteRibRows(std::ostream& out, const Design& design) {
  out << NeckbandRows(design.Garment) << " rows in 1x1 (or desired) rib.\n";
  WriteRibBindOff(out, design);
}

// A raglan's band in pieces joined at the back's raglan seams (the back neck
// alone, and the sleeve tops with the front neck), and for a long front neck
// at its centre too; nothing when even those would not fit.
std::string RaglanBandPieces(const Design& design, int stitches) {
  const int bed = design.BedNeedles;
  const int back = BackNeckStitches(design);
  const int rest = stitches - back;
  if (back > bed) return {};
  if (rest <= bed)
    return "knit it in two pieces joined at the back's raglan seams, " + Number(back) +
           " sts along the back neck and " + Number(rest) +
           " along the sleeve tops and the front neck";
  if (rest - rest / 2 > bed) return {};
  return "knit it in three pieces joined at the back's raglan seams and the centre front, " +
         Number(back) + " sts along the back neck and " + Number(rest - rest / 2) + " and " +
         Number(rest / 2) + " along each sleeve top and its half of the front neck";
}

void WriteCrewBand(std::ostream& out, const Design& design) {
  const int stitches = CrewBandStitches(design);
  if (design.Garment.BodyStyle == BodyStyle::Raglan) {
    out << "The crew and U-necks are knitted directly to the front, the\n"
           "sleeve tops and the back along the top edge of the garment.\n"
           "\n";
    WritePullOut(out, design, stitches, RaglanBandPieces(design, stitches));
    out << "side facing, hang the garment along the neck edge evenly on the\n"
           "sts, picking up the back neck and sleeve top sts as you go.\n"
           "K one row.\n"
           "Transfer EOS to ribber and K ";
    WriteRibRows(out, design);
    return;
  }
  out << "The crew and U-necks are knitted directly to the front and back\n"
         "along the top edge of the garment.\n"
         "\n";
  WritePullOut(out, design, stitches, CrewBandPieces(design, stitches));
  out << "side facing, hang the garment along the neck edge evenly on the\n"
         "sts, picking up the back neck sts as you go.  K one row.\n"
         "Transfer EOS to ribber and K ";
  WriteRibRows(out, design);
}

// A raglan's V: the first piece along the back neck, the wearer's right
// sleeve top and the right front edge, the second along the left sleeve top
// and the left front edge, both ending at the open raglan seam.
void WriteRaglanVNeckBands(std::ostream& out, const Design& design) {
  const VNeckBandFigures pieces = VNeckBandStitches(design);
  out << "The V-neck is knitted in two pieces directly to the garment along\n"
         "its top edge.  One piece will be along the back neck, the wearer's\n"
         "right sleeve top and the right front edge; the other along the\n"
         "left sleeve top and the left front edge.  When the pieces are\n"
         "completed, one will overlap the other as they are sewn down.\n"
         "\n";
  const int back = pieces.First - pieces.Second;
  const int rest = pieces.Second;
  WritePullOut(out, design, pieces.First,
               back > design.BedNeedles || rest > design.BedNeedles
                   ? std::string()
                   : "knit it in two pieces joined at the wearer's right back raglan seam, " +
                         Number(back) + " sts along the back neck and " + Number(rest) +
                         " along the right sleeve top and front edge");
  out << "side facing, hang the garment along the back neck, the right\n"
         "sleeve top and the right front edge evenly on the sts, picking up\n"
         "the back neck and sleeve top sts as you go.  K one row.  Transfer\n"
         "EOS to ribber and K ";
  WriteRibRows(out, design);
  WritePullOut(out, design, pieces.Second);
  out << "side facing, hang the garment along the left sleeve top and the\n"
         "left front edge, picking up the sleeve top sts as you go.  Follow\n"
         "the same knitting instructions above.\n"
         "\n"
         "FINISHING.  For a woman's garment, hand-sew the right edge over\n"
         "the left; for a man's, hand-sew the left edge over the right.\n";
}

void WriteVNeckBands(std::ostream& out, const Design& design) {
  const VNeckBandFigures pieces = VNeckBandStitches(design);
  const int firstPiece = pieces.First;
  const int secondPiece = pieces.Second;

  out << "The V-neck is knitted in two pieces directly to the front and\n"
         "back along the top edge of the garment.  One piece will be on the\n"
         "front edge closest to the unjoined shoulder; the other will be\n"
         "along the back neck and the other front edge.  When the pieces\n"
         "are completed, one will overlap the other as they are sewn down.\n"
         "\n";
  WritePullOut(out, design, firstPiece, VNeckFirstPieces(design, pieces));
  out << "side facing, hang the garment along the back neck and connected\n"
         "front edge evenly on the sts.  K one row.  Transfer EOS to ribber\n"
         "and K ";
  WriteRibRows(out, design);
  WritePullOut(out, design, secondPiece);
  // The first piece covers the back neck and the joined side's front edge.
  out << "side facing, hang the garment along the front edge of the\n"
         "unjoined side.  Follow the same knitting instructions\n"
         "above.\n"
         "\n"
         "FINISHING.  For a woman's garment, hand-sew the right edge over\n"
         "the left; for a man's, hand-sew the left edge over the right.\n";
}

// A raglan has no shoulder seams: its raglan seams are joined, all but one
// before the neck is knitted.
void WriteRaglanFinishing(std::ostream& out, const Design& design) {
  WriteRaglanSeamsFirst(out, design);
  switch (design.Garment.NeckStyle) {
    case NeckStyle::VNeck: WriteRaglanVNeckBands(out, design); break;
    case NeckStyle::PlacketNeck:
      WriteButtonBands(out, design);
      WriteCollar(out, design);
      break;
    case NeckStyle::CrewNeck:
    case NeckStyle::UNeck: WriteCrewBand(out, design); break;
  }
  out << "\n";
  WriteRaglanSeamLast(out, design);
  out << "Sew side and sleeve seams, and hide tails.\n"
         "\n";
}

}  // namespace

void WriteFinishing(std::ostream& out, const Design& design) {
  WriteHeading(out, "F I N I S H I N G");
  if (design.Garment.BodyStyle == BodyStyle::Raglan) {
    WriteRaglanFinishing(out, design);
    return;
  }
  // Each shoulder by the needles its pieces took it off on and by the
  // wearer's side, which for the back is the other side of "0".
  const ShoulderJoin first = JoinOfShoulder(design, kFirstJoinedShoulder);
  const std::string wearers = WearersShoulder(first.Side);
  WriteParagraph(out, "JOIN ONE SHOULDER.  With right side facing, hang " +
                          TakenOff("back", first.Back) + " " + wearers +
                          " on the MB. Push the sts behind the latches.  With wrong side "
                          "facing, hang " +
                          TakenOff("front", first.Front) + " " + wearers +
                          " on those same needles in FRONT of the latches." +
                          OddShoulderStitch(first) +
                          "  Pull the front st through the back st, then BO.");
  WriteLine(out);
  switch (design.Garment.NeckStyle) {
    case NeckStyle::VNeck: WriteVNeckBands(out, design); break;
    case NeckStyle::PlacketNeck:
      WriteButtonBands(out, design);
      WriteCollar(out, design);
      break;
    default:  // crew neck and U-neck
      WriteCrewBand(out, design);
      break;
  }
  out << "\n";
  // The placket's bands joined the remaining shoulder, and its collar is no
  // neck ribbing.
  if (design.Garment.NeckStyle != NeckStyle::PlacketNeck) {
    const ShoulderJoin remaining = JoinOfShoulder(design, kRemainingShoulder);
    WriteParagraph(out, "Join the remaining shoulder, " + ShoulderSeam(remaining) +
                            ", and neck ribbing." + OddShoulderStitch(remaining));
  }
  out << "Join both sleeves to the garment, sew side and sleeve seams,\n"
         "and hide tails.\n"
         "\n";
}

std::string ShoulderSeam(const ShoulderJoin& join) {
  return TakenOff("back", join.Back) + " to those the front took off on " +
         NeedleBlock(join.Front) + " " + WearersShoulder(join.Side);
}

std::string OddShoulderStitch(const ShoulderJoin& join) {
  if (join.BackStitches == join.FrontStitches) return "";
  const bool backMore = join.BackStitches > join.FrontStitches;
  return std::string("  The ") + (backMore ? "back" : "front") + "'s shoulder has " +
         Number(backMore ? join.BackStitches : join.FrontStitches) + " sts and the " +
         (backMore ? "front" : "back") + "'s " +
         Number(backMore ? join.FrontStitches : join.BackStitches) + ": hang the " +
         (backMore ? "back" : "front") + "'s two sts at the armhole edge on one needle.";
}

}  // namespace purlane
