#pragma once
// The work on the needles as the passages name it: what the armholes leave,
// the back's first shoulder and neck row by row, where the front's neck
// decreases leave its shoulder, what a sleeve's top holds. The shaping
// services write these and the knitting plan follows them, so the two never
// disagree.

#include <array>
#include <vector>

#include "garment/records.h"
#include "pattern/figures.h"

namespace purlane {

// The needles in work while a piece is shaped, and which of its edges move.
struct Work {
  int Left = 0;
  int Right = 0;
  bool LeftEdge = true;
  bool RightEdge = true;

  void Shape(int stitches, Direction direction);
};

// The armhole as it is knitted: the bind-off, then each decrease sequence,
// with the row and the needles in work after each. Empty steps are left out.
struct ArmholeStage {
  const ShapingStep* Step;
  int EndRow;
  int Left;
  int Right;
};
std::vector<ArmholeStage> ArmholeStages(const Steps<3>& armhole);
// The needles in work where the shoulders begin, the body's below them.
NeedleRange WorkAboveArmholes(const Steps<3>& armhole);

// One row of the back's first shoulder and neck: the stitches each edge
// sends to HP on it, and, from the shoulder row on, the needles left in WP.
struct BackRow {
  int Row = 0;
  int LeftShoulder = 0;   // held at the left edge, before the neck row
  int RightShoulder = 0;  // held at the right edge
  bool Divides = false;   // the neck row: the work is divided in half
  int Neck = 0;           // held at the neck edge, from the neck row on
  bool Listed = false;    // from the shoulder row on
  int Left = 0;
  int Right = 0;
};
// Until the first side is all in HP or its shaping ends.
std::vector<BackRow> BackFirstSide(const PatternFigures& f);
// The row after the last shoulder or neck step.
int BackShapingEnd(const PatternFigures& f);

// The two steps the front section hands over for its neck decreases.
std::array<const ShapingStep*, 2> FrontNeckSteps(NeckStyle neck, const Steps<4>& frontNeck);
// The right front's work as its neck decreases begin: a crew-style neck step
// names the centre block's own right end, already taken off; the V-neck's
// names its first needle in work.
Work NeckWork(NeckStyle neck, const ShapingStep& first);
// The first needle of the right front's shoulder: where the neck decreases
// left off, or the block's own when there are none.
int FrontShoulderLeft(NeckStyle neck, const PatternFigures& f, int blockLeft);

// The needles of a sleeve's top: what its increases or its cap left.
Work SleeveTopWork(BodyStyle body, const PatternFigures& f);

}  // namespace purlane
