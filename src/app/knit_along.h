#pragma once
// The knit-along: the garment's plan on a screen that follows the knitter row
// by row (or one line a row with --plain), the place kept in the state folder
// after every key.

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "pattern/design.h"
#include "plan/knit_along.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/outcome.h"

namespace purlane {

struct KnitOptions {
  bool Reset = false;             // start the garment again from RC000
  std::optional<bool> Bell;       // else as saved
  std::optional<int> StartPiece;  // index into the garment's pieces
};

// A garment ready to knit along: its plan, its file and the place to start
// from. When the file was saved for other figures, Where says what it held and
// the knitter is asked before anything is written.
struct KnitAlongSession {
  KnitGarment Garment;
  std::string Path;
  KnitProgress Progress;
  bool Changed = false;
  std::string Where;
  std::string Title;  // the garment's name or size, for the screen
  int BedNeedles = kStandardBedNeedles;
};

// The state folder and file for the garment, read and checked; nothing is
// written. A damaged or unreadable file is a failure with its message.
OutcomeOf<KnitAlongSession> OpenKnitAlong(const Design& design, Files& files,
                                          const KnitOptions& options);
OutcomeOf<KnitAlongSession> OpenKnitAlong(const Design& design, Files& files,
                                          const KnitOptions& options, const std::string& folder);

// Until Esc. The place is saved after every key; a save that fails says so on
// the screen, and says it again at every key until one works.
void RunKnitScreen(Console& screen, Files& files, KnitAlongSession& session);

// One line a row on `out`, the bell before each row where something is done,
// keys read from `in` as the screen reads them, until Esc, q or the end of
// the input. False when the garment changed since its place was saved (the
// reason on `errors`; nothing written).
bool RunKnitPlain(std::istream& in, std::ostream& out, std::ostream& errors, Files& files,
                  KnitAlongSession& session);

// F12 on the Garment Information page: the knit-along of the garment on the
// page, or a box saying why it cannot start.
struct PageContext;
void KnitAlongFromPage(PageContext& context);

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
