// The knit-along's saved place, as `purlane knit` reads it back. What the
// reader takes is written back byte for byte; a place it takes for the
// garment is one the knit-along can show and move from, and saving it gives
// a file that reads back as the same place; a file it does not take is said
// to be damaged or is told as another garment's place, never both and never
// in silence.

#include <optional>
#include <string>
#include <vector>

#include "app/knit_state.h"
#include "fuzz_check.h"
#include "support/sessions.h"
#include "testing/memory_files.h"

namespace purlane {
namespace {

const KnitGarment& Garment() {
  static const KnitGarment garment = PlanKnitAlong(testing::StandardDesign(
      testing::SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::VNeck, 7, 10));
  return garment;
}

bool SamePlace(const KnitProgress& a, const KnitProgress& b) {
  return a.Piece == b.Piece && a.Bell == b.Bell && a.Places == b.Places;
}

// The moves a knitter makes first on coming back; none may leave the piece.
void MoveFrom(const KnitGarment& garment, const KnitProgress& progress) {
  const KnitPiece& piece = garment.Pieces[static_cast<std::size_t>(progress.Piece)];
  KnitPlace place = progress.Places[static_cast<std::size_t>(progress.Piece)];
  fuzz::Hold(!PlaceLine(piece, place).empty(), "the place can be shown");
  NeedlesAt(piece.Parts[static_cast<std::size_t>(place.Part)], place);
  StepOn(piece, place);
  StepBack(piece, place);
  NextAction(piece, place);
  PreviousAction(piece, place);
  KnitProgress moved = progress;
  moved.Places[static_cast<std::size_t>(progress.Piece)] = place;
  fuzz::Hold(Fits(garment, moved), "the moves keep the place in the piece");
}

}  // namespace
}  // namespace purlane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace purlane;
  using fuzz::Hold;
  const std::string text(fuzz::Text(data, size));
  if (const std::optional<KnitStateFile> state = ParseKnitState(text)) {
    Hold(FormatKnitState(*state) == text, "what is read is written back the same", text);
    const std::optional<KnitStateFile> again = ParseKnitState(FormatKnitState(*state));
    Hold(again && *again == *state, "what is written reads back as the same values", text);
  }

  const KnitGarment& garment = Garment();
  const std::string path = "/state/m40-v.knit";
  MemoryFiles files;
  files.Contents[path] = text;
  const OutcomeOf<SavedPlace> loaded = LoadKnitState(files, path, garment);
  Hold(loaded.Ok(), "a file that can be read is read", loaded.Message());
  const SavedPlace& saved = loaded.Value();
  Hold(saved.Found, "a file that is there is found");
  if (!saved.Damaged.empty()) {
    Hold(!saved.Matches && saved.Damaged.find(path) != std::string::npos,
         "a damaged file is named, and is no place to take up", saved.Damaged);
    return 0;
  }
  if (!saved.Matches) {
    Hold(!saved.Where.empty(), "another garment's place is told", saved.Where);
    return 0;
  }
  Hold(Fits(garment, saved.Progress), "a place taken fits the garment");
  MoveFrom(garment, saved.Progress);

  files.Contents[path] = FormatKnitState(StateOf(garment, saved.Progress));
  const OutcomeOf<SavedPlace> again = LoadKnitState(files, path, garment);
  Hold(again && again.Value().Matches, "the place saved is taken again", files.Contents[path]);
  Hold(SamePlace(again.Value().Progress, saved.Progress), "the place saved reads back the same",
       files.Contents[path]);
  return 0;
}
