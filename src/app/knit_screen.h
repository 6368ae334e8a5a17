#pragma once
// The knit-along on the screen: the row counter in large digits, the bed as
// it is on this row, what to do, and what comes next.

#include <string>

#include "app/knit_along.h"
#include "platform/console.h"

namespace purlane {

// Until Esc. The place is saved after every key; a save that fails says so on
// the screen, and says it again at every key until one works. A place that
// cannot be taken up as saved, or a finished garment, is asked about first.
void RunKnitScreen(Console& screen, Files& files, KnitAlongSession& session);

// The bed as the screen draws it: one cell for every few needles.
struct KnitBedScale {
  int First = 0;  // the leftmost needle shown
  int Last = 0;   // the rightmost
  int NeedlesPerCell = 1;
  int Cells = 0;
  int Column = 1;  // of the first cell
  int CellOf(int needle) const;
};
// Over `width` cells: 78 on the 80-column screen, more in a larger window.
KnitBedScale BedScaleOf(const KnitPiece& piece, int bedNeedles, int width = kScreenColumns - 2);
// The cells in code page 437: a needle block in WP, in HP, both, or none.
inline constexpr char kWorkCell = '\xDB', kHeldCell = '\xDF', kMixedCell = '\xB1',
                      kEmptyCell = '\xFA';
std::string BedCells(const KnitBedScale& scale, const BedAt& bed);

}  // namespace purlane
