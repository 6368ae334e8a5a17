// purlane measurements: the finished measurements, or the measurements as a
// Seamly2D file.

#include "cli/command_line.h"
#include "cli/command_list.h"
#include "cli/request.h"
#include "vit/vit_file.h"
#include "writer/finished_measurements.h"

namespace purlane {
namespace {

// The document's last section alone, to check before the pages are printed.
Outcome WriteMeasurements(const CommandLineContext& context, const Session& session) {
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  WriteFinishedMeasurements(context.Out, design.Value());
  if (!context.Out.flush())
    return Outcome::Failure("Cannot write the measurements to standard output.");
  return Outcome::Success();
}

Outcome MeasurementsOrFile(const Request& r, const CommandLineContext& context, Session& session) {
  if (r.ExportVit) return SaveVitFile(context.System.Disk, *r.ExportVit, session.Sizes, r.Ease);
  return WriteMeasurements(context, session);
}

constexpr OptionGroup kGroups[] = {OptionGroup::Garment, OptionGroup::Export};

}  // namespace

constinit const Command kMeasurementsCommand = {
    .Name = "measurements",
    .Summary = "write the finished measurements, or a Seamly2D measurements file",
    .Noun = "the measurement table",
    .Usage = "[OPTION]... [--export-vit FILE]",
    .Groups = kGroups,
    .About =
        "`purlane measurements` writes the garment's finished measurements, the last\n"
        "section of its instructions, to standard output: chest, length, sleeve and\n"
        "neck as knitted, and the edges sewn together side by side. With\n"
        "--export-vit FILE it writes the garment's twelve measurements instead, as a\n"
        "Seamly2D individual measurements file (.vit, in inches), which --vit reads\n"
        "back. It takes the garment options above and:",
    .Run = MeasurementsOrFile,
};

}  // namespace purlane
