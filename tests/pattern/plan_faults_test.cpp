// The faults a reading of real documents found, each handed to the check as
// the document had it, and rejected.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pattern/calculate.h"
#include "pattern/plan_check.h"
#include "support/sessions.h"

namespace purlane {
namespace {

// One garment and the finding its plan must produce. The size, body, neck and gauges are enough to
// rebuild the plan, so no document text is stored.
struct Fault {
  const char* name;
  const char* size;
  BodyStyle body;
  NeckStyle neck;
  Real stitchGauge;
  Real rowGauge;
  // Brings back the fault where it has been mended.
  std::function<void(KnittingPlan&)> asItWas;
  // Text to look for in the output of FindingsOf, so it has to follow that format: the piece, RC
  // and the row, a colon, then the problem.
  const char* finding;
};

// Puts each finding on a line of its own, such as "back RC274: leaves n[-53] in work at the
// take-off". Finishing faults are listed under row 0. A plan without findings gives an empty
// string.
std::string FindingsOf(const KnittingPlan& plan) {
  std::string text;
  for (const PlanFinding& f : CheckPlan(plan))
    text +=
        std::string(PieceName(f.Piece)) + " RC" + std::to_string(f.Row) + ": " + f.Problem + "\n";
  return text;
}

// Plans directly from the session's calculated figures and does not ask first whether the garment
// can be knitted, so that a faulty plan still reaches the check.
KnittingPlan PlanOf(const Fault& f) {
  const Session s = testing::StandardSession(testing::SizeTableOf(f.size), f.body, f.neck,
                                             f.stitchGauge, f.rowGauge);
  return PlanKnitting(s.Garment, s.Figures);
}

const BodyStyle kSetIn = BodyStyle::SetInSleeves;
const BodyStyle kDropped = BodyStyle::DroppedShoulder;

// Every garment is planned, altered by its asItWas and checked, and the expected finding must be
// among the results. A change to the calculation that removes one of these faults makes its case
// fail until asItWas puts the fault back into the plan.
TEST(PlanFaults, EachFaultOfTheReadingIsRejected) {
  // Leaves the plan as calculated. Every case below uses it, so each of these findings comes from
  // the figures themselves.
  const auto same = [](KnittingPlan&) {};
  // Several cases share a garment because one plan can hold several faults: the M40 crew neck at 7
  // x 10 is listed for a needle returned without a stitch, for a back neck holding 5 stitches
  // where 4 are in work, and for two counts of short rows that state half their rows, 8 for 16 and
  // 6 for 12.
  const Fault faults[] = {
      {"front take-off names an emptied needle", "W 8", kDropped, NeckStyle::VNeck, 5.5, 7.75, same,
       "front RC170: takes off n[12], which holds no stitch"},
      {"front take-off names an emptied needle", "M40", kSetIn, NeckStyle::PlacketNeck, 7, 10, same,
       "front RC274: takes off n[20], which holds no stitch"},
      {"a needle gone with the centre returned to work", "M40", kSetIn, NeckStyle::CrewNeck, 7, 10,
       same, "front RC246: returns n[9], which holds no stitch"},
      {"a needle gone with the centre returned to work", "M48", kDropped, NeckStyle::UNeck, 7, 10,
       same, "front RC196: returns n[11], which holds no stitch"},
      {"a needle gone with the centre said to be in work", "C 2", kSetIn, NeckStyle::PlacketNeck,
       8.5, 12.25, same, "front RC129: says the work is on n[7..33], but it is on n[8..33]"},
      {"back neck holds a needle more than its half", "M40", kSetIn, NeckStyle::CrewNeck, 7, 10,
       same, "back RC273: holds 5 sts at the right edge, where only 4 sts are in work"},
      {"back neck holds a needle more than its half", "W 8", kDropped, NeckStyle::VNeck, 5.5, 7.75,
       same, "back RC169: holds 8 sts at the right edge, where only 7 sts are in work"},
      {"back neck holds a needle fewer than its half", "C 2", kSetIn, NeckStyle::PlacketNeck, 8.5,
       12.25, same, "back RC154: ends the side with n[15], which is still in WP, never held"},
      {"back shoulder past the top", "C 2", kSetIn, NeckStyle::PlacketNeck, 8.5, 12.25, same,
       "back RC153: shapes on RC153, past the piece's last row (RC151)"},
      {"shoulder short rows state half their rows", "M40", kSetIn, NeckStyle::CrewNeck, 7, 10, same,
       "back RC258: states 8 rows of shoulder short rows where its shaping takes 16"},
      {"back neck short rows state half their rows", "M40", kSetIn, NeckStyle::CrewNeck, 7, 10,
       same, "back RC262: states 6 rows of back neck short rows where its shaping takes 12"},
      {"V-neck band's second piece on the joined side", "M40", kSetIn, NeckStyle::VNeck, 7, 10,
       same, "finishing RC0: covers the right front's neck edge 0 times instead of 1"},
      {"placket garment joins the remaining shoulder twice", "M40", kSetIn, NeckStyle::PlacketNeck,
       7, 10, same, "finishing RC0: joins the right shoulder 2 times instead of 1"},
      {"placket garment joins a neck ribbing it has not", "M40", kSetIn, NeckStyle::PlacketNeck, 7,
       10, same, "finishing RC0: joins the ends of the neckband 1 time instead of 0"},
      {"back's left edge needle never taken off", "M40", kSetIn, NeckStyle::VNeck, 6.5, 10, same,
       "back RC274: leaves n[-53] in work at the take-off"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(std::string(f.name) + ", " + f.size);
    // Not const, because asItWas edits the plan in place before it is checked.
    KnittingPlan plan = PlanOf(f);
    f.asItWas(plan);
    const std::string found = FindingsOf(plan);
    // Searches for the finding instead of comparing the whole text, since the same plan may have
    // others. On failure the message shows everything the check did find.
    EXPECT_NE(found.find(f.finding), std::string::npos) << found;
  }
}

}  // namespace
}  // namespace purlane
