// `purlane yarn`: the estimate's table adds up, the margin, the balls and the
// cone follow from it, and what cannot be read is refused before anything is
// written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/command_line_fixture.h"

namespace purlane {
namespace {

using testing::CommandLineTest;
using testing::Result;

// The two options go together, as either one alone is refused. Tests append them where the swatch
// itself is not the matter.
const std::vector<std::string> kSwatch = {"--swatch-weight", "9.6", "--swatch-size",
                                          "40 sts x 60 rows"};

// The command's name has to come before its options, so it is inserted at the front of the copy.
std::vector<std::string> Yarn(std::vector<std::string> options) {
  options.insert(options.begin(), "yarn");
  return options;
}

// Works on a copy of a, which leaves kSwatch and a garment's options unchanged for the next call.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A line of the table: its name, stitches and grams.
struct Line {
  std::string Name;
  // TableOf puts -1 here for a row that shows no stitch count, to tell it from a count of zero.
  long long Stitches = 0;
  double Grams = 0;
};

// Returns the rows in the order printed and skips every line that does not fit. A row without
// metres does not fit, so the run needs a --yarn-count.
std::vector<Line> TableOf(const std::string& out) {
  std::vector<Line> lines;
  // The name ends at the first run of two or more spaces that lets the rest fit, so single spaces
  // may stand inside it, as in "With a 10 % margin". The stitch column may be blank; the metres
  // are required but not kept.
  const std::regex line(R"(^   (\S.*?) {2,}(\d*) +([\d.]+) g +\d+ m$)");
  for (const std::string& text : testing::SplitLines(out)) {
    std::smatch m;
    // The whole line has to fit, not just a part of it. A blank stitch column is tested for first,
    // since std::stoll throws on empty text.
    if (std::regex_match(text, m, line))
      lines.push_back({m[1], m[2].length() ? std::stoll(m[2]) : -1, std::stod(m[3])});
  }
  return lines;
}

TEST_F(CommandLineTest, TheYarnTableAddsUpToItsTotalAndMargin) {
  for (const std::string neck : {"crew", "u", "v", "placket"}) {
    SCOPED_TRACE(neck);
    const Result run =
        Call(Yarn(With({"--size", "M40", "--neck", neck, "--yarn-count", "Nm 2/28"}, kSwatch)));
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const std::vector<Line> table = TableOf(run.Out);
    // At least four rows before the total and the margin. It has to be asserted: with fewer than
    // two rows the index table.size() - 2 below would wrap round.
    ASSERT_GE(table.size(), 6u) << run.Out;
    long long stitches = 0;
    // Leaves out the last two rows, the total and the margin. Adding 2 to i avoids a subtraction
    // from an unsigned size.
    for (std::size_t i = 0; i + 2 < table.size(); ++i) {
      stitches += table[i].Stitches;
      // 9.6 g over 40 x 60 stitches: 4 mg a stitch.
      EXPECT_NEAR(table[i].Grams, table[i].Stitches * 0.004, 0.05) << table[i].Name;
    }
    const Line& total = table[table.size() - 2];
    const Line& margin = table.back();
    EXPECT_EQ(total.Name, "Total");
    EXPECT_EQ(total.Stitches, stitches);
    EXPECT_EQ(margin.Name, "With a 10 % margin");
    // Worked out from the stitches and not from the printed total, so that the rounding of one
    // printed figure is not carried into the next. The 0.05 allows for grams rounded to a tenth.
    EXPECT_NEAR(margin.Grams, total.Stitches * 0.004 * 1.1, 0.05);
    // Part of a ball has to be bought whole, and the margin counts. For example, 60000 stitches
    // weigh 240 g, 264 g with the margin; that is 5.28 balls of 50 g, so 6.
    const long long balls = static_cast<long long>(std::ceil(total.Stitches * 0.004 * 1.1 / 50));
    EXPECT_NE(run.Out.find("Buy " + std::to_string(balls) + " balls of 50 g"), std::string::npos)
        << run.Out;
    EXPECT_EQ(run.Errors, "");
  }
}

TEST_F(CommandLineTest, AConeIsEnoughOrShortByWholeGrams) {
  // With no margin the printed total is itself the weight that the cone is measured against.
  const Result plain = Call(Yarn(With({"--size", "M40", "--margin", "0"}, kSwatch)));
  ASSERT_EQ(plain.Status, 0) << plain.Errors;
  // Without a count the table has grams only.
  std::smatch m;
  const std::regex total(R"(   Total +\d+ +([\d.]+) g)");
  ASSERT_TRUE(std::regex_search(plain.Out, m, total)) << plain.Out;
  const double need = std::stod(m[1]);
  // What is spare is rounded down and what is short is rounded up. If 250.4 g were needed, a cone
  // of 270 g would leave 19.6, said as 19, and one of 230 g would lack 20.4, said as 21. This
  // rests on the need not being a whole number of grams.
  const struct {
    double cone;
    std::string says;
  } cases[] = {
      {std::floor(need) + 20, "enough, with 19 g to spare"},
      {std::floor(need) - 20, "short by 21 g"},
  };
  for (const auto& c : cases) {
    // The weight goes through int because std::to_string of a double would write six decimals.
    const Result run = Call(
        Yarn(With({"--size", "M40", "--margin", "0", "--cone-weight", std::to_string(int(c.cone))},
                  kSwatch)));
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_NE(run.Out.find("A cone of " + std::to_string(int(c.cone)) + " g is " + c.says + "."),
              std::string::npos)
        << run.Out;
    // A cone replaces the advice on balls, which must not appear beside it.
    EXPECT_EQ(run.Out.find("Buy "), std::string::npos);
  }
}

// Grams beyond any integer type are still written whole, never wrapped round.
TEST_F(CommandLineTest, AmountsLargerThanAnyIntegerAreWrittenWhole) {
  const std::string cone = "7777962977777796297777779";
  char whole[64];
  std::snprintf(whole, sizeof whole, "%.0f", std::stod(cone));
  const Result enough = Call(Yarn(With({"--size", "M40", "--cone-weight", cone}, kSwatch)));
  ASSERT_EQ(enough.Status, 0) << enough.Errors;
  EXPECT_NE(enough.Out.find("A cone of " + std::string(whole) + " g is enough, with " + whole +
                            " g to spare."),
            std::string::npos)
      << enough.Out;

  const Result balls = Call(Yarn({"--size", "M40", "--swatch-weight", "1" + std::string(30, '0'),
                                  "--swatch-size", "40 sts x 60 rows"}));
  ASSERT_EQ(balls.Status, 0) << balls.Errors;
  EXPECT_TRUE(
      std::regex_search(balls.Out, std::regex(R"(\nBuy \d{30,} balls of 50 g \(\d+ g\)\.)")))
      << balls.Out;
}

TEST_F(CommandLineTest, YarnOptionsThatCannotBeReadAreBadUsage) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {With({"--yarn-count", "Ne 2/30"}, kSwatch),
       "--yarn-count: \"Ne 2/30\" is not a metric count (Nm); it takes a metric count"},
      {With({"--yarn-count", "Nm 2/"}, kSwatch), "--yarn-count: \"Nm 2/\" has no count to read"},
      {{"--swatch-weight", "0", "--swatch-size", "40 sts x 60 rows"},
       "--swatch-weight takes grams above 0"},
      {{"--swatch-weight", "-9.6", "--swatch-size", "40 sts x 60 rows"},
       "--swatch-weight takes grams above 0"},
      {{"--swatch-weight", "9.6 kg", "--swatch-size", "40 sts x 60 rows"},
       "--swatch-weight takes grams above 0"},
      {With({"--ball-weight", "0g"}, kSwatch), "--ball-weight takes grams above 0"},
      {With({"--cone-weight", "-500"}, kSwatch), "--cone-weight takes grams above 0"},
      {{"--metres-per-stitch", "0"}, "--metres-per-stitch takes metres above 0"},
      {{"--swatch-weight", "9.6", "--swatch-size", "40 sts by 60 rows"},
       "--swatch-size: \"40 sts by 60 rows\" is not stitches x rows; it takes the swatch's"},
      {{"--swatch-weight", "9.6", "--swatch-size", "40 sts = 13.3 cm"},
       "--swatch-size: \"40 sts = 13.3 cm\" is not stitches x rows"},
      {{"--swatch-weight", "9.6", "--swatch-size", "0 sts x 60 rows"},
       "--swatch-size: \"0 sts\" counts no stitches; it takes the swatch's"},
      {{"--swatch-weight", "9.6", "--swatch-size", "40 sts x 00 rows"},
       "--swatch-size: \"00 rows\" counts no rows"},
      {{"--swatch-weight", "9.6", "--swatch-size", "99999999999 sts x 60 rows"},
       "--swatch-size: \"99999999999 sts\" is more stitches than any swatch has"},
      {{"--swatch-weight", "9.6", "--swatch-size", "forty sts x 60 rows"},
       "--swatch-size: \"forty sts\" does not start with a whole number"},
      {With({"--margin", "150"}, kSwatch), "--margin takes a percentage from 0 to 100"},
      {With({"--margin", "-5"}, kSwatch), "--margin takes a percentage from 0 to 100"},
      {{"--swatch-weight", "9.6"}, "--swatch-weight needs --swatch-size"},
      {{"--swatch-size", "40 sts x 60 rows"}, "--swatch-size needs --swatch-weight"},
      {{"--yarn-count", "Nm 2/28"}, "purlane yarn needs --swatch-weight and --swatch-size, or"},
      {{}, "purlane yarn needs --swatch-weight and --swatch-size, or"},
      {{"--metres-per-stitch", "0.05", "--cone-weight", "500"}, "--cone-weight needs the grams"},
      {With({"--ball-weight", "50", "--cone-weight", "500"}, kSwatch),
       "choose either --ball-weight or --cone-weight"},
      {With({"--output", "-"}, kSwatch), "the yarn estimate is written to standard output"},
      {With({"--piece", "back"}, kSwatch),
       "--piece is for purlane picture, purlane plan and purlane knit"},
  };
  for (const auto& c : cases) {
    const Result run = Call(Yarn(c.args));
    EXPECT_EQ(run.Status, 2) << c.message;
    EXPECT_EQ(run.Errors.rfind("purlane: " + c.message, 0), 0u) << run.Errors;
    EXPECT_EQ(run.Out, "") << c.message;
    EXPECT_EQ(run.Document, "") << c.message;
  }
  // The yarn's options belong to the yarn command alone.
  const Result instructions = Call(With({"instructions", "--output", "-"}, kSwatch));
  EXPECT_EQ(instructions.Status, 2);
  EXPECT_EQ(instructions.Errors.rfind("purlane: --swatch-weight is for purlane yarn", 0), 0u)
      << instructions.Errors;
  EXPECT_EQ(instructions.Document, "");
}

// A garment the instructions refuse is refused in the same words.
TEST_F(CommandLineTest, AnUnknittableGarmentHasNoYarnEstimate) {
  // The gauge is well formed but far too coarse for the garment, so it is the garment that is
  // refused and not the usage.
  const std::vector<std::string> garment = {"--size", "M40", "--stitch-gauge", "0.1"};
  const Result instructions = Call(With(With({"instructions"}, garment), {"--output", "-"}));
  // Asserted, since the comparison below means something only while the instructions refuse this
  // garment.
  ASSERT_EQ(instructions.Status, 1);
  const Result run = Call(Yarn(With(garment, kSwatch)));
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Errors, instructions.Errors);
  EXPECT_EQ(run.Out, "");
}

}  // namespace
}  // namespace purlane
