/*
 * Writes the garment's instructions while a notice stands on the screen. The short form supplies
 * WriteInstructions as the writer; the other runs any writer it is given.
 */
#include "app/instruction_writer.h"

#include "screen/colours.h"
#include "screen/primitives.h"

namespace purlane {

void InstructionWriter(PageContext& context) {
  InstructionWriter(context, [&context](const Design& design) {
    return WriteInstructions(design, context.System);
  });
}

void InstructionWriter(PageContext& context, const DocumentWriter& write) {
  Console& console = context.Screen;
  // Checked before anything is drawn, so a refused garment gets its message without the notice.
  const OutcomeOf<Design> design = DesignOf(context.Data);
  if (!design) {
    MessageBox(console, design.Message());
    return;
  }
  const int c = CentreColumn(kWritingNotice);
  SelectColours(console, ColourScheme::NormalText);
  DrawBox(console, c - 2, 11, c + static_cast<int>(kWritingNotice.size()) + 4, 13, Frame::Single);
  SelectColours(console, ColourScheme::AlertText);
  WriteCentred(console, kWritingNotice, 12);
  console.Flush();  // the knitter sees the notice for as long as the writing takes
  // The screen is blocked until this returns.
  const Outcome outcome = write(design.Value());
  if (!outcome) MessageBox(console, outcome.Message());
}

}  // namespace purlane
