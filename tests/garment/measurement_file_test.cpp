#include "garment/measurement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "garment/sizes.h"
#include "support/scratch.h"
#include "support/sessions.h"
#include "testing/memory_files.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

Measurements MensForty() { return testing::SizeTableOf("M40").Values; }

// Gives each test a folder of its own. scratch_ must stay declared before dir_, because members
// are initialised in that order and dir_ takes its path from it.
class MeasurementFileTest : public ::testing::Test {
 protected:
  testing::ScratchFolder scratch_;
  fs::path dir_ = scratch_.path();
};

// Twelve numbers with three decimals, each padded to six characters and parted by one blank: 12 *
// 6 + 11 = 83.
constexpr const char* kMensForty =
    "40.000  1.500  8.750 16.000  1.500  5.500  1.250 17.000  9.250 16.500 18.750  6.000";

TEST(MeasurementFormat, MensFortyIsTheEightyThreeCharacterText) {
  std::string text = FormatMeasurements(MensForty());
  EXPECT_EQ(text, kMensForty);
  EXPECT_EQ(text.size(), 83u);
}

TEST(MeasurementFormat, ThreeDecimalsAndWideNumbersTakeTheirRoom) {
  Measurements m;
  m.Chest = 0.375;
  m.ChestEase = 123.5;
  m.SleeveCap = 0.38;
  std::string text = FormatMeasurements(m);
  // Six is a least width, not a fixed one: 0.375 is padded to " 0.375", while 123.500 takes seven
  // characters, so with the blank between them the two fill 14.
  EXPECT_EQ(text.substr(0, 14), " 0.375 123.500");
  EXPECT_EQ(text.substr(text.size() - 6), " 0.380");
}

TEST(MeasurementParse, RoundTripRestoresTheTwelveAndLeavesShoulderWidth) {
  Measurements written = MensForty();
  Measurements before;
  before.ShoulderWidth = 9.0;
  OutcomeOf<Measurements> parsed = ParseMeasurements(FormatMeasurements(written), before);
  ASSERT_TRUE(parsed) << parsed.Message();
  const Measurements& read = parsed.Value();
  Measurements expected = written;
  expected.ShoulderWidth = 9.0;
  EXPECT_EQ(FormatMeasurements(read), FormatMeasurements(expected));
  // The text has no place for the shoulder width, so comparing formatted texts cannot show it. The
  // 9.0 can come only from `before`, whereas the back shoulder width is the fourth number in the
  // file.
  EXPECT_EQ(read.ShoulderWidth, 9.0);
  EXPECT_EQ(read.BackShoulderWidth, 16.0);
  EXPECT_EQ(read.ArmholeDepth, 8.75);
}

struct ParseCase {
  const char* name;
  std::string text;
  double chest, ease, sleeveCap;  // file positions 1, 2 and 12
};

// GoogleTest finds this function by the argument's type and uses it to show a failing case by
// name.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class MeasurementParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MeasurementParseCases, Reads) {
  const ParseCase& c = GetParam();
  Measurements before;
  // The 99s show whether a number missing from the text is reset or kept: "38 2" must give a
  // sleeve cap of 0, not 99.
  before.Chest = before.ChestEase = before.SleeveCap = 99;
  OutcomeOf<Measurements> parsed = ParseMeasurements(c.text, before);
  ASSERT_TRUE(parsed) << parsed.Message();
  const Measurements& m = parsed.Value();
  EXPECT_EQ(m.Chest, c.chest);
  EXPECT_EQ(m.ChestEase, c.ease);
  EXPECT_EQ(m.SleeveCap, c.sleeveCap);
}

