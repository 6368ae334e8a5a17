// purlane knit: the knit-along, on the terminal or one line a row.

#include "app/knit_plain.h"
#include "app/knit_screen.h"
#include "cli/command_line.h"
#include "cli/command_list.h"
#include "cli/option_values.h"
#include "cli/request.h"
#include "garment/text.h"
#include "platform/files.h"
#include "platform/terminal_console.h"

namespace purlane {
namespace {

// The saved place is read before the terminal is taken, so that a damaged
// file is told plainly.
Outcome KnitAlong(const Request& r, const CommandLineContext& context, Session& session) {
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  KnitOptions options = r.Knit;
  if (r.Piece)
    options.StartPiece = *r.Piece == Piece::Sleeve ? "sleeve 1 of 2" : Lower(PieceName(*r.Piece));
  OutcomeOf<KnitAlongSession> opened = OpenKnitAlong(design.Value(), context.System.Disk, options);
  if (!opened) return opened.Status();
  KnitAlongSession knit = std::move(opened).Value();
  if (r.Plain) {
    // A reader that goes away or a file past its limit is a failure told, not a signal.
    WriteSignalBlock block;
    DescriptorOutput buffer(context.DocumentFd);
    std::ostream out(&buffer);
    DescriptorKeys fromStandardInput(0);
    StreamKeys fromStream(context.In);
    PlainKeys& keys = &context.In == &std::cin ? static_cast<PlainKeys&>(fromStandardInput)
                                               : static_cast<PlainKeys&>(fromStream);
    const KnitPlainEnd end = RunKnitPlain(keys, out, context.Errors, context.System.Disk, knit);
    if (end.OutputFailed)
      return Outcome::Failure("Cannot write the knit-along to standard output: " +
                              ReasonOf(buffer.Error() != 0 ? buffer.Error() : EIO));
    return end.Status;
  }
  OutcomeOf<std::unique_ptr<TerminalConsole>> console = TerminalConsole::Open();
  if (!console) return console.Status();
  RunKnitScreen(*console.Value(), context.System.Disk, knit);
  return Outcome::Success();
}

constexpr OptionGroup kGroups[] = {OptionGroup::Garment, OptionGroup::Piece, OptionGroup::Knit};

}  // namespace

constinit const Command kKnitCommand = {
    .Name = "knit",
    .Summary = "knit along at the machine, row by row",
    .Noun = "the knit-along",
    .Usage = "[--piece PIECE] [OPTION]...",
    .Groups = kGroups,
    .About =
        "`purlane knit` follows the garment at the machine, row by row, in the\n"
        "terminal: the row counter in large digits, the carriage's side, the needles\n"
        "of the bed, what to do on this row and what comes next, for every piece in\n"
        "the document's order. Space or Enter is one row knitted (on a row where\n"
        "something is done, the first Space says it is done), Backspace one row\n"
        "back, digits and Enter the row the row counter shows, PgDn and PgUp the next\n"
        "and previous row where something is done, Tab the next piece, B the bell, F1\n"
        "the keys, Esc leaves. The place is kept in $XDG_STATE_HOME/purlane (else\n"
        "~/.local/state/purlane), one knit-along of a garment at a time. It takes\n"
        "the garment options above, --piece to start on, and:",
    .Run = KnitAlong,
};

}  // namespace purlane
