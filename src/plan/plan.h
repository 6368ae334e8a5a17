#pragma once
// The knitting plan: for the back, the front (right side, then left) and the
// sleeve, every step the instructions ask for at the machine, row by row, and
// every block of needles the instructions say is in work. It is built from the
// figures the document is written from, with the same rules for the needles
// the passages name, so that CheckPlan can follow the stitches on the bed
// through every step and find an instruction that cannot be knitted.

#include <cstdint>
#include <string>
#include <vector>

#include "garment/records.h"
#include "pattern/design.h"
#include "pattern/figures.h"
#include "pattern/knitting.h"
#include "pattern/piece.h"
#include "pattern/shape.h"

namespace purlane {

enum class PlanAction : std::uint8_t {
  CastOn,         // Left..Right to WP, a new stitch on each
  BindOff,        // Count stitches at Edge
  Decrease,       // Count stitches at Edge; the outer needles are emptied
  Increase,       // Count new stitches at Edge
  ToHold,         // Left..Right from WP to HP, or Count needles at Edge
  HoldAllBut,     // every needle in WP outside Left..Right to HP; the block holds Count
  ToWork,         // Left..Right from HP to WP
  ReturnHeld,     // every needle in HP within Left..Right back to WP
  ScrapOff,       // the Count stitches of Left..Right off on waste yarn, within the piece
  TakeOff,        // Left..Right off the machine, one Part of the finished piece
  BindOffAll,     // every stitch in work bound off: the piece is done
  ResetRow,       // the row counter set to Row, the carriage on its Carriage side
  InWork,         // the document says the work is on Left..Right (Count: none when 0)
  SideDone,       // a short-rowed side is complete: no needle of Left..Right in WP
  Rib,            // Count rows of rib knitted from Row, on the needles in work
  Transfer,       // the ribber's stitches to the main bed
  Marker,         // a length of contrast yarn on n[Left] and n[Right]
  CrossStitches,  // the stitches of n[Left] and n[Right] change places
  BreakYarn,      // the yarn broken off and the carriage threaded again where it is
  KnitRow,        // the document's own "K one row" over Left..Right, knitted next
};

enum class PlanEdge : std::uint8_t { None, Left, Right };
enum class PlanPart : std::uint8_t { None, LeftShoulder, Neck, RightShoulder };

// Needle numbers beyond any bed, for "every needle left (right) of 0".
inline constexpr int kFarLeft = -30000;
inline constexpr int kFarRight = 30000;

// Count when the document states none beside the needles.
inline constexpr int kNoCount = -1;

struct PlanStep {
  int Row = 0;
  PlanAction Action = PlanAction::InWork;
  PlanEdge Edge = PlanEdge::None;
  int Count = kNoCount;
  int Left = 0;
  int Right = 0;
  PlanPart Part = PlanPart::None;
  // Where the carriage is when the step is done, before the next row.
  Side Carriage = Side::Right;
};

// A figure a passage states, beside the one its shaping takes.
struct PlanClaim {
  int Row = 0;
  std::string What;
  int Stated = 0;
  int Taken = 0;
};

struct PiecePlan {
  purlane::Piece Piece = purlane::Piece::Back;
  // No shaping on this row or later: the top of a body piece, the sleeve's
  // final bind-off.
  int LastRow = 0;
  std::vector<PlanStep> Steps;
  std::vector<PlanClaim> Claims;
  // The document says on which side a piece's odd stitch goes, so the two
  // sides may differ by that one stitch.
  bool OddStitchNoted = false;
};

// The seams from the garment's shape, in inches, and whether the cap was
// fitted to its armholes: a fitted cap must be within their ease. One that
// is not fitted keeps the measurements' cap, which the finished
// measurements judge.
struct CapFit {
  bool Fitted = false;
  SeamShape Seams;
};

// The edges the finishing joins or covers with a band, each once; left and
// right are the wearer's.
enum class PlanSeam : std::uint8_t {
  LeftShoulder,
  RightShoulder,
  BackNeck,
  LeftFrontNeck,
  RightFrontNeck,
  BandEnds,  // the ends of a neckband, where it closes over the last shoulder
  // A raglan's: each sleeve's edge to the back and to the front, and the
  // sleeve tops in the neckline.
  LeftBackRaglan,
  RightBackRaglan,
  LeftFrontRaglan,
  RightFrontRaglan,
  LeftSleeveTop,
  RightSleeveTop,
};

struct FinishingStep {
  PlanSeam Seam = PlanSeam::LeftShoulder;
  bool Covered = false;  // by a band or collar, else joined
  // A shoulder join: the part of the back and of the front it hangs together
  // (the blocks they were taken off on), and whether the document says where
  // the one has a stitch more than the other.
  PlanPart BackPart = PlanPart::None;
  PlanPart FrontPart = PlanPart::None;
  bool OddStitchNoted = false;
};

struct KnittingPlan {
  BodyStyle Body = BodyStyle::DroppedShoulder;
  PiecePlan Back;
  PiecePlan Front;
  PiecePlan Sleeve;
  CapFit Cap;
  std::vector<FinishingStep> Finishing;
};

KnittingPlan PlanKnitting(const Design& design);

}  // namespace purlane
