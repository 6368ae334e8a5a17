// purlane instructions: the whole document, as F4 writes it.

#include "cli/command_line.h"
#include "cli/command_list.h"
#include "cli/request.h"
#include "writer/instructions.h"
#include "writer/output.h"

namespace purlane {
namespace {

Outcome WriteDocument(const Request& r, const CommandLineContext& context, Session& session) {
  if (r.To == Destination::Printer) session.Garment.OutputFile = kPrinterDestination;
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  Delivery delivery;
  switch (r.To) {
    case Destination::Starting:
    case Destination::Printer: return WriteInstructions(design.Value(), context.System);
    case Destination::StandardOutput:
      delivery.Kind = DeliveryKind::Descriptor;
      delivery.Fd = context.DocumentFd;
      delivery.ShownName = "standard output";
      break;
    case Destination::File: delivery.Path = r.OutputPath; break;
  }
  return DeliverInstructions(design.Value(), delivery, context.System);
}

constexpr OptionGroup kGroups[] = {OptionGroup::Garment, OptionGroup::Destination};

}  // namespace

constinit const Command kInstructionsCommand = {
    .Name = "instructions",
    .Summary = "write the knitting instructions",
    .Noun = "the instructions",
    .Usage = "[OPTION]...",
    .Groups = kGroups,
    .About =
        "`purlane instructions` writes the knitting instructions for one garment\n"
        "without the screen. The garment starts as the interactive program's does,\n"
        "with today's date; each option changes one thing, as on the page:",
    .AfterOptions =
        "The size is chosen first, then the body style, then the measurements file is\n"
        "read, as a knitter would do on the page. Without --output or --printer the\n"
        "pages go to the starting garment's file in the current directory.\n"
        "Texts longer than their field are cut, as on the page.",
    .Run = WriteDocument,
};

}  // namespace purlane