// The texts cover what the reader tolerates. Runs of blanks, tabs and line ends count as one
// separator, missing numbers become 0, and a 0x1A byte ends the data, so the twelve written after
// it stays unread. Whatever follows the twelfth number is not looked at, even "nan". A number may
// begin or end with its point or have leading zeros. The case names become part of the test names,
// so they must be plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, MeasurementParseCases,
    ::testing::Values(
        ParseCase{"OnePerLine", "40\r\n1.5\n8.75\n16\n1.5\n5.5\n1.25\n17\n9.25\n16.5\n18.75\n6\n",
                  40, 1.5, 6},
        ParseCase{"TabsAndLineEnds", "\t40\r\n 1.5\t1 1 1 1 1 1 1 1 1\n\n7", 40, 1.5, 7},
        ParseCase{"FewerThanTwelve", "38 2", 38, 2, 0},
        ParseCase{"EndMarkEndsTheData", "38 2 3\x1a 4 5 6 7 8 9 10 11 12", 38, 2, 0},
        ParseCase{"AfterTheTwelfthIgnored", "1 2 3 4 5 6 7 8 9 10 11 12 junk nan", 1, 2, 12},
        ParseCase{"PointForms", "5. .5 0 0 0 0 0 0 0 0 0 007.250", 5, 0.5, 7.25}),
    [](const auto& info) { return info.param.name; });

// Only blanks, tabs and line ends separate numbers: other control bytes are
// part of one, and a text with no number at all is no measurement file.
TEST(MeasurementParse, RefusesWhatIsNotMeasurements) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string none = "it is not a measurement file: it holds no number";
  const std::string first = "number 1 is not a plain decimal number";
  const Case cases[] = {
      {"", none},
      {" \t\r\n", none},
      {"\x1a", none},
      {"  \x1a 40 1.5", none},
      {std::string(83, '\0'), first},
      {"\x01\x07\x1b", first},
      {std::string("41.0\0"
                   "42.0",
                   9),
       first},
      {std::string("41.0 \0 42.0", 11), "number 2 is not a plain decimal number"},
      {"40\f1.5", first},
      {"40\v", first},
      // What no save could write back.
      {"2222222222", "number 1 is larger than 999999999.999, the most a measurement file holds"},
      {"40 1000000000.0001",
       "number 2 is larger than 999999999.999, the most a measurement file holds"},
  };
  for (const Case& c : cases) {
    OutcomeOf<Measurements> parsed = ParseMeasurements(c.text, MensForty());
    ASSERT_FALSE(parsed) << ::testing::PrintToString(c.text);
    EXPECT_EQ(parsed.Message(), c.message) << ::testing::PrintToString(c.text);
  }
}

TEST(MeasurementParse, RefusesWhatIsNotAPlainDecimalAndStoresNothing) {
  for (const char* bad :
       {"nan", "inf", "-1", "+1", "1e2", "0x10", "1.2.3", ".", "abc", "4O", "1,5", "\xff"}) {
    // The bad word stands third, between good numbers, so the message must count from 1 and the
    // two values already read must not make the parse succeed. "4O" ends in a letter, and a plus
    // sign is refused like a minus.
    std::string text = std::string("40 1.5 ") + bad + " 16";
    OutcomeOf<Measurements> parsed = ParseMeasurements(text, MensForty());
    EXPECT_FALSE(parsed) << bad;
    EXPECT_EQ(parsed.Message(), "number 3 is not a plain decimal number") << bad;
  }
}

// Random bytes and random mixes of the file's own characters: the reader never
// crashes, and either refuses and keeps every value or stores twelve plain
// non-negative numbers that survive a save and a second read.
TEST(MeasurementParse, RandomTextsAreReadWholeOrNotAtAll) {
  // The fixed seed gives the same texts in every run, so a failure can be repeated.
  std::mt19937 random(20261222);
  const std::string alphabet = "0123456789. \t\r\n\x1a-+eEx,na";
  for (int round = 0; round < 5000; ++round) {
    // Even rounds draw from the file's own characters, which gets further into the parser; odd
    // rounds use any byte value. Lengths run from 0 to 119, so empty texts occur too.
    const bool fileLike = round % 2 == 0;
    std::string text(random() % 120, ' ');
    for (char& c : text)
      c = fileLike ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
    OutcomeOf<Measurements> parsed = ParseMeasurements(text, MensForty());
    if (!parsed) {
      EXPECT_FALSE(parsed.Message().empty());
      continue;
    }
    const Measurements& m = parsed.Value();
    for (double v : {m.Chest, m.ChestEase, m.ArmholeDepth, m.BackShoulderWidth, m.ShoulderSlope,
                     m.BackNeckWidth, m.PlacketWidth, m.BodyToUnderarm, m.WristCircumference,
                     m.SleeveUnderarmCircumference, m.SleeveToUnderarm, m.SleeveCap}) {
      EXPECT_TRUE(std::isfinite(v) && v >= 0) << text;
    }
    // Saving rounds to three decimals, so the numbers themselves may differ from those first read.
    // What must hold is that the saved text reads back and formats to the same text again.
    OutcomeOf<Measurements> again = ParseMeasurements(FormatMeasurements(m), Measurements{});
    ASSERT_TRUE(again) << text;
    EXPECT_EQ(FormatMeasurements(again.Value()), FormatMeasurements(m)) << text;
  }
}

