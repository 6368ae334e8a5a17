// `--units`: what each command writes in centimetres, what stays as it was in
// inches, and the values it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pictures/drawing_services.h"
#include "support/command_call.h"
#include "support/lines.h"
#include "support/picture_for.h"
#include "support/scratch.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using testing::Call;
using testing::Called;

// Takes args by value, so the caller's list stays as it is and one command can be extended several
// times over from the same start.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The bytes a command wrote, to standard output or as its document.
std::string Written(const std::vector<std::string>& args) {
  // The status is only expected, not asserted, so a failed run still returns whatever it wrote and
  // the caller's comparison is reported as well.
  const Called run = Call(args);
  EXPECT_EQ(run.Status, 0) << run.Errors;
  // Joined, so a caller need not know which of the two places a command writes to.
  return run.Out + run.Document;
}

TEST(UnitsOption, InchesAreTheDefaultAndWriteWhatWasWrittenBefore) {
  const std::vector<std::vector<std::string>> commands = {
      {"instructions", "--size", "W12", "--neck", "v", "--output", "-"},
      {"measurements", "--size", "C 6", "--body", "dropped"},
      {"picture", "--piece", "sleeve", "--size", "M40", "--output", "-"},
  };
  for (const std::vector<std::string>& command : commands) {
    const std::string plain = Written(command);
    EXPECT_EQ(Written(With(command, {"--units", "in"})), plain) << command[0];
    EXPECT_EQ(Written(With(command, {"--units=IN"})), plain) << command[0];
    EXPECT_NE(Written(With(command, {"--units", "cm"})), plain) << command[0];
  }
  // A fresh picture as the page's F3 draws it, which knows no units.
  Session m40 = testing::StandardSession(testing::SizeTableOf("M40"), BodyStyle::SetInSleeves,
                                         NeckStyle::CrewNeck, 7, 10);
  m40.Garment.GarmentName = "Units";
  const OutcomeOf<std::string> png =
      PicturePng(Piece::Front, testing::PictureFor(m40.Sizes, m40.Garment));
  ASSERT_TRUE(png.Ok()) << png.Message();
  EXPECT_EQ(Written({"picture", "--piece", "front", "--size", "M40", "--stitch-gauge", "7",
                     "--row-gauge", "10", "--name", "Units", "--units", "in", "--output", "-"}),
            png.Value());
}

// The plan is stitches, rows and needles only: the same in either unit.
TEST(UnitsOption, ThePlanIsTheSameInCentimetres) {
  // Three pieces by two garments make six plans, each written twice.
  for (const char* piece : {"back", "front", "sleeve"}) {
    for (const std::vector<std::string>& garment :
         {std::vector<std::string>{"--size", "M40", "--neck", "v"},
          {"--size", "C 4", "--body", "dropped", "--neck", "placket"}}) {
      const std::vector<std::string> plan = With({"plan", "--piece", piece}, garment);
      const std::string inches = Written(plan);
      // Two empty outputs would also be equal, so the plan has to hold something before the
      // comparison counts.
      EXPECT_FALSE(inches.empty());
      EXPECT_EQ(Written(With(plan, {"--units", "cm"})), inches) << piece;
    }
  }
}

TEST(UnitsOption, TheHeaderKeepsTheGaugePerInchAndAddsItPer10Cm) {
  // Gauges given per 10 cm are turned into gauges per inch by 2.54 / 10: 30 becomes 7.620 and 42
  // becomes 10.668. The header has to show both forms.
  const std::string pages = Written({"instructions", "--size", "M40", "--stitch-gauge", "30/10cm",
                                     "--row-gauge", "42/10cm", "--units", "cm", "--output", "-"});
  const testing::Lines lines = testing::SplitLines(pages);
  EXPECT_EQ(testing::LineStarting(lines, "        Stitch Gauge"),
            "        Stitch Gauge :  7.620 per inch, 30.00 per 10 cm");
  EXPECT_EQ(testing::LineStarting(lines, "        Row Gauge"),
            "        Row Gauge    : 10.668 per inch, 42.00 per 10 cm");
}

TEST(UnitsOption, AnUnknownUnitOrNoneIsBadUsageAndWritesNothing) {
  struct Case {
    std::vector<std::string> Args;
    const char* Says;
  };
  // One path serves all the cases, so a file left behind by one of them would also fail those that
  // come after it.
  testing::ScratchFolder scratch;
  const std::string file = (scratch.path() / "pattern.txt").string();
  const Case cases[] = {
      {{"instructions", "--size", "M40", "--units", "furlong", "--output", file},
       "--units takes in or cm"},
      {{"instructions", "--size", "M40", "--output", file, "--units"}, "--units needs a value"},
      {{"measurements", "--units="}, "--units takes in or cm"},
      {{"picture", "--piece", "back", "--units", "mm", "--output", file}, "--units takes in or cm"},
      {{"plan", "--piece", "back", "--units", "inches"}, "--units takes in or cm"},
  };
  for (const Case& c : cases) {
    const Called run = Call(c.Args);
    // Status 2 is bad usage, as distinct from a run that starts and then fails.
    EXPECT_EQ(run.Status, 2) << c.Says;
    // The newline belongs to the text looked for, so nothing may follow the message on its line.
    EXPECT_NE(run.Errors.find("purlane: " + std::string(c.Says) + "\n"), std::string::npos)
        << run.Errors;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Document, "");
    // The cases without --output name no file; for them this only confirms that the earlier ones
    // left none.
    EXPECT_FALSE(std::filesystem::exists(file)) << c.Says;
  }
}

}  // namespace
}  // namespace purlane
