// The knitter's units on the way in: gauges per 10 cm or from a swatch,
// measurement files in centimetres, and Seamly2D measurement files.
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/command_line_fixture.h"
#include "vit/vit_file.h"

namespace purlane {
namespace {

using testing::CommandLineTest;
using testing::HasLine;
using testing::ReadAll;
using testing::Result;

// The first cast-on of the document: the back's, (chest + ease) / 2 wide.
std::string FirstCastOn(const std::string& pages) {
  // The result runs from "Cast on " up to, but not including, " stitches", so "Cast on 150
  // stitches" gives "Cast on 150". Pages without a cast-on give an empty string, which fails the
  // comparison instead of throwing from substr.
  const std::size_t at = pages.find("Cast on ");
  if (at == std::string::npos) return "";
  return pages.substr(at, pages.find(" stitches", at) - at);
}

// The same numbers as tests/fixtures/measurements/CUSTOM.TXT, times 2.54.
constexpr const char* kCustomInCentimetres =
    "106.680 5.080 22.860 44.450 3.175 15.875 3.810 45.720 25.400 43.815 49.530 16.510";

// The same count, 30, is given once over 10 cm and once over 4 inches (10.16 cm), and the back is
// wide enough for the two to end in different cast-ons. Taking the lengths as equal would fail one
// of the expectations.
TEST_F(CommandLineTest, AGaugePerTenCentimetresIsNeverTakenAsPerFourInches) {
  // Chest 95 cm and ease 5 cm: the back is 50.0 cm wide.
  const std::string file = (scratch_ / "HALF.CM").string();
  testing::WriteAll(file, "95 5 22.86 44.45 3.175 15.875 3.81 45.72 25.4 43.815 49.53 16.51");
  // 30 stitches over 10 cm are 3 per cm, and 3 * 50 = 150.
  EXPECT_EQ(FirstCastOn(Pages({"--measurements-cm", file, "--stitch-gauge", "30/10cm"})),
            "Cast on 150");
  // 30 over 4 inches are 7.5 per inch; 50 / 2.54 = 19.685 inches, and 19.685 * 7.5 = 147.6, which
  // is cast on as 148.
  EXPECT_EQ(FirstCastOn(Pages({"--measurements-cm", file, "--stitch-gauge", "30/4in"})),
            "Cast on 148");
}

TEST_F(CommandLineTest, GaugesComePerInchPerALengthOrFromASwatch) {
  // A gauge that is accepted. Standard error is compared whole, so an empty said demands silence.
  struct Good {
    std::vector<std::string> options;
    std::string stitches, rows;  // as the header shows them
    std::string said;            // on standard error
  };
  // The header shows gauges per inch whatever unit they came in: 30/10cm is 3 per cm, and 3 * 2.54
  // = 7.620. The first swatch gives 40 / 13.3 * 2.54 = 7.639 stitches per inch, or 30.08 per 10
  // cm. The other swatches cover rows before stitches, capitals, missing blanks, and stitches
  // alone beside a separate --row-gauge.
  for (const Good& c : std::vector<Good>{
           {{"--stitch-gauge", "30/10cm", "--row-gauge", "42/10cm"}, " 7.620", "10.668", ""},
           {{"--stitch-gauge", "30/4in", "--row-gauge=40/4 in"}, " 7.500", "10.000", ""},
           {{"--stitch-gauge", "30/100mm", "--row-gauge", "6.5"}, " 7.620", " 6.500", ""},
           {{"--swatch", "40 sts = 13.3 cm, 60 rows = 15.4 cm"},
            " 7.639",
            " 9.896",
            "purlane: the swatch gives 7.64 stitches and 9.90 rows per inch (30.08 stitches and "
            "38.96 rows per 10 cm)\n"},
           {{"--swatch", "60 ROWS=7.5in,40 stitches = 5.25 inches"},
            " 7.619",
            " 8.000",
            "purlane: the swatch gives 7.62 stitches and 8.00 rows per inch (30.00 stitches and "
            "31.50 rows per 10 cm)\n"},
           {{"--row-gauge", "9", "--swatch", "40 sts = 133 mm"},
            " 7.639",
            " 9.000",
            "purlane: the swatch gives 7.64 stitches per inch (30.08 stitches per 10 cm)\n"},
       }) {
    std::vector<std::string> args{"instructions"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"--output", "-"});
    const Result run = Call(args);
    // Option names repeat between cases, so the trace shows the last option, which tells them
    // apart.
    SCOPED_TRACE(c.options.back());
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(run.Errors, c.said);
    // The number is padded to six characters, hence the blank before 7.620 and none before 10.668.
    EXPECT_TRUE(HasLine(run.Document, "        Stitch Gauge : " + c.stitches));
    EXPECT_TRUE(HasLine(run.Document, "        Row Gauge    : " + c.rows));
  }