// What the file cannot hold is refused whole, naming the measurement; the
// largest value it holds is written in full, not cut.
TEST(MeasurementFormat, OnlyWhatReadsBackIsStorable) {
  struct Case {
    const char* name;
    // A pointer to a member lets one loop put the value into a different measurement in each case.
    Real Measurements::*field;
    Real value;
    const char* refusal;  // nullptr: storable
  };
  const Real nan = std::nan("");
  // Minus zero is storable although the parser takes no sign, so it has to be written without one;
  // it then compares equal to 0. The largest value must come back exactly, which a cut or rounded
  // text would fail.
  for (const Case& c : {
           Case{"largest", &Measurements::Chest, kLargestStoredMeasurement, nullptr},
           Case{"zero", &Measurements::SleeveCap, 0, nullptr},
           Case{"minus zero", &Measurements::SleeveCap, -0.0, nullptr},
           Case{"too large", &Measurements::BodyToUnderarm, 1e18,
                "the body to underarm (1e+18) cannot be kept in a measurement file, which "
                "holds 0 to 999999999.999."},
           Case{"negative", &Measurements::Chest, -1, "the chest (-1) cannot be kept"},
           Case{"not a number", &Measurements::SleeveCap, nan, "the sleeve cap (nan)"},
           Case{"infinite", &Measurements::ChestEase, HUGE_VAL, "the chest ease (inf)"},
       }) {
    Measurements m = MensForty();
    m.*c.field = c.value;
    Outcome storable = CheckStorable(m);
    if (c.refusal == nullptr) {
      ASSERT_TRUE(storable) << c.name << ": " << storable.Message();
      OutcomeOf<Measurements> back = ParseMeasurements(FormatMeasurements(m), Measurements{});
      ASSERT_TRUE(back) << c.name << ": " << FormatMeasurements(m);
      EXPECT_EQ(back.Value().*c.field, c.value) << c.name;
    } else {
      EXPECT_FALSE(storable) << c.name;
      // rfind with position 0 tests whether the message starts with the refusal, so a case may
      // give just the beginning.
      EXPECT_EQ(storable.Message().rfind(c.refusal, 0), 0u) << storable.Message();
    }
  }
}

