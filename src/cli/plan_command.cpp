// purlane plan: one piece's knitting plan as a table.

#include "cli/command_line.h"
#include "cli/command_list.h"
#include "cli/request.h"
#include "plan/plan.h"
#include "plan/plan_table.h"
#include "writer/sections.h"

namespace purlane {
namespace {

// From the figures the document is written from.
Outcome WritePlan(const Request& r, const CommandLineContext& context, Session& session) {
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  const KnittingPlan plan = PlanKnitting(design.Value());
  // A piece wider than the bed opens with the document's note.
  const int needles = *r.Piece == Piece::Sleeve ? SleeveNeedles(design.Value().Figures)
                                                : BodyNeedles(design.Value().Figures);
  WriteBedNotice(context.Out, design.Value(), needles);
  switch (*r.Piece) {
    case Piece::Back: WritePlanTable(context.Out, plan.Back); break;
    case Piece::Front: WritePlanTable(context.Out, plan.Front); break;
    case Piece::Sleeve: WritePlanTable(context.Out, plan.Sleeve); break;
    case Piece::Finishing: break;  // not a choice of --piece
  }
  if (!context.Out.flush()) return Outcome::Failure("Cannot write the plan to standard output.");
  return Outcome::Success();
}

constexpr OptionGroup kGroups[] = {OptionGroup::Garment, OptionGroup::Piece};
constexpr OptionGroup kNeeds[] = {OptionGroup::Piece};

}  // namespace

constinit const Command kPlanCommand = {
    .Name = "plan",
    .Summary = "write one piece's knitting plan, row by row",
    .Noun = "a plan",
    .Usage = "--piece PIECE [OPTION]...",
    .Groups = kGroups,
    .Needs = kNeeds,
    .About =
        "`purlane plan` writes one piece's knitting plan to standard output: a line\n"
        "for each row on which something is done, with the row counter, the needles\n"
        "in work before and after it and what to do; the rows between are folded\n"
        "into \"K straight to RC...\". It takes the garment options above and\n"
        "--piece back, front or sleeve.",
    .Run = WritePlan,
};

}  // namespace purlane
