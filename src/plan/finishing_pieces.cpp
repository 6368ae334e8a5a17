#include "plan/finishing_pieces.h"

#include <algorithm>
#include <numeric>

#include "pattern/finishing_figures.h"
#include "pattern/knitting_words.h"
#include "pattern/needles.h"

namespace purlane {
namespace {

// One finishing piece, step by step, each with its words. Every piece starts
// at RC000 with the carriage at the right, as the body's pieces do.
class PieceWords {
 public:
  // A band in pieces is a part of its finishing piece each.
  explicit PieceWords(std::string name, std::string part = {}) {
    piece_.Name = std::move(name);
    piece_.Part = std::move(part);
  }

  // Adds to both lists together, so that step i and words i always belong to each other. What
  // count means depends on the action: stitches for a cast-on, rows for ribbing. The last field of
  // the step is derived from the row, so callers give only the row.
  void Add(int row, PlanAction action, NeedleRange needles, std::string words,
           int count = kNoCount) {
    piece_.Plan.Steps.push_back({row, action, PlanEdge::None, count, needles.Left, needles.Right,
                                 PlanPart::None, kPieceStart.On(row)});
    piece_.Words.push_back(std::move(words));
  }

  // The steps in the order of their rows, their words with them.
  FinishingPiecePlan Done(int lastRow) && {
    std::vector<std::size_t> order(piece_.Plan.Steps.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
      return piece_.Plan.Steps[a].Row < piece_.Plan.Steps[b].Row;
    });
    FinishingPiecePlan sorted{piece_.Name, piece_.Part, {}, {}};
    sorted.Plan.Piece = Piece::Finishing;
    sorted.Plan.LastRow = lastRow;
    for (const std::size_t i : order) {
      sorted.Plan.Steps.push_back(piece_.Plan.Steps[i]);
      sorted.Words.push_back(std::move(piece_.Words[i]));
    }
    return sorted;
  }

 private:
  FinishingPiecePlan piece_;
};

std::string Stitches(int count, NeedleRange needles) {
  return StitchCount(count) + " (" + NeedleBlock(needles) + ")";
}

// A neckband knitted onto the garment: the needles pulled out and the edge
// hung on them, one row, the transfer to the ribber, the rib, the bind-off.
FinishingPiecePlan Neckband(const Design& design, std::string name, int stitches,
                            const std::string& along, std::string part = {}) {
  const std::string rib(design.Garment.RibTension.view());
  const NeedleRange needles = CentreNeedles(stitches);
  const int rows = NeckbandRows(design.Garment);
  PieceWords band(std::move(name), std::move(part));
  band.Add(0, PlanAction::CastOn, needles,
           "T" + rib + "/" + rib + "; pull out " + Stitches(stitches, needles) +
               " on MB; with the wrong side facing, hang the garment " + along,
           stitches);
  band.Add(0, PlanAction::KnitRow, needles, "K one row");
  band.Add(1, PlanAction::Transfer, needles, "transfer EOS to ribber");
  band.Add(1, PlanAction::Rib, needles, "K " + Number(rows) + " rows in 1x1 (or desired) rib",
           rows);
  band.Add(1 + rows, PlanAction::BindOffAll, needles, "bind off in ribbing");
  return std::move(band).Done(1 + rows);
}

// The placket's bands: cast on, the rows with a marker (or a buttonhole's
// space) on each buttonhole's row, the bind-off.
FinishingPiecePlan Band(const PlacketBandFigures& bands, std::string name,
                        const std::string& onMarkers, const std::string& end) {
  PieceWords band(std::move(name));
  // The knitting has no step of its own: the cast-on's words tell the knitter to work all the
  // rows, and the steps that follow mark where to stop on the way.
  band.Add(0, PlanAction::CastOn, bands.Needles,
           "T" + Number(bands.Tension) + " (one T tighter than main); cast on " +
               Stitches(bands.Stitches, bands.Needles) + " on MB; K " + Number(bands.Rows) +
               " rows",
           bands.Stitches);
  // The buttonhole rows may come in any order, since Done sorts them. One that falls on the last
  // row still precedes the bind-off, which is added after it.
  for (const int row : bands.Buttonholes)
    band.Add(row, PlanAction::Marker, bands.Needles, onMarkers);
  band.Add(bands.Rows, PlanAction::BindOffAll, bands.Needles, end);
  return std::move(band).Done(bands.Rows);
}

FinishingPiecePlan CollarPiece(const Design& design, int stitches, std::string part = {}) {
  const CollarFigures collar = Collar(design);
  const std::string rib(design.Garment.RibTension.view());
  const NeedleRange needles = CentreNeedles(stitches);
  PieceWords piece("collar", std::move(part));
  piece.Add(0, PlanAction::CastOn, needles,
            "T" + rib + "/" + rib + "; bring " + Stitches(stitches, needles) +
                " in 1x1 rib to WP; cast on with ravel and waste; change to main yarn and K " +
                Number(collar.Rows) + " rows",
            stitches);
  piece.Add(collar.Rows, PlanAction::BindOffAll, needles, "bind off in ribbing");
  return std::move(piece).Done(collar.Rows);
}

// A band too long for the bed, each of its pieces on needles of its own, in
// the order the document knits them.
std::vector<FinishingPiecePlan> NeckbandPieces(const Design& design) {
  const char* const backNeck = "along the back's neck edge, picking up the back neck sts as you go";
  std::vector<FinishingPiecePlan> pieces;
  if (design.Garment.NeckStyle == NeckStyle::VNeck) {
    const std::vector<int> v = VNeckBandPieces(design);
    pieces.push_back(Neckband(design, "neckband", v[0], backNeck, "back neck"));
    pieces.push_back(Neckband(design, "neckband", v[1],
                              "along one front edge, from the shoulder to the point of the V",
                              "first front edge"));
    pieces.push_back(Neckband(design, "neckband", v[2],
                              "along the other front edge, from the shoulder to the point of the V",
                              "second front edge"));
    return pieces;
  }
  const std::vector<int> crew = CrewBandPieces(design);
  pieces.push_back(Neckband(design, "neckband", crew[0], backNeck, "back neck"));
  if (crew.size() == 2) {
    pieces.push_back(
        Neckband(design, "neckband", crew[1],
                 "along the front's neck edge from shoulder to shoulder, picking up the "
                 "center sts as you go",
                 "front neck"));
  } else {
    pieces.push_back(Neckband(design, "neckband", crew[1],
                              "along the front's neck edge from the wearer's left shoulder to the "
                              "center front, picking up the center sts as you go",
                              "front neck, first half"));
    pieces.push_back(
        Neckband(design, "neckband", crew[2],
                 "along the front's neck edge from the center front to the wearer's right "
                 "shoulder, picking up the rest of the center sts as you go",
                 "front neck, second half"));
  }
  return pieces;
}

}  // namespace

