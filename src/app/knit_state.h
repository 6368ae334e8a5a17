#pragma once
// Where the knit-along keeps the knitter's place: a small text file for each
// garment in the user's state folder, written whole after every key. Its name
// comes from the garment, never from the file; a file that is not one the
// program wrote is refused, never trusted.

#include <cstdint>
#include <string>

#include "garment/records.h"
#include "plan/knit_along.h"
#include "platform/files.h"
#include "platform/outcome.h"

namespace purlane {

// $XDG_STATE_HOME/purlane, else $HOME/.local/state/purlane.
OutcomeOf<std::string> KnitStateFolder();
// The garment's file in `folder`: a readable name and a hash of what makes
// the garment itself (its name, size, body and neck), so that the same
// garment finds its file again whatever its figures have become.
std::string KnitStatePath(const std::string& folder, const GarmentInfo& garment);

std::string FormatKnitState(std::uint64_t fingerprint, const KnitProgress& progress);

struct SavedPlace {
  bool Found = false;     // no file: a first start
  bool Matches = false;   // the garment's plan is the one the file was saved for
  KnitProgress Progress;  // when it matches
  std::string Where;      // the saved place in words, when it does not
};
// The file at `path` for `garment`. A file that cannot be read or is damaged
// is a failure whose message names it and says it is left as it is.
OutcomeOf<SavedPlace> LoadKnitState(Files& files, const std::string& path,
                                    const KnitGarment& garment);
// Makes the folder (mode 0700) when it is missing, then replaces the file whole.
Outcome SaveKnitState(Files& files, const std::string& path, const KnitGarment& garment,
                      const KnitProgress& progress);

}  // namespace purlane
