// purlane yarn: how much yarn to buy, from the stitches the plan knits.

#include "cli/command_line.h"
#include "cli/command_list.h"
#include "cli/request.h"
#include "plan/yarn.h"

namespace purlane {
namespace {

Outcome CheckYarn(const Request& r) { return CheckYarnOptions(r.Estimate); }

Outcome WriteYarn(const Request& r, const CommandLineContext& context, Session& session) {
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  WriteYarnEstimate(context.Out, design.Value(), r.Estimate);
  if (!context.Out.flush())
    return Outcome::Failure("Cannot write the yarn estimate to standard output.");
  return Outcome::Success();
}

constexpr OptionGroup kGroups[] = {OptionGroup::Garment, OptionGroup::Yarn};

}  // namespace

constinit const Command kYarnCommand = {
    .Name = "yarn",
    .Summary = "estimate the yarn the garment takes",
    .Noun = "the yarn estimate",
    .Usage = "[OPTION]... --swatch-weight G --swatch-size TEXT | --metres-per-stitch M",
    .Groups = kGroups,
    .About =
        "`purlane yarn` says how much yarn the garment takes: the stitches each piece\n"
        "knits row by row (the plan's, two sleeves, the bands and the collar), in\n"
        "grams and metres, with a margin, and the balls to buy or whether a cone is\n"
        "enough. A stitch's weight comes from a weighed swatch, its length from\n"
        "--metres-per-stitch or from its weight and the yarn's count; the count also\n"
        "turns a length into grams. --swatch stays the gauge. It takes the garment\n"
        "options above and:",
    .Check = CheckYarn,
    .Run = WriteYarn,
};

}  // namespace purlane
