#include <string>
#include <vector>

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

// Every band starts at RC000 with the carriage at the right, as every piece
// does: "RC000, T3/3, carriage at right".
std::string BandStart(const Design& design) {
  const std::string rib(design.Garment.RibTension.view());
  return "RC000, T" + rib + "/" + rib + ", " + CarriageAtStart();
}

// The row the rib ends on: one row to hang the edge, then the band's rows.
int RibEndRow(const Design& design) { return 1 + NeckbandRows(design.Garment); }
Side RibEndSide(const Design& design) { return kPieceStart.On(RibEndRow(design)); }

// The start of a band knitted onto an edge: "RC000, T3/3, carriage at right.
// Pull out 44 sts (n[-22..22]) on MB. With the wrong side facing, hang" ...
void WritePullOut(std::ostream& out, const Design& design, const std::string& heading, int stitches,
                  const std::string& hang) {
  WriteParagraph(out, heading + BandStart(design) + ". Pull out " + Number(stitches) + " sts (" +
                          NeedleBlock(CentreNeedles(stitches)) +
                          ") on MB. With the wrong side facing, hang " + hang);
}

// The band's rows of rib, to the row and side they end on, and how to bind
// them off: in full, or as for the piece before.
void WriteRibRows(std::ostream& out, const Design& design, bool bindOffAsBefore = false) {
  const int end = RibEndRow(design);
  WriteParagraph(out,
                 "Transfer EOS to ribber and K " + Number(NeckbandRows(design.Garment)) +
                     " rows in 1x1 (or desired) rib, to " + RowCount(end) + ", " +
                     CarriageText(RibEndSide(design)) + "." +
                     (bindOffAsBefore ? "  Bind off in ribbing as for the piece before." : ""));
  if (!bindOffAsBefore) WriteRibBindOff(out, design, RibEndSide(design));
}

// "JOIN ONE SHOULDER.  With right side facing, hang the sts the back took
// off on ..." for the shoulder joined first.
std::string FirstShoulderJoin(const Design& design, const std::string& heading) {
  const ShoulderJoin first = JoinOfShoulder(design, kFirstJoinedShoulder);
  const std::string wearers = WearersShoulder(first.Side);
  return heading + "  With right side facing, hang " + TakenOff("back", first.Back) + " " +
         wearers + " on the MB. Push the sts behind the latches.  With wrong side facing, hang " +
         TakenOff("front", first.Front) + " " + wearers +
         " on those same needles in FRONT of the latches." + OddShoulderStitch(first) +
         "  Pull the front st through the back st, then BO.";
}

// A band in pieces is knitted onto the back and the front while both
// shoulders are open; the shoulders are joined after it, then the pieces'
// ends where they meet.
void WriteShouldersAfterTheBand(std::ostream& out, const Design& design, const char* seams) {
  const ShoulderJoin remaining = JoinOfShoulder(design, kRemainingShoulder);
  WriteParagraph(out, FirstShoulderJoin(design, "JOIN THE SHOULDERS.") +
                          "  Join the other shoulder the same way, " + ShoulderSeam(remaining) +
                          "." + OddShoulderStitch(remaining));
  WriteLine(out);
  WriteParagraph(out, std::string("Sew the ends of the band's pieces together ") + seams + ".");
}

// "44 sts", then plain counts, as a note lists a band's pieces.
std::string Stitches(const std::vector<int>& pieces, std::size_t i) {
  return Number(pieces[i]) + (i == 0 ? " sts" : "");
}

void WriteCrewBandInPieces(std::ostream& out, const Design& design,
                           const std::vector<int>& pieces) {
  const bool halves = pieces.size() == 3;
  WriteBedNotice(
      out, design, CrewBandStitches(design),
      halves ? "knit it in three pieces joined at the shoulders and the centre front, " +
                   Stitches(pieces, 0) + " along the back neck and " + Stitches(pieces, 1) +
                   " and " + Stitches(pieces, 2) + " along the two halves of the front neck"
             : "knit it in two pieces joined at the shoulders, " + Stitches(pieces, 0) +
                   " along the back neck and " + Stitches(pieces, 1) + " along the front neck");
  WriteParagraph(out, std::string("Knit the pieces with both shoulders still open, each onto its "
                                  "own edge: the back neck first, then the front neck") +
                          (halves ? " in two halves" : "") +
                          ".  Then join the shoulders, and sew the pieces together where they "
                          "meet.");
  WriteLine(out);
  WritePullOut(out, design, "BACK NECK.  ", pieces[0],
               "the back's neck edge evenly on the sts, picking up the back neck sts as you go.  "
               "K one row.");
  WriteRibRows(out, design);
  if (!halves) {
    WritePullOut(out, design, "FRONT NECK.  ", pieces[1],
                 "the front's neck edge evenly on the sts, from shoulder to shoulder, picking up "
                 "the center sts as you go.  K one row.");
    WriteRibRows(out, design, true);
  } else {
    WritePullOut(out, design, "FRONT NECK, FIRST HALF.  ", pieces[1],
                 "the front's neck edge from the wearer's left shoulder to the center front "
                 "evenly on the sts, picking up the center sts as you go.  K one row.");
    WriteRibRows(out, design, true);
    WriteLine(out);
    WritePullOut(out, design, "FRONT NECK, SECOND HALF.  ", pieces[2],
                 "the front's neck edge from the center front to the wearer's right shoulder "
                 "evenly on the sts, picking up the rest of the center sts as you go.  K one "
                 "row.");
    WriteRibRows(out, design, true);
  }
  WriteLine(out);
  WriteShouldersAfterTheBand(
      out, design, halves ? "at each shoulder and at the center front" : "at each shoulder");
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
    WriteBedNotice(out, design, stitches, RaglanBandPieces(design, stitches));
    WritePullOut(out, design, "", stitches,
                 "the garment along the neck edge evenly on the sts, picking up the back neck "
                 "and sleeve top sts as you go.  K one row.");
    WriteRibRows(out, design);
    return;
  }
  out << "The crew and U-necks are knitted directly to the front and back\n"
         "along the top edge of the garment.\n"
         "\n";
  if (const std::vector<int> pieces = CrewBandPieces(design); !pieces.empty()) {
    WriteCrewBandInPieces(out, design, pieces);
    return;
  }
  WriteBedNotice(out, design, stitches);
  WritePullOut(out, design, "", stitches,
               "the garment along the neck edge evenly on the sts, picking up the back neck sts "
               "as you go.  K one row.");
  WriteRibRows(out, design);
}