  // A gauge that is refused; message is what stands between "purlane: " and the line about --help.
  struct Bad {
    std::vector<std::string> options;
    std::string message;
  };
  const std::string perLength =
      " takes a number such as 7 or 6.5 (at most 5 characters), or "
      "one per a length such as 30/10cm or 30/4in";
  const std::string example =
      "; it takes what the swatch measured, such as \"40 sts = 13.3 cm, 60 rows = 15.4 cm\"";
  // The gauges fail for a zero length, a length without a unit, an unknown unit, a missing count,
  // a missing number before the unit, and a minus sign. For a swatch the message quotes the part
  // at fault: the whole pair when "=" is missing, the left side for a bad count, the right side
  // for a bad length. A second stitch count is refused rather than replacing the first.
  for (const Bad& c : std::vector<Bad>{
           {{"--stitch-gauge", "30/0cm"}, "--stitch-gauge" + perLength},
           {{"--stitch-gauge", "30/10"}, "--stitch-gauge" + perLength},
           {{"--stitch-gauge", "30/10yd"}, "--stitch-gauge" + perLength},
           {{"--row-gauge", "/10cm"}, "--row-gauge" + perLength},
           {{"--row-gauge", "42/cm"}, "--row-gauge" + perLength},
           {{"--row-gauge", "-42/10cm"}, "--row-gauge" + perLength},
           {{"--swatch", "40 sts 13.3 cm"},
            "--swatch: \"40 sts 13.3 cm\" has no \"=\" between the count and its length" + example},
           {{"--swatch", ""},
            "--swatch: \"\" has no \"=\" between the count and its length" + example},
           {{"--swatch", "sts = 13.3 cm"},
            "--swatch: \"sts\" does not start with a number" + example},
           {{"--swatch", "40 pts = 13.3 cm"},
            "--swatch: \"40 pts\" counts neither sts nor rows" + example},
           {{"--swatch", "40 sts = 13.3"},
            "--swatch: \"13.3\" is not a length in mm, cm or in" + example},
           {{"--swatch", "40 sts = 0 cm"}, "--swatch: \"0 cm\" is no length" + example},
           {{"--swatch", "40 sts = 13 cm, 50 sts = 16 cm"},
            "--swatch: the stitches are given twice" + example},
       }) {
    std::vector<std::string> args{"instructions"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"--output", "-"});
    const Result run = Call(args);
    // Status 2 stands for a wrong command line, against 1 for a file that cannot be read or
    // written in the tests below.
    EXPECT_EQ(run.Status, 2) << c.message;
    EXPECT_EQ(run.Errors,
              "purlane: " + c.message + "\nTry 'purlane --help' for more information.\n");
    EXPECT_EQ(run.Document, "");
  }
}

