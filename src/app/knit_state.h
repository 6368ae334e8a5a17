#pragma once
// Where the knit-along keeps the knitter's place: a small text file for each
// garment in the user's state folder, written whole. Its name comes from the
// garment, never from the file; a file that is not one the program wrote is
// refused, never trusted. The folder is the program's own: anything but a
// regular file at the place's name is refused, never written through.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "garment/records.h"
#include "plan/knit_along.h"
#include "platform/files.h"
#include "platform/outcome.h"

namespace purlane {

// $XDG_STATE_HOME/purlane, else $HOME/.local/state/purlane, from the values
// of those two variables (null when unset).
OutcomeOf<std::string> KnitStateFolder(const char* stateHome, const char* home);
// The garment's file in `folder`: a readable name and a hash of what makes
// the garment itself (its name, size, body and neck), so that the same
// garment finds its file again whatever its figures have become.
std::string KnitStatePath(const std::string& folder, const GarmentInfo& garment);

// The file's values: the place of each piece by its name.
struct KnitStateFile {
  std::uint64_t Fingerprint = 0;
  std::string Piece;  // the one being knitted
  bool Bell = true;
  struct PiecePlace {
    std::string Name;
    KnitPlace Place;
    friend bool operator==(const PiecePlace&, const PiecePlace&) = default;
  };
  std::vector<PiecePlace> Places;
  friend bool operator==(const KnitStateFile&, const KnitStateFile&) = default;
};
// Whatever ParseKnitState accepts, FormatKnitState writes back to the same
// bytes, and so to the same values.
std::string FormatKnitState(const KnitStateFile& state);
std::optional<KnitStateFile> ParseKnitState(std::string_view text);
// The garment's progress in the file's terms, and back: none when the file's
// pieces, parts or rows are not the garment's.
KnitStateFile StateOf(const KnitGarment& garment, const KnitProgress& progress);
std::optional<KnitProgress> ProgressOf(const KnitGarment& garment, const KnitStateFile& state);

struct SavedPlace {
  bool Found = false;     // no file: a first start
  bool Matches = false;   // the garment's plan is the one the file was saved for
  KnitProgress Progress;  // when it matches
  std::string Where;      // the saved place in words, when it does not
  // Why the file is not one the program wrote (the garment's plan, but
  // pieces or rows it does not have, say); empty when it is.
  std::string Damaged;
};
// The file at `path` for `garment`. A file that cannot be read is a failure
// whose message names it and says it is left as it is.
OutcomeOf<SavedPlace> LoadKnitState(Files& files, const std::string& path,
                                    const KnitGarment& garment);
// Makes the folder (mode 0700) when it is missing, then replaces the file whole.
Outcome SaveKnitState(Files& files, const std::string& path, const KnitGarment& garment,
                      const KnitProgress& progress);
// The garment's lock, beside its file, held while the knit-along is open:
// a second knit-along of the garment is refused, naming the process that has it.
OutcomeOf<std::unique_ptr<FileLock>> LockKnitState(Files& files, const std::string& path);

// Said of a place that is left alone: how to start over.
inline constexpr const char* kStartOver = "start with --reset to knit this garment from the start";

}  // namespace purlane