constexpr const char* kOverlap =
    "FINISHING.  For a woman's garment, hand-sew the right edge over\n"
    "the left; for a man's, hand-sew the left edge over the right.\n";

void WriteVNeckBandsInPieces(std::ostream& out, const Design& design,
                             const std::vector<int>& pieces) {
  out << "The V-neck is knitted in three pieces directly to the back neck\n"
         "and the two front edges of the garment, with both shoulders still\n"
         "open: the back neck first, then each front edge.  When the pieces\n"
         "are completed, the two front edges' pieces will overlap at the\n"
         "point of the V as they are sewn down.\n"
         "\n";
  WriteBedNotice(out, design, VNeckBandStitches(design).First,
                 "knit the band in three pieces joined at the shoulders, " + Stitches(pieces, 0) +
                     " along the back neck and " + Stitches(pieces, 1) + " along each front edge");
  WritePullOut(out, design, "BACK NECK.  ", pieces[0],
               "the back's neck edge evenly on the sts, picking up the back neck sts as you go.  "
               "K one row.");
  WriteRibRows(out, design);
  WritePullOut(out, design, "FRONT EDGES.  ", pieces[1],
               "one front edge, from the shoulder to the point of the V, evenly on the sts.  K "
               "one row.");
  WriteRibRows(out, design, true);
  WriteParagraph(out, "Knit the other front edge's piece the same way, on the same needles.");
  WriteLine(out);
  WriteShouldersAfterTheBand(out, design, "at each shoulder");
  WriteLine(out);
  out << kOverlap;
}

void WriteVNeckBands(std::ostream& out, const Design& design) {
  if (const std::vector<int> pieces = VNeckBandPieces(design); !pieces.empty()) {
    WriteVNeckBandsInPieces(out, design, pieces);
    return;
  }
  const VNeckBandFigures pieces = VNeckBandStitches(design);
  out << "The V-neck is knitted in two pieces directly to the front and\n"
         "back along the top edge of the garment.  One piece will be on the\n"
         "front edge closest to the unjoined shoulder; the other will be\n"
         "along the back neck and the other front edge.  When the pieces\n"
         "are completed, one will overlap the other as they are sewn down.\n"
         "\n";
  WriteBedNotice(out, design, pieces.First);
  WritePullOut(out, design, "", pieces.First,
               "the garment along the back neck and connected front edge evenly on the sts.  K "
               "one row.");
  WriteRibRows(out, design);
  WriteBedNotice(out, design, pieces.Second);
  // The first piece covers the back neck and the joined side's front edge.
  WritePullOut(out, design, "", pieces.Second,
               "the garment along the front edge of the unjoined side.  Follow the same knitting "
               "instructions above.");
  out << "\n" << kOverlap;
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
  WriteBedNotice(out, design, pieces.First,
                 back > design.BedNeedles || rest > design.BedNeedles
                     ? std::string()
                     : "knit it in two pieces joined at the wearer's right back raglan seam, " +
                           Number(back) + " sts along the back neck and " + Number(rest) +
                           " along the right sleeve top and front edge");
  WritePullOut(out, design, "", pieces.First,
               "the garment along the back neck, the right sleeve top and the right front edge "
               "evenly on the sts, picking up the back neck and sleeve top sts as you go.  K one "
               "row.");
  WriteRibRows(out, design);
  WriteBedNotice(out, design, pieces.Second);
  WritePullOut(out, design, "", pieces.Second,
               "the garment along the left sleeve top and the left front edge, picking up the "
               "sleeve top sts as you go.  Follow the same knitting instructions above.");
  out << "\n" << kOverlap;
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
  const bool bandFirst = NeckbandInPieces(design);
  if (!bandFirst) {
    WriteParagraph(out, FirstShoulderJoin(design, "JOIN ONE SHOULDER."));
    WriteLine(out);
  }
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
  // neck ribbing; a band in pieces came before both shoulders.
  if (design.Garment.NeckStyle != NeckStyle::PlacketNeck && !bandFirst) {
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
