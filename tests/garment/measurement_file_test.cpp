#include "garment/measurement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

Measurements MensForty() {
  GarmentInfo garment;
  Measurements sizes;
  Real back = 0, shoulder = 0;
  ApplyStandardSize(garment, sizes, back, shoulder, 'M', "40");
  return sizes;
}

class MeasurementFileTest : public ::testing::Test {
 protected:
  testing::ScratchFolder scratch_;
  fs::path dir_ = scratch_.path();
};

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
  EXPECT_EQ(text.substr(0, 14), " 0.375 123.500");
  EXPECT_EQ(text.substr(text.size() - 6), " 0.380");
}

TEST(MeasurementParse, RoundTripRestoresTheTwelveAndLeavesShoulderWidth) {
  Measurements written = MensForty();
  Measurements read;
  read.ShoulderWidth = 9.0;
  std::string error;
  ASSERT_TRUE(ParseMeasurements(FormatMeasurements(written), read, error)) << error;
  Measurements expected = written;
  expected.ShoulderWidth = 9.0;
  EXPECT_EQ(FormatMeasurements(read), FormatMeasurements(expected));
  EXPECT_EQ(read.ShoulderWidth, 9.0);
  EXPECT_EQ(read.BackShoulderWidth, 16.0);
  EXPECT_EQ(read.ArmholeDepth, 8.75);
}

struct ParseCase {
  const char* name;
  std::string text;
  double chest, ease, sleeveCap;  // file positions 1, 2 and 12
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class MeasurementParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MeasurementParseCases, Reads) {
  const ParseCase& c = GetParam();
  Measurements m;
  m.Chest = m.ChestEase = m.SleeveCap = 99;
  std::string error;
  ASSERT_TRUE(ParseMeasurements(c.text, m, error)) << error;
  EXPECT_EQ(m.Chest, c.chest);
  EXPECT_EQ(m.ChestEase, c.ease);
  EXPECT_EQ(m.SleeveCap, c.sleeveCap);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MeasurementParseCases,
    ::testing::Values(
        ParseCase{"OnePerLine", "40\r\n1.5\n8.75\n16\n1.5\n5.5\n1.25\n17\n9.25\n16.5\n18.75\n6\n",
                  40, 1.5, 6},
        ParseCase{"TabsAndControls", "\t40\x01\x02 1.5 1 1 1 1 1 1 1 1 1\f7", 40, 1.5, 7},
        ParseCase{"Empty", "", 0, 0, 0}, ParseCase{"FewerThanTwelve", "38 2", 38, 2, 0},
        ParseCase{"EndMarkEndsTheData", "38 2 3\x1a 4 5 6 7 8 9 10 11 12", 38, 2, 0},
        ParseCase{"AfterTheTwelfthIgnored", "1 2 3 4 5 6 7 8 9 10 11 12 junk nan", 1, 2, 12},
        ParseCase{"PointForms", "5. .5 0 0 0 0 0 0 0 0 0 007.250", 5, 0.5, 7.25}),
    [](const auto& info) { return info.param.name; });

TEST(MeasurementParse, RefusesWhatIsNotAPlainDecimalAndStoresNothing) {
  for (const char* bad :
       {"nan", "inf", "-1", "+1", "1e2", "0x10", "1.2.3", ".", "abc", "4O", "1,5", "\xff"}) {
    Measurements m = MensForty();
    std::string error;
    std::string text = std::string("40 1.5 ") + bad + " 16";
    EXPECT_FALSE(ParseMeasurements(text, m, error)) << bad;
    EXPECT_EQ(error, "number 3 is not a plain decimal number") << bad;
    EXPECT_EQ(FormatMeasurements(m), kMensForty) << bad;
  }
}

// Random bytes and random mixes of the file's own characters: the reader never
// crashes, and either refuses and keeps every value or stores twelve plain
// non-negative numbers that survive a save and a second read.
TEST(MeasurementParse, RandomTextsAreReadWholeOrNotAtAll) {
  std::mt19937 random(20261222);
  const std::string alphabet = "0123456789. \t\r\n\x1a-+eEx,na";
  for (int round = 0; round < 5000; ++round) {
    const bool fileLike = round % 2 == 0;
    std::string text(random() % 120, ' ');
    for (char& c : text)
      c = fileLike ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
    Measurements m = MensForty();
    std::string error;
    if (!ParseMeasurements(text, m, error)) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(FormatMeasurements(m), kMensForty) << text;
      continue;
    }
    for (double v : {m.Chest, m.ChestEase, m.ArmholeDepth, m.BackShoulderWidth, m.ShoulderSlope,
                     m.BackNeckWidth, m.PlacketWidth, m.BodyToUnderarm, m.WristCircumference,
                     m.SleeveUnderarmCircumference, m.SleeveToUnderarm, m.SleeveCap}) {
      EXPECT_TRUE(std::isfinite(v) && v >= 0) << text;
    }
    Measurements again;
    ASSERT_TRUE(ParseMeasurements(FormatMeasurements(m), again, error)) << text;
    EXPECT_EQ(FormatMeasurements(again), FormatMeasurements(m)) << text;
  }
}