// The chest of 106.680 cm is 42 inches, so after conversion the pages must match those of the inch
// file character for character.
TEST_F(CommandLineTest, AMeasurementFileInCentimetresIsTheSameFileInInches) {
  const std::string file = (scratch_ / "CUSTOM.CM").string();
  testing::WriteAll(file, kCustomInCentimetres);
  const std::string inches = Pages({"--measurements", PURLANE_FIXTURES "/measurements/CUSTOM.TXT"});
  EXPECT_EQ(Pages({"--measurements-cm", file}), inches);
  // And not the same numbers read as inches.
  EXPECT_NE(Pages({"--measurements", file}), inches);

  // Two sources of measurements are refused even when both options name the same existing file.
  const Result both = Call({"instructions", "--measurements", file, "--measurements-cm", file});
  EXPECT_EQ(both.Status, 2);
  // rfind with position 0 can match only at the very start, so this compares a prefix and ignores
  // what follows it.
  EXPECT_EQ(
      both.Errors.rfind("purlane: choose one of --measurements, --measurements-cm and --vit", 0),
      0u);
}

// A hand-written file of the body measurements of a Men's 38, in `unit`, with
// others Purlane does not read (a formula among them).
std::string HandWrittenVit(const std::string& unit, const std::vector<std::string>& values,
                           const std::string& extra = "") {
  // values[i] belongs to names[i], so callers must keep this order and pass no more than these
  // eight.
  const char* names[] = {"bust_circ",
                         "shoulder_tip_to_shoulder_tip_b",
                         "neck_width",
                         "armscye_length",
                         "shoulder_slope_neck_side_length",
                         "arm_wrist_circ",
                         "arm_upper_circ",
                         "arm_armpit_to_wrist"};
  // arm_elbow_circ holds a formula on purpose: a formula is an error only in a measurement that is
  // read, as formula.vit shows further down.
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vit>\n  <version>0.3.3</version>\n"
      "  <read-only>false</read-only>\n  <notes/>\n  <unit>" +
      unit +
      "</unit>\n  <pm_system>998</pm_system>\n  <personal>\n    <family-name>Doe</family-name>\n"
      "    <given-name>Jo</given-name>\n    <birth-date>1990-01-01</birth-date>\n"
      "    <gender>male</gender>\n    <email/>\n  </personal>\n  <body-measurements>\n"
      "    <m name=\"height\" value=\"1750\"/>\n"
      "    <m name=\"arm_elbow_circ\" value=\"(arm_upper_circ - 3)\"/>\n";
  // Fewer than eight values give a shorter list, so a test can pass its one bad value and leave
  // out the rest.
  for (std::size_t i = 0; i < values.size(); ++i)
    text += "    <m name=\"" + std::string(names[i]) + "\" value=\"" + values[i] +
            "\" full_name=\"as measured\"/>\n";
  // extra lands inside the measurements element, after the others, so it can repeat a name already
  // written.
  return text + extra + "  </body-measurements>\n</vit>\n";
}

// In the order of the names in HandWrittenVit, from the chest of 38 to the sleeve of 18.25.
const std::vector<std::string> kM38Inches{"38",  "15.5", "5.5",   "8.5",
                                          "1.5", "8.75", "15.75", "18.25"};

TEST_F(CommandLineTest, AVitFileInAnyUnitGivesTheSameGarment) {
  struct Case {
    std::string unit;
    std::vector<std::string> values;
  };
  // What the file lacks keeps the starting size's values (Women's 12).
  const std::string expected = [&] {
    const std::string file = (scratch_ / "M38.TXT").string();
    // The arm's circumferences with their 2 inches of ease.
    testing::WriteAll(file, "38 1.5 8.5 15.5 1.5 5.5 1 15 10.75 17.75 18.25 5.25");
    return Pages({"--measurements", file, "--neck", "v"});
  }();
  for (const Case& c : {
           Case{"inch", kM38Inches},
           Case{"cm", {"96.52", "39.37", "13.97", "21.59", "3.81", "22.225", "40.005", "46.355"}},
           Case{"mm", {"965.2", "393.7", "139.7", "215.9", "38.1", "222.25", "400.05", "463.55"}},
       }) {
    SCOPED_TRACE(c.unit);
    const std::string file = (scratch_ / ("m38-" + c.unit + ".vit")).string();
    testing::WriteAll(file, HandWrittenVit(c.unit, c.values));
    const Result run = Call({"instructions", "--vit", file, "--neck", "v", "--output", "-"});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(run.Document, expected);
    EXPECT_EQ(run.Errors, "purlane: " + file +
                              " has no chest ease, placket width, body to underarm or sleeve "
                              "cap: those keep the size's values.\n");
  }
}