std::vector<FinishingPiecePlan> PlanFinishingPieces(const Design& design) {
  if (NeckbandInPieces(design)) return NeckbandPieces(design);
  std::vector<FinishingPiecePlan> pieces;
  // A raglan's neck takes in its sleeve tops, as its document says.
  const bool raglan = design.Garment.BodyStyle == BodyStyle::Raglan;
  switch (design.Garment.NeckStyle) {
    case NeckStyle::VNeck: {
      const VNeckBandFigures v = VNeckBandStitches(design);
      pieces.push_back(Neckband(design, "neckband, first piece", v.First,
                                raglan ? "along the back neck, the right sleeve top and the "
                                         "right front edge evenly on the sts"
                                       : "along the back neck and connected front edge"));
      pieces.push_back(Neckband(design, "neckband, second piece", v.Second,
                                raglan ? "along the left sleeve top and the left front edge"
                                       : "along the front edge of the unjoined side"));
      break;
    }
    case NeckStyle::PlacketNeck: {
      const PlacketBandFigures bands = PlacketBands(design);
      pieces.push_back(Band(bands, "button band", "put a marker", "bind off"));
      pieces.push_back(Band(bands, "buttonhole band",
                            "reserve space for a buttonhole with ravel cord (see Reserving "
                            "Space for the Buttonhole)",
                            "bind off; finish the buttonholes"));
      const std::vector<int> halves = CollarHalves(design);
      if (halves.empty()) {
        pieces.push_back(CollarPiece(design, Collar(design).Stitches));
      } else {
        pieces.push_back(CollarPiece(design, halves[0], "first half"));
        pieces.push_back(CollarPiece(design, halves[1], "second half"));
      }
      break;
    }
    case NeckStyle::CrewNeck:
    case NeckStyle::UNeck:
      pieces.push_back(Neckband(design, "neckband", CrewBandStitches(design),
                                raglan ? "along the neck edge evenly on the sts, picking up the "
                                         "back neck and sleeve top sts as you go"
                                       : "along the neck edge evenly on the sts, picking up the "
                                         "back neck sts as you go"));
      break;
  }
  return pieces;
}

}  // namespace purlane