TEST_F(MeasurementFileTest, SaveThenLoad) {
  fs::path file = dir_ / "MEN40.TXT";
  std::string error;
  ASSERT_TRUE(SaveMeasurementFile(file, MensForty(), error)) << error;
  EXPECT_EQ(ReadAll(file), kMensForty);
  Measurements m;
  ASSERT_TRUE(LoadMeasurementFile(file, m, error)) << error;
  EXPECT_EQ(FormatMeasurements(m), kMensForty);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(MeasurementFileTest, SaveReplacesAndKeepsPermissions) {
  fs::path file = dir_ / "MINE.TXT";
  WriteAll(file, "old");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  std::string error;
  ASSERT_TRUE(SaveMeasurementFile(file, MensForty(), error)) << error;
  EXPECT_EQ(ReadAll(file), kMensForty);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(MeasurementFileTest, MissingFileHasItsOwnMessage) {
  Measurements m = MensForty();
  std::string error;
  bool missing = false;
  EXPECT_FALSE(LoadMeasurementFile(dir_ / "NONE.TXT", m, error, &missing));
  EXPECT_TRUE(missing);
  EXPECT_EQ(error, "The file " + (dir_ / "NONE.TXT").string() + " does not exist.");
  EXPECT_EQ(FormatMeasurements(m), kMensForty);
}

TEST_F(MeasurementFileTest, FailuresNameTheFileAndStoreNothing) {
  WriteAll(dir_ / "BAD.TXT", "40 1.5 nan");
  WriteAll(dir_ / "HUGE.TXT", std::string(kMeasurementFileLimit + 1, ' '));
  fs::create_directory(dir_ / "DIR.TXT");
  struct Case {
    const char* name;
    const char* message;
  };
  for (Case c : {Case{"BAD.TXT", ": number 3 is not a plain decimal number."},
                 Case{"HUGE.TXT", ": too large for a measurement file."},
                 Case{"DIR.TXT", ": Is a directory."}}) {
    Measurements m = MensForty();
    std::string error;
    bool missing = true;
    EXPECT_FALSE(LoadMeasurementFile(dir_ / c.name, m, error, &missing)) << c.name;
    EXPECT_FALSE(missing);
    EXPECT_EQ(error, "Cannot read " + (dir_ / c.name).string() + c.message);
    EXPECT_EQ(FormatMeasurements(m), kMensForty);
  }
}

TEST_F(MeasurementFileTest, EmptyFileReadsAsZeros) {
  WriteAll(dir_ / "EMPTY.TXT", "");
  Measurements m = MensForty();
  std::string error;
  ASSERT_TRUE(LoadMeasurementFile(dir_ / "EMPTY.TXT", m, error)) << error;
  EXPECT_EQ(m.Chest, 0);
  EXPECT_EQ(m.SleeveCap, 0);
  EXPECT_EQ(m.ShoulderWidth, 5.25);
}

TEST_F(MeasurementFileTest, SaveIntoAMissingFolderFailsWithTheReason) {
  fs::path file = dir_ / "no" / "M.TXT";
  std::string error;
  EXPECT_FALSE(SaveMeasurementFile(file, MensForty(), error));
  EXPECT_EQ(error, "Cannot write " + file.string() + ": No such file or directory.");
}

TEST_F(MeasurementFileTest, SaveOverADirectoryKeepsItAndLeavesNoTemporary) {
  fs::create_directory(dir_ / "TAKEN");
  std::string error;
  EXPECT_FALSE(SaveMeasurementFile(dir_ / "TAKEN", MensForty(), error));
  EXPECT_EQ(error, "Cannot replace " + (dir_ / "TAKEN").string() + ": Is a directory.");
  EXPECT_TRUE(fs::is_directory(dir_ / "TAKEN"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace purlane
