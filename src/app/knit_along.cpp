#include "app/knit_along.h"

#include <cstdlib>
#include <utility>

#include "app/knit_screen.h"
#include "app/knit_state.h"
#include "app/page_context.h"
#include "screen/colours.h"
#include "screen/primitives.h"

namespace purlane {

OutcomeOf<KnitAlongSession> OpenKnitAlong(const Design& design, Files& files,
                                          const KnitOptions& options) {
  const OutcomeOf<std::string> folder =
      KnitStateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (!folder) return folder.Status();
  return OpenKnitAlong(design, files, options, folder.Value());
}

OutcomeOf<KnitAlongSession> OpenKnitAlong(const Design& design, Files& files,
                                          const KnitOptions& options, const std::string& folder) {
  KnitAlongSession s;
  s.Garment = PlanKnitAlong(design);
  s.Path = KnitStatePath(folder, design.Garment);
  s.BedNeedles = design.BedNeedles;
  s.Title = std::string(design.Garment.GarmentName.view());
  if (s.Title.empty()) s.Title = "size " + std::string(design.Garment.SizeCode.view());
  s.Progress = StartProgress(s.Garment);
  // First, so that nothing is read that another run is about to replace.
  OutcomeOf<std::unique_ptr<FileLock>> lock = LockKnitState(files, s.Path);
  if (!lock) return lock.Status();
  s.Lock = std::move(lock).Value();
  if (!options.Reset) {
    const OutcomeOf<SavedPlace> saved = LoadKnitState(files, s.Path, s.Garment);
    if (!saved) return saved.Status();
    if (saved.Value().Matches) {
      s.Progress = saved.Value().Progress;
    } else if (!saved.Value().Damaged.empty()) {
      s.Opening = KnitOpening::Damaged;
      s.Where = saved.Value().Damaged;
    } else if (saved.Value().Found) {
      s.Opening = KnitOpening::Changed;
      s.Where = saved.Value().Where;
    }
  }
  if (options.Bell) s.Progress.Bell = *options.Bell;
  if (options.StartPiece) {
    for (std::size_t i = 0; i < s.Garment.Pieces.size(); ++i)
      if (s.Garment.Pieces[i].Name == *options.StartPiece) s.Progress.Piece = static_cast<int>(i);
  }
  return s;
}

void StartAgain(KnitAlongSession& session) {
  const bool bell = session.Progress.Bell;
  const int piece = session.Progress.Piece;
  session.Progress = StartProgress(session.Garment);
  session.Progress.Bell = bell;
  session.Progress.Piece = piece;
  session.Opening = KnitOpening::AsSaved;
}

void KnitAlongFromPage(PageContext& context) {
  const OutcomeOf<Design> design = DesignOf(context.Data);
  // The garment's refusal names the instructions; here it is the knit-along.
  const auto refused = [&design] {
    constexpr std::string_view kWriter = "Cannot write instructions: ";
    std::string why = design.Message();
    if (why.starts_with(kWriter))
      why = "Cannot start the knit-along: " + why.substr(kWriter.size());
    return OutcomeOf<KnitAlongSession>(Outcome::Failure(why));
  };
  OutcomeOf<KnitAlongSession> opened =
      design ? OpenKnitAlong(design.Value(), context.System.Disk, {}) : refused();
  if (!opened) {
    SelectColours(context.Screen, ColourScheme::WindowText);
    MessageBox(context.Screen, opened.Message());
    return;
  }
  KnitAlongSession knit = std::move(opened).Value();
  RunKnitScreen(context.Screen, context.System.Disk, knit);
}

}  // namespace purlane