// Seamly2D's tape writes 0 for every measurement added and not taken: those
// keep the size's values, as if the file did not name them, and are named
// with the rest; the ease's 0 is a choice and counts.
TEST_F(CommandLineTest, ATapeFilesZerosAreMeasurementsNotTaken) {
  const std::string tape = PURLANE_FIXTURES "/measurements/TAPE.VIT";
  const Result run = Call({"instructions", "--vit", tape, "--output", "-"});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  EXPECT_EQ(run.Errors, "purlane: " + tape +
                            " has no back neck width, placket width, body to underarm, armhole "
                            "depth, shoulder slope or sleeve cap: those keep the size's values.\n");

  const auto without = [&](const std::string& text, bool (*drop)(const std::string& line)) {
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
      if (!drop(line)) kept += line + "\n";
    const std::string file = (scratch_ / "edited.vit").string();
    testing::WriteAll(file, kept);
    return file;
  };
  const std::string taken = without(ReadAll(tape), [](const std::string& line) {
    return line.find("value=\"0\"") != std::string::npos &&
           line.find("@chest_ease") == std::string::npos;
  });
  EXPECT_EQ(Pages({"--vit", taken}), run.Document);
  const std::string noEase = without(ReadAll(taken), [](const std::string& line) {
    return line.find("@chest_ease") != std::string::npos;
  });
  EXPECT_NE(Pages({"--vit", noEase}), run.Document) << "the size's ease is not 0";
}

// A body's upper arm and wrist become the sleeve and the cuff with the ease a
// knitter adds, 2 inches unless --vit-ease says otherwise.
TEST_F(CommandLineTest, AVitFilesArmGetsItsEase) {
  const std::string tape = PURLANE_FIXTURES "/measurements/TAPE.VIT";
  const std::string eased = Pages({"--vit", tape});
  // The same sleeve and cuff given with their ease and none added.
  std::string text = ReadAll(tape);
  const auto set = [&text](const std::string& name, const std::string& value) {
    const std::size_t at = text.find("\"" + name + "\" value=\"");
    ASSERT_NE(at, std::string::npos) << name;
    const std::size_t start = text.find("value=\"", at) + 7;
    text.replace(start, text.find('"', start) - start, value);
  };
  set("arm_upper_circ", "38.58");  // 33.5 cm and 5.08
  set("arm_wrist_circ", "22.08");  // 17 cm and 5.08
  const std::string given = (scratch_ / "given.vit").string();
  testing::WriteAll(given, text);
  EXPECT_EQ(Pages({"--vit", given, "--vit-ease", "arm_upper_circ=0,arm_wrist_circ=0"}), eased);
  EXPECT_EQ(Pages({"--vit", given, "--vit-ease", "arm_upper_circ=0in, arm_wrist_circ = 0mm"}),
            eased);
  EXPECT_NE(Pages({"--vit", given}), eased) << "the ease added twice";
  EXPECT_NE(Pages({"--vit", tape, "--vit-ease", "arm_upper_circ=8cm"}), eased);

  const std::string takes =
      "; it takes arm_upper_circ=LENGTH, arm_wrist_circ=LENGTH or both, such as "
      "arm_upper_circ=5cm,arm_wrist_circ=1.5in";
  for (const auto& [options, message] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--measurements", PURLANE_FIXTURES "/measurements/CUSTOM.TXT", "--vit-ease",
             "arm_upper_circ=1in"},
            "--vit-ease is for --vit and --export-vit"},
           {{"--vit", tape, "--vit-ease", "arm_upper_circ"},
            "--vit-ease: \"arm_upper_circ\" has no \"=\"" + takes},
           {{"--vit", tape, "--vit-ease", "bust_circ=2in"},
            "--vit-ease: \"bust_circ\" is not a circumference that takes an ease" + takes},
           {{"--vit", tape, "--vit-ease", "arm_wrist_circ=2 furlongs"},
            "--vit-ease: \"2 furlongs\" is not a length in mm, cm or in" + takes},
           {{"--vit", tape, "--vit-ease", "arm_wrist_circ=-2cm"},
            "--vit-ease: \"-2cm\" is not a length in mm, cm or in" + takes},
       }) {
    std::vector<std::string> args{"instructions"};
    args.insert(args.end(), options.begin(), options.end());
    const Result run = Call(args);
    EXPECT_EQ(run.Status, 2) << message;
    EXPECT_EQ(run.Errors.substr(0, run.Errors.find('\n')), "purlane: " + message);
    EXPECT_EQ(run.Document, "");
  }
}

