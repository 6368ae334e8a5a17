#pragma once
// The knit-along: the garment's plan on a screen that follows the knitter row
// by row (knit_screen.h), or one line a row with --plain (knit_plain.h), the
// place kept in the state folder. This is where a knit-along is opened: the
// plan, the saved place and the garment's lock.

#include <memory>
#include <optional>
#include <string>

#include "pattern/design.h"
#include "plan/knit_along.h"
#include "platform/files.h"
#include "platform/outcome.h"

namespace purlane {

struct KnitOptions {
  bool Reset = false;                     // start the garment again from RC000
  std::optional<bool> Bell;               // else as saved
  std::optional<std::string> StartPiece;  // a piece's name: "back", "front", "sleeve 1 of 2"
};

// What the saved place was, when it cannot be taken up as it is.
enum class KnitOpening : std::uint8_t {
  AsSaved,  // or a first start
  Changed,  // saved for other figures: Where says where it was
  Damaged,  // not a file the program wrote: Where says so
};

// A garment ready to knit along: its plan, its file, its lock and the place
// to start from. Unless it opens AsSaved, the knitter is asked before
// anything is written.
struct KnitAlongSession {
  KnitGarment Garment;
  std::string Path;
  KnitProgress Progress;
  KnitOpening Opening = KnitOpening::AsSaved;
  std::string Where;
  std::string Title;  // the garment's name or size, for the screen
  int BedNeedles = kStandardBedNeedles;
  std::unique_ptr<FileLock> Lock;  // no other knit-along of this garment meanwhile
};

// The state folder and file for the garment, read and checked, and the
// garment's lock taken; nothing else is written. A file that cannot be read,
// or a garment open in another knit-along, is a failure with its message.
OutcomeOf<KnitAlongSession> OpenKnitAlong(const Design& design, Files& files,
                                          const KnitOptions& options);
OutcomeOf<KnitAlongSession> OpenKnitAlong(const Design& design, Files& files,
                                          const KnitOptions& options, const std::string& folder);
// The place from the start, keeping the piece and the bell.
void StartAgain(KnitAlongSession& session);

// F12 on the Garment Information page: the knit-along of the garment on the
// page, or a box saying why it cannot start.
struct PageContext;
void KnitAlongFromPage(PageContext& context);

}  // namespace purlane