TEST_F(MeasurementFileTest, SaveThenLoad) {
  fs::path file = dir_ / "MEN40.TXT";
  Outcome saved = SaveMeasurementFile(DiskFiles(), file, MensForty());
  ASSERT_TRUE(saved) << saved.Message();
  EXPECT_EQ(ReadAll(file), kMensForty);
  OutcomeOf<Measurements> loaded = LoadMeasurementFile(DiskFiles(), file, Measurements{});
  ASSERT_TRUE(loaded) << loaded.Message();
  EXPECT_EQ(FormatMeasurements(loaded.Value()), kMensForty);
  // One entry in the folder means that saving left no temporary file beside the result.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(MeasurementFileTest, SaveReplacesAndKeepsPermissions) {
  fs::path file = dir_ / "MINE.TXT";
  WriteAll(file, "old");
  // Setting the mode after the file exists makes it exactly 0640 whatever the umask is, so the
  // check below sees whether the replacement kept it.
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(SaveMeasurementFile(DiskFiles(), file, MensForty()));
  EXPECT_EQ(ReadAll(file), kMensForty);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Every failure names the file and its reason. Nothing but regular files is
// read, so a FIFO without a writer does not hold the program.
TEST_F(MeasurementFileTest, LoadFailuresNameTheFileAndTheReason) {
  WriteAll(dir_ / "BAD.TXT", "40 1.5 nan");
  // One byte over the limit and nothing but blanks: the expected message is about the size, not
  // about a missing number, so the limit has to be applied before the parse.
  WriteAll(dir_ / "HUGE.TXT", std::string(kMeasurementFileLimit + 1, ' '));
  fs::create_directory(dir_ / "DIR.TXT");
  // Opening a FIFO to read normally blocks until a writer comes, so a loader that opened it that
  // way would hang this test and not merely fail it.
  ASSERT_EQ(mkfifo((dir_ / "FIFO.TXT").c_str(), 0600), 0);
  // A regular file used as a folder in "plain/NONE.TXT". The system's error for that differs from
  // the one for a missing file, yet the same sentence is expected.
  WriteAll(dir_ / "plain", "");
  struct Case {
    std::string name;
    std::string message;  // after the path
  };
  for (const Case& c :
       {Case{"NONE.TXT", ""}, Case{"plain/NONE.TXT", ""},
        Case{"BAD.TXT", ": number 3 is not a plain decimal number."},
        Case{"HUGE.TXT", ": the file is too large."}, Case{"DIR.TXT", ": Is a directory."},
        Case{"FIFO.TXT", ": it is not a regular file."}}) {
    const std::string path = (dir_ / c.name).string();
    OutcomeOf<Measurements> loaded = LoadMeasurementFile(DiskFiles(), path, MensForty());
    EXPECT_FALSE(loaded) << c.name;
    // An empty message in the table stands for the "does not exist" sentence, which is worded
    // differently from the "Cannot read" ones.
    EXPECT_EQ(loaded.Message(), c.message.empty() ? "The file " + path + " does not exist."
                                                  : "Cannot read " + path + c.message);
  }
}

// Shows how the loader wraps the parser's refusal: the path goes in front and a full stop behind.
TEST_F(MeasurementFileTest, AnEmptyFileIsNotAMeasurementFile) {
  WriteAll(dir_ / "EMPTY.TXT", "");
  const std::string path = dir_ / "EMPTY.TXT";
  OutcomeOf<Measurements> loaded = LoadMeasurementFile(DiskFiles(), path, MensForty());
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.Message(),
            "Cannot read " + path + ": it is not a measurement file: it holds no number.");
}

TEST_F(MeasurementFileTest, SaveFailuresNameTheFileAndKeepWhatWasThere) {
  fs::create_directory(dir_ / "TAKEN");
  WriteAll(dir_ / "OLD.TXT", "old");
  Measurements huge = MensForty();
  huge.BodyToUnderarm = 1e18;
  struct Case {
    std::string name;
    Measurements sizes;
    std::string message;  // after "Cannot write <path>: "
  };
  // The three cases fail for different reasons: the folder is missing, the target is a folder
  // itself, and the value cannot be stored. The last must be refused before OLD.TXT is touched.
  for (const Case& c : {Case{"no/M.TXT", MensForty(), "No such file or directory."},
                        Case{"TAKEN", MensForty(), "Is a directory."},
                        Case{"OLD.TXT", huge, "the body to underarm (1e+18) cannot be kept"}}) {
    const std::string path = (dir_ / c.name).string();
    Outcome saved = SaveMeasurementFile(DiskFiles(), path, c.sizes);
    EXPECT_FALSE(saved) << c.name;
    EXPECT_EQ(saved.Message().rfind("Cannot write " + path + ": " + c.message, 0), 0u)
        << saved.Message();
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "TAKEN"));
  EXPECT_EQ(ReadAll(dir_ / "OLD.TXT"), "old");
  // Just TAKEN and OLD.TXT remain, so a failed save leaves neither a partial nor a temporary file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

// The stand-in keeps what the pages save, and recalls it.
TEST(MeasurementFileStandIn, SavesAndRecallsThroughMemoryFiles) {
  MemoryFiles files;
  ASSERT_TRUE(SaveMeasurementFile(files, "MEN40.TXT", MensForty()));
  // The contents are keyed by the name as given and must equal, character for character, what the
  // disk version writes.
  EXPECT_EQ(files.Contents["MEN40.TXT"], kMensForty);
  OutcomeOf<Measurements> loaded = LoadMeasurementFile(files, "MEN40.TXT", Measurements{});
  ASSERT_TRUE(loaded);
  EXPECT_EQ(FormatMeasurements(loaded.Value()), kMensForty);
  EXPECT_EQ(LoadMeasurementFile(files, "NONE", Measurements{}).Message(),
            "The file NONE does not exist.");
}

}  // namespace
}  // namespace purlane