TEST_F(CommandLineTest, AnExportedVitFileReadsBackToTheSameGarment) {
  const std::string file = (scratch_ / "custom.vit").string();
  // The target exists already, so the first export also has to replace old contents.
  testing::WriteAll(file, "an older file");
  // These lengths have no short form in inches (95.3 / 2.54 = 37.5197 and more digits), so an
  // export that rounded too far could change the pages read back.
  testing::WriteAll(scratch_ / "AWKWARD.CM",
                    "95.3 2 22.9 44.4 3.1 15.8 3.7 45.9 25.3 43.7 49.6 16.1");
  for (const std::vector<std::string>& garment : {
           std::vector<std::string>{"--measurements", PURLANE_FIXTURES "/measurements/CUSTOM.TXT"},
           {"--measurements-cm", (scratch_ / "AWKWARD.CM").string()},
       }) {
    std::vector<std::string> exporting{"measurements", "--export-vit", file};
    exporting.insert(exporting.end(), garment.begin(), garment.end());
    const Result run = Call(exporting);
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(run.Out + run.Errors + run.Document, "");
    EXPECT_EQ(ReadAll(file).rfind("<?xml", 0), 0u);

    // The file is given alone, without the options it was made from. Unlike a hand-written file it
    // has to supply all twelve measurements, so no remark about kept values may appear.
    const Result back = Call({"instructions", "--vit", file, "--output", "-"});
    EXPECT_EQ(back.Status, 0);
    EXPECT_EQ(back.Errors, "") << "every measurement is in the file";
    EXPECT_EQ(back.Document, Pages(garment));
  }

  struct Bad {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // The folder "no" is not created, so the file cannot be opened for writing.
  const std::string nowhere = (scratch_ / "no" / "m.vit").string();
  for (const Bad& c : std::vector<Bad>{
           {{"measurements", "--export-vit", ""}, 2, "--export-vit takes a file name"},
           {{"instructions", "--export-vit", file}, 2, "--export-vit is for purlane measurements"},
           {{"measurements", "--export-vit", file, "--output", "-"},
            2,
            "the measurement table is written to standard output"},
           {{"measurements", "--export-vit", nowhere},
            1,
            "Cannot write " + nowhere + ": No such file or directory."},
       }) {
    const Result run = Call(c.args);
    EXPECT_EQ(run.Status, c.status) << c.message;
    EXPECT_EQ(run.Errors.rfind("purlane: " + c.message, 0), 0u) << run.Errors;
  }
}

TEST_F(CommandLineTest, AVitFileThatCannotBeReadChangesNothing) {
  const std::string secret = (scratch_ / "secret.txt").string();
  testing::WriteAll(secret, "TOPSECRET");
  const std::string fifo = (scratch_ / "fifo.vit").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  const std::string good = HandWrittenVit("inch", kM38Inches);
  struct Case {
    std::string name;
    std::string text;     // none: the file is not written
    std::string message;  // after "purlane: ", {} standing for the file
  };
  for (const Case& c : std::vector<Case>{
           {"formula.vit", HandWrittenVit("inch", {"38", "(bust_circ/2.5)"}),
            "Cannot read {}: the value of shoulder_tip_to_shoulder_tip_b, \"(bust_circ/2.5)\", is "
            "not a plain number (Purlane cannot work out formulas)."},
           {"spaced.vit", HandWrittenVit("inch", {"38 in"}),
            "Cannot read {}: the value of bust_circ, \"38 in\", is not a plain number (Purlane "
            "cannot work out formulas)."},
           {"no-unit.vit", replaced(good, "  <unit>inch</unit>\n", ""),
            "Cannot read {}: it gives no unit (mm, cm or inch)."},
           {"yard.vit", HandWrittenVit("yard", kM38Inches),
            "Cannot read {}: its unit \"yard\" is none of mm, cm or inch."},
           {"inches.vit", HandWrittenVit("in", kM38Inches),
            "Cannot read {}: its unit \"in\" is none of mm, cm or inch."},
           {"multi.vst", replaced(replaced(good, "<vit>", "<vst>"), "</vit>", "</vst>"),
            "Cannot read {}: it is not a Seamly2D individual measurements file: its root element "
            "is <vst>, not <vit>."},
           {"no-body.vit",
            replaced(replaced(good, "<body-measurements>", "<body>"), "</body-measurements>",
                     "</body>"),
            "Cannot read {}: it has no <body-measurements>."},
           {"twice.vit", HandWrittenVit("inch", kM38Inches, "<m name=\"bust_circ\" value=\"40\"/>"),
            "Cannot read {}: bust_circ is given twice."},
           {"negative.vit", HandWrittenVit("inch", {"-38"}),
            "Cannot read {}: bust_circ is below 0 (\"-38\")."},
           {"no-value.vit", HandWrittenVit("inch", {}, "<m name=\"arm_wrist_circ\"/>"),
            "Cannot read {}: arm_wrist_circ has no value."},
           {"CUSTOM.TXT", ReadAll(PURLANE_FIXTURES "/measurements/CUSTOM.TXT"),
            "Cannot read {}: it is not XML (line 1: syntax error)."},
           {"cut.vit", good.substr(0, good.size() / 2), "Cannot read {}: it is not XML (line 19: "},
           {"entity.vit",
            replaced(replaced(good, "<vit>",
                              "<!DOCTYPE vit [<!ENTITY secret SYSTEM \"file://" + secret +
                                  "\">]>\n<vit>"),
                     "<notes/>", "<notes>&secret;</notes>"),
            "Cannot read {}: it has a document type declaration, which a measurements file never "
            "has."},
           {"huge.vit", good + std::string(kVitFileLimit, ' '),
            "Cannot read {}: the file is too large."},
           {"fifo.vit", {}, "Cannot read {}: it is not a regular file."},
           {"missing.vit", {}, "The file {} does not exist."},
       }) {
    const std::string path = (scratch_ / c.name).string();
    if (!c.text.empty()) testing::WriteAll(path, c.text);
    const Result run = Call({"instructions", "--vit", path, "--output", "-"});
    std::string message = c.message;
    message.replace(message.find("{}"), 2, path);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Errors.rfind("purlane: " + message, 0), 0u) << run.Errors;
    EXPECT_EQ(run.Errors.find("TOPSECRET"), std::string::npos);
    EXPECT_EQ(run.Document, "");
  }
}

}  // namespace
}  // namespace purlane
