#include "cli/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/starting_garment.h"
#include "garment/sizes.h"
#include "pictures/drawing_services.h"
#include "platform/clock.h"
#include "platform/spooler.h"
#include "support/command_line_fixture.h"
#include "support/lines.h"
#include "support/picture_for.h"
#include "support/scratch.h"
#include "testing/fixed_clock.h"
#include "testing/memory_spooler.h"
#include "writer/output.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::CommandLineTest;
using testing::HasLine;
using testing::ReadAll;
using testing::Result;

TEST_F(CommandLineTest, HelpAndVersion) {
  // The second list puts --help after a complete option, so help has to win over writing the
  // instructions.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--help"}, {"instructions", "--size", "M40", "--help"}}) {
    Result run = Call(args);
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("Usage: purlane"), std::string::npos);
    EXPECT_NE(run.Out.find("--stitch-gauge"), std::string::npos);
    EXPECT_EQ(run.Errors, "");
  }
  Result version = Call({"--version"});
  EXPECT_EQ(version.Status, 0);
  // rfind with position 0 can match only at the start, so this is a prefix test. The same form is
  // used throughout these tests; here it leaves the version number free to change.
  EXPECT_EQ(version.Out.rfind("purlane ", 0), 0u);
}

// The help tells the capacities the fields really have.
TEST_F(CommandLineTest, HelpGivesEachFieldItsCapacity) {
  // The expected numbers are taken from the fields themselves, so resizing a field fails this test
  // until the help text agrees.
  const struct {
    std::string option;
    std::size_t capacity;
  } cases[] = {
      {"--name", CapacityOf(&GarmentInfo::GarmentName)},
      {"--designer", CapacityOf(&GarmentInfo::Designer)},
      {"--date", CapacityOf(&GarmentInfo::GarmentDate)},
      {"--yarn", CapacityOf(&GarmentInfo::Yarn)},
      {"--main-tension", CapacityOf(&GarmentInfo::MainTension)},
      {"--rib-tension", CapacityOf(&GarmentInfo::RibTension)},
      {"--stitch-gauge", static_cast<std::size_t>(kNumberWidth)},
      {"--row-gauge", static_cast<std::size_t>(kNumberWidth)},
  };
  const testing::Lines help = testing::SplitLines(Call({"--help"}).Out);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const auto line = std::find_if(help.begin(), help.end(), [&](const std::string& l) {
      // The space after the option keeps one name from matching a longer one that begins with it.
      return l.rfind("  " + c.option + " ", 0) == 0;
    });
    // This must stop the test when the option is missing, because the iterator is dereferenced
    // next.
    ASSERT_NE(line, help.end());
    // The closing parenthesis is part of the search so that a capacity of 4 is not satisfied by
    // "at most 40)".
    EXPECT_NE(line->find("at most " + std::to_string(c.capacity) + ")"), std::string::npos)
        << *line;
  }
}

// The message is the text expected right after "purlane: ", and may be only its beginning.
struct BadUsage {
  std::vector<std::string> args;
  std::string message;
};

TEST_F(CommandLineTest, BadUsageGivesTwoAndSaysWhy) {
  for (const BadUsage& c : std::vector<BadUsage>{
           {{"weave"}, "unknown command \"weave\""},
           {{"instructions", "--colour", "red"}, "unknown option --colour"},
           {{"instructions", "--colour"}, "unknown option --colour"},
           {{"instructions", "--colour=red"}, "unknown option --colour"},
           {{"instructions", "--size", "M40", "--colour"}, "unknown option --colour"},
           {{"instructions", "--\x1b[2J"}, "unknown option --\\x1b[2J"},
           {{"instructions", "x\ny"}, "unexpected argument \"x\\ny\""},
           {{"instructions", "--size"}, "--size needs a value"},
           {{"instructions", "--printer=yes"}, "--printer takes no value"},
           {{"instructions", "--size", "M41"}, "unknown size \"M41\""},
           {{"instructions", "--size", "X40"}, "unknown size \"X40\""},
           {{"instructions", "--size", "W"}, "unknown size \"W\""},
           {{"instructions", "--size="}, "unknown size \"\""},
           {{"instructions", "--body", "saddle"}, "--body takes set-in, dropped or raglan"},
           {{"instructions", "--neck", "polo"}, "--neck takes crew, u, v or placket"},
           {{"instructions", "--stitch-gauge", "abc"}, "--stitch-gauge takes a number"},
           {{"instructions", "--row-gauge", "1e2"}, "--row-gauge takes a number"},
           {{"instructions", "--row-gauge", "1.2.3"}, "--row-gauge takes a number"},
           {{"instructions", "--row-gauge", "123456"}, "--row-gauge takes a number"},
           {{"instructions", "--date", "9 March"}, "--date takes digits and /"},
           {{"instructions", "--main-tension", "6a"}, "--main-tension takes digits and ."},
           {{"instructions", "--name", "tab\there"}, "--name takes printable characters"},
           {{"instructions", "--output", ""}, "--output takes a file name"},
           {{"instructions", "--output", "a.txt", "--printer"}, "choose either --output or"},
           {{"instructions", "pattern.txt"}, "unexpected argument \"pattern.txt\""},
           {{"instructions", "--needles", "0"}, "--needles takes a whole number of needles"},
           {{"instructions", "--needles", "-200"}, "--needles takes a whole number of needles"},
           {{"instructions", "--needles", "200x"}, "--needles takes a whole number of needles"},
           {{"instructions", "--needles", "10000"}, "--needles takes a whole number of needles"},
           {{"instructions", "--needles", ""}, "--needles takes a whole number of needles"},
           {{"picture", "--output", "-"}, "a picture needs --piece back, front or sleeve"},
           {{"picture", "--piece", "collar", "--output", "-"}, "--piece takes back, front or"},
           {{"picture", "--piece", "back"}, "a picture needs --output FILE.png, --output - or"},
           {{"instructions", "--piece", "back", "--output", "-"}, "--piece is for purlane picture"},
       }) {
    Result run = Call(c.args);
    EXPECT_EQ(run.Status, 2) << c.message;
    EXPECT_EQ(run.Errors.rfind("purlane: " + c.message, 0), 0u) << run.Errors;
    EXPECT_EQ(run.Document, "") << c.message;
  }
  EXPECT_EQ(Call({}).Status, 2);
}

TEST_F(CommandLineTest, NeedlesSetTheBedThatPiecesAreCheckedAgainst) {
  // An M48 dropped shoulder at 9 stitches: 223 needles for the back and the front.
  const std::vector<std::string> wide{"--size", "M48", "--body", "dropped", "--stitch-gauge", "9"};
  // The options are taken by value because the shared garment is inserted in front of them. The
  // result pairs the number of notices with the pages, so a caller can also check the wording.
  const auto notices = [&](std::vector<std::string> options) {
    options.insert(options.begin(), wide.begin(), wide.end());
    const std::string pages = Pages(options);
    int count = 0;
    // Each search resumes one character after the last match, so every notice is counted once and
    // the loop ends at npos.
    for (std::size_t at = pages.find("NOTE: this piece needs 223 needles;");
         at != std::string::npos; at = pages.find("NOTE: this piece needs 223 needles;", at + 1))
      ++count;
    return std::make_pair(count, pages);
  };
  // Without --needles the bed has 200 needles, and 223 do not fit.
  const auto [standard, standardPages] = notices({});
  EXPECT_EQ(standard, 2);
  EXPECT_NE(standardPages.find("223 needles; a 200-needle bed is too"), std::string::npos);
  // 220 is still three short of 223, so the notices stay, but they must now quote the bed that was
  // asked for.
  const auto [narrower, narrowerPages] = notices({"--needles", "220"});
  EXPECT_EQ(narrower, 2);
  EXPECT_NE(narrowerPages.find("223 needles; a 220-needle bed is too"), std::string::npos);
  // 240 needles hold the 223, so neither piece gets a notice. This also covers the form with an
  // equals sign.
  EXPECT_EQ(notices({"--needles=240"}).first, 0);
}

TEST_F(CommandLineTest, AGarmentThatCannotBeKnittedGivesOneAndWhy) {
  // The eighth number of a measurement file is the body to underarm, here the
  // largest a file holds.
  const std::string huge = (scratch_ / "HUGE.TXT").string();
  testing::WriteAll(huge,
                    "42.000  2.000  9.000 17.500  1.250  6.250  1.500 999999999.999 "
                    "10.000 17.250 19.500  6.500");
  const std::string chest = (scratch_ / "CHEST.TXT").string();
  testing::WriteAll(chest,
                    " 2.000  2.000  9.000 17.500  1.250  6.250  1.500 18.000 10.000 17.250 "
                    "19.500  6.500");
  struct Case {
    std::vector<std::string> options;
    std::string why;
  } cases[] = {
      {{"--stitch-gauge", "0.1"}, "the back neck is too narrow to shape at this stitch gauge"},
      {{"--stitch-gauge", "0"}, "the stitch gauge must be more than 0"},
      {{"--measurements", chest},
       "the chest with its ease is no wider than the back shoulder width"},
      {{"--measurements", huge},
       "the body to underarm of 1000000000.00 inches makes more stitches or rows than a "
       "machine can knit at these gauges"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"instructions"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"--output", "-"});
    Result run = Call(args);
    EXPECT_EQ(run.Status, 1) << c.why;
    EXPECT_EQ(run.Errors, "purlane: Cannot write instructions: " + c.why + ".\n");
    EXPECT_EQ(run.Document, "");
  }
}

TEST_F(CommandLineTest, SizesAreReadInAnyCaseAndSpacing) {
  struct Case {
    const char* typed;
    const char* line;
  };
  // Both "W8" and "w 8" must print as "Women's  8": the number is padded to two places, which
  // lines it up with sizes such as 18.
  for (Case c : {Case{"M40", "Size         : Men's 40"}, Case{"m34", "Size         : Men's 34"},
                 Case{"W8", "Size         : Women's  8"}, Case{"w 8", "Size         : Women's  8"},
                 Case{"W18", "Size         : Women's 18"}, Case{"c2", "Size         : Child's  2"},
                 Case{"C12", "Size         : Child's 12"}}) {
    EXPECT_TRUE(HasLine(Pages({"--size", c.typed}), std::string(8, ' ') + c.line)) << c.typed;
  }
}

TEST_F(CommandLineTest, EveryDestinationGetsTheSameBytes) {
  // The list mixes options followed by their value with one joined to it by an equals sign, so
  // both forms are parsed in one run.
  std::vector<std::string> garment{
      "--name",  "Blue Pullover",      "--size",      "M40", "--neck", "v", "--body",
      "dropped", "--stitch-gauge=6.5", "--row-gauge", "9"};
  std::string standardOutput = Pages(garment);
  // Without this check, destinations that all received nothing would count as equal.
  ASSERT_NE(standardOutput, "");
  // The document opens with two empty lines before the header of page 1.
  EXPECT_EQ(standardOutput.rfind("\n\n" + PageHeader("Blue Pullover", 1) + "\n", 0), 0u);

  std::vector<std::string> toFile{"instructions"};
  toFile.insert(toFile.end(), garment.begin(), garment.end());
  toFile.insert(toFile.end(), {"--output", (scratch_ / "blue.txt").string()});
  Result file = Call(toFile);
  ASSERT_EQ(file.Status, 0) << file.Errors;
  EXPECT_EQ(ReadAll(scratch_ / "blue.txt"), standardOutput);
  // Joining the two texts checks at once that both are empty: writing to a file prints nothing.
  EXPECT_EQ(file.Out + file.Errors, "");

  // Without a destination the pages go where F4 would put them.
  std::vector<std::string> toStart{"instructions"};
  toStart.insert(toStart.end(), garment.begin(), garment.end());
  Result start;
  {
    // The guard lives only for this call, which is the one that depends on the current folder. The
    // default file name, PATTERN.TXT, therefore lands in the scratch folder.
    testing::InDirectory here(scratch_.path());
    start = Call(toStart);
  }
  ASSERT_EQ(start.Status, 0) << start.Errors;
  EXPECT_EQ(ReadAll(scratch_ / "PATTERN.TXT"), standardOutput);
}

// The picture F3 draws and prints, the same bytes to a file, to standard
// output and to the printer.
TEST_F(CommandLineTest, APictureIsThePngOfTheDrawing) {
  const std::vector<std::string> garment{"picture", "--piece", "front",  "--size", "m40",
                                         "--neck",  "v",       "--name", "Blue"};
  std::vector<std::string> toOutput = garment;
  toOutput.insert(toOutput.end(), {"--output", "-"});
  Result out = Call(toOutput);
  ASSERT_EQ(out.Status, 0) << out.Errors;
  EXPECT_EQ(out.Out + out.Errors, "");

  Session session;
  SetStartingGarment(session, 2024, 3, 9);
  ApplyStandardSize(session, 'M', "40");
  session.Garment.NeckStyle = NeckStyle::VNeck;
  session.Garment.GarmentName = "Blue";
  const OutcomeOf<std::string> png =
      PicturePng(Piece::Front, testing::PictureFor(session.Sizes, session.Garment));
  ASSERT_TRUE(png.Ok()) << png.Message();
  const std::string& drawn = png.Value();
  EXPECT_TRUE(out.Document == drawn) << "standard output differs from the drawing";
  EXPECT_EQ(drawn.substr(0, 8), "\x89PNG\r\n\x1a\n");

  std::vector<std::string> toFile = garment;
  toFile.insert(toFile.end(), {"--output", (scratch_ / "front.png").string()});
  ASSERT_EQ(Call(toFile).Status, 0);
  EXPECT_TRUE(ReadAll(scratch_ / "front.png") == drawn);

  std::vector<std::string> toPrinter = garment;
  toPrinter.push_back("--printer");
  ASSERT_EQ(Call(toPrinter).Status, 0);
  ASSERT_EQ(spooler_.Jobs.size(), 1u);
  EXPECT_EQ(spooler_.Jobs[0].Title, "Blue - Front");
  EXPECT_TRUE(spooler_.Jobs[0].Bytes == drawn);
}

TEST_F(CommandLineTest, APictureThatCannotBeMadeGivesOneAndWhy) {
  // Builds twelve zeros, the count a measurement file holds, so the file is read without complaint
  // and only the drawing can refuse it.
  std::string zeros;
  for (int i = 0; i < 12; ++i) zeros += std::string(i ? " " : "") + " 0.000";
  testing::WriteAll(scratch_ / "ZERO.TXT", zeros);
  Result flat = Call({"picture", "--piece", "back", "--measurements",
                      (scratch_ / "ZERO.TXT").string(), "--output", "-"});
  EXPECT_EQ(flat.Status, 1);
  EXPECT_EQ(flat.Errors, "purlane: The body has no width: Chest plus Chest Ease is 0 or less.\n");
  EXPECT_EQ(flat.Document, "");

  // The folder "no" does not exist in the scratch folder, so the file cannot be created there.
  std::string nowhere = (scratch_ / "no" / "back.png").string();
  Result failed = Call({"picture", "--piece", "back", "--output", nowhere});
  EXPECT_EQ(failed.Status, 1);
  EXPECT_EQ(failed.Errors, "purlane: Cannot write " + nowhere + ": No such file or directory.\n");

  // The spooler's refusal is passed on word for word: only "purlane: " is put before it, and no
  // period is added.
  spooler_.Refusal = "The printer refused the job: lp: no such queue";
  Result refused = Call({"picture", "--piece", "sleeve", "--printer"});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Errors, "purlane: The printer refused the job: lp: no such queue\n");
}

TEST_F(CommandLineTest, TextsAreKeptAsTheFieldsWould) {
  // Fifty letters are cut to the 40 that the name holds. The date is cut the same way, to eight
  // characters, so 03/09/2024 becomes 03/09/20, and the blanks after "Ann" are dropped.
  std::string fifty(50, 'n');
  std::string pages =
      Pages({"--name", fifty + "  ", "--date", "03/09/2024", "--designer", "Ann  "});
  EXPECT_EQ(pages.rfind("\n\n" + PageHeader(std::string(40, 'n'), 1) + "\n", 0), 0u);
  EXPECT_TRUE(HasLine(pages, "        Date         : 03/09/20"));
  EXPECT_TRUE(HasLine(pages, "        Designed by  : Ann"));
  // With no --date given, the date is filled in as 03/09/24.
  EXPECT_TRUE(HasLine(Pages({}), "        Date         : 03/09/24"));
}

// The file's back shoulder width is the one knitted: at 7 stitches an inch
// the back's right shoulder is its (width - neck) / 2, from just past the
// 44-stitch neck n[-22..22].
TEST_F(CommandLineTest, AMeasurementFilesBackShoulderWidthIsKnitted) {
  // The sixth number, 6.25 inches, is the neck: 6.25 x 7 = 43.75, so 44 stitches. A width of 17.5
  // leaves (17.5 - 6.25) / 2 x 7 = 39.375, so 39 needles, 23 to 61. A width of 14 leaves 27.125,
  // so 27 needles, 23 to 49.
  const struct {
    const char* backShoulder;
    const char* rightShoulder;
  } cases[] = {{"17.500", "n[ 23..61]"}, {"14.000", "n[ 23..49]"}};
  for (const auto& c : cases) {
    const fs::path file = scratch_ / "SHOULDER.TXT";
    // Only the fourth number changes between the cases, so a difference in the shoulder can come
    // from nothing else.
    testing::WriteAll(file, std::string("42.000  2.000  9.000 ") + c.backShoulder +
                                "  1.250  6.250  1.500 18.000 10.000 17.250 19.500  6.500");
    const std::string pages = Pages({"--measurements", file.string(), "--body", "set-in"});
    EXPECT_TRUE(HasLine(pages, std::string(28, ' ') + "right shoulder: " + c.rightShoulder))
        << c.backShoulder;
  }
}

TEST_F(CommandLineTest, AMeasurementFileMakesTheSizeCustom) {
  std::string pages = Pages({"--measurements", PURLANE_FIXTURES "/measurements/CUSTOM.TXT"});
  EXPECT_TRUE(HasLine(pages, "        Size     : *** custom ***"));

  Result missing = Call({"instructions", "--measurements", (scratch_ / "NONE.TXT").string()});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Errors,
            "purlane: The file " + (scratch_ / "NONE.TXT").string() + " does not exist.\n");

  // What is not measurements is refused, never read as zeros.
  for (const std::string& text : {std::string(), std::string(12, '\0'), std::string("\x01\x07\x1b"),
                                  std::string("41.0\0"
                                              "42.0",
                                              9)}) {
    // The texts are an empty one, twelve NULs, three control characters, and two numbers parted by
    // a NUL. The last is given its length, 4 + 1 + 4 = 9, because it would otherwise end at the
    // NUL. Its literal is split because "\042" would be read as one octal escape.
    const fs::path file = scratch_ / "NOT.TXT";
    testing::WriteAll(file, text);
    Result refused = Call({"instructions", "--measurements", file.string(), "--output", "-"});
    EXPECT_EQ(refused.Status, 1) << ::testing::PrintToString(text);
    // The reason after the colon may differ from text to text, so only the part before it is
    // compared.
    EXPECT_EQ(refused.Errors.rfind("purlane: Cannot read " + file.string() + ": ", 0), 0u)
        << refused.Errors;
    EXPECT_EQ(refused.Document, "");
  }
}

TEST_F(CommandLineTest, AFailureToWriteGivesOneAndItsMessage) {
  // A gauge of 0 is a valid number to type, so it passes the usage checks and fails only when the
  // figures are worked out.
  Result refused = Call({"instructions", "--stitch-gauge", "0", "--output", "-"});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Errors,
            "purlane: Cannot write instructions: the stitch gauge must be more than 0.\n");
  EXPECT_EQ(refused.Document, "");

  std::string nowhere = (scratch_ / "no" / "p.txt").string();
  Result failed = Call({"instructions", "--output", nowhere});
  EXPECT_EQ(failed.Status, 1);
  EXPECT_EQ(failed.Errors, "purlane: Cannot write " + nowhere + ": No such file or directory.\n");
}

// Destinations that are not regular files are written into or refused, never
// replaced; symlinks are followed and kept. Device nodes are made here, in the
// scratch folder, never in the real /dev.
TEST_F(CommandLineTest, OutputNeverReplacesWhatIsNotARegularFile) {
  if (geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
  const fs::path dir = scratch_.path();
  // On Linux, character device 1,3 is the null device, which accepts and discards writes, and 1,7
  // is the full device, where each write fails for lack of space.
  ASSERT_EQ(mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(mknod((dir / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  testing::WriteAll(dir / "target.txt", "old");
  // This target is relative, so it is resolved from the link's own folder. The test later compares
  // the link's text to see that it was kept.
  fs::create_symlink("target.txt", dir / "link");
  fs::create_symlink(dir / "missing" / "p.txt", dir / "dangling");
  fs::create_directory(dir / "folder");

  const std::string pages = Pages({});
  // The reader is there before the writer comes.
  const int fifo = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  // With O_NONBLOCK the open returns at once instead of waiting for a writer. The flag is cleared
  // afterwards so that a read waits for data while a writer is connected.
  ASSERT_GE(fifo, 0);
  ::fcntl(fifo, F_SETFL, 0);
  // The thread fills this string, so the test may look at it only after the join.
  std::string fifoRead;
  std::thread reader([&] {
    // Until a writer has come and gone; before it comes, a read finds no data.
    char chunk[4096];
    // A read returns 0 both before the writer comes and after it has gone; whether data has
    // arrived tells the two apart. A thousand waits of 10 ms give up after about ten seconds, so a
    // writer that never comes cannot hang the join.
    for (int waits = 0; waits < 1000;) {
      ssize_t n = ::read(fifo, chunk, sizeof chunk);
      if (n > 0) {
        fifoRead.append(chunk, static_cast<std::size_t>(n));
      } else if (fifoRead.empty()) {
        ++waits;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else {
        break;
      }
    }
    ::close(fifo);
  });
  // Each case names an entry made above and says what must be left there after the run, whether it
  // succeeded or failed.
  struct Case {
    const char* name;
    int status;
    std::string message;  // after "purlane: Cannot write <path>: "
    fs::file_type type;   // of the destination afterwards
  };
  for (const Case& c : {
           Case{"null", 0, "", fs::file_type::character},
           Case{"fifo", 0, "", fs::file_type::fifo},
           Case{"link", 0, "", fs::file_type::symlink},
           Case{"dangling", 1, "No such file or directory.", fs::file_type::symlink},
           Case{"folder", 1, "Is a directory.", fs::file_type::directory},
           Case{"full", 1, "No space left on device.", fs::file_type::character},
       }) {
    const std::string path = (dir / c.name).string();
    Result run = Call({"instructions", "--output", path});
    EXPECT_EQ(run.Status, c.status) << c.name;
    EXPECT_EQ(run.Errors,
              c.message.empty() ? "" : "purlane: Cannot write " + path + ": " + c.message + "\n");
    // symlink_status does not follow links, so a link replaced by a regular file would be noticed.
    EXPECT_EQ(fs::symlink_status(dir / c.name).type(), c.type) << c.name;
  }
  // The join comes before the comparison, so the whole text has been read and the thread no longer
  // touches it.
  reader.join();
  EXPECT_EQ(fifoRead, pages);

  // A pipe named through /proc, as /dev/stdout names one: its link has no path.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  std::string piped;
  // The pipe is drained while the command writes, because a pipe holds a limited amount and a
  // longer document would block the writer forever.
  std::thread pipeReader([&] {
    char chunk[4096];
    // The loop ends when read returns 0, which happens only once no write end of the pipe is open.
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
      piped.append(chunk, static_cast<std::size_t>(n));
  });
  Result run = Call({"instructions", "--output", "/proc/self/fd/" + std::to_string(pipeEnds[1])});
  ::close(pipeEnds[1]);
  // The write end has to be closed before this join, or the reader would go on waiting for data.
  pipeReader.join();
  ::close(pipeEnds[0]);
  EXPECT_EQ(run.Status, 0) << run.Errors;
  EXPECT_EQ(piped, pages);
  // The run through the link changed the file it points to, while the link itself still holds its
  // relative text.
  EXPECT_EQ(ReadAll(dir / "target.txt"), pages);
  EXPECT_EQ(fs::read_symlink(dir / "link"), "target.txt");
  // The dangling link's missing folder must not be created on the way to the failure.
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // Neither the successful nor the failed runs may leave a file with the .purlane- prefix beside
  // their destinations.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().rfind(".purlane-", 0), std::string::npos);
}

TEST_F(CommandLineTest, FileNamesInMessagesShowControlCharactersEscaped) {
  // The folder name holds real escape and bell characters and the file name a real line break.
  // Printed raw, they could act on the terminal or split the message over two lines.
  const std::string nowhere = (scratch_ / "no\x1b]0;owned\x07" / "p\n.txt").string();
  Result run = Call({"instructions", "--output", nowhere});
  EXPECT_EQ(run.Status, 1);
  // Here the backslashes are doubled, so the expected message has the visible text \x1b, \x07 and
  // \n. The slashes and ordinary letters of the path stay as they are.
  EXPECT_EQ(run.Errors, "purlane: Cannot write " + scratch_.path().string() +
                            "/no\\x1b]0;owned\\x07/p\\n.txt: No such file or directory.\n");
  // A name made only of control characters is escaped too, here in the message for a file to be
  // read.
  Result measurements = Call({"instructions", "--measurements", "\r\t"});
  EXPECT_EQ(measurements.Errors, "purlane: The file \\r\\t does not exist.\n");
}

}  // namespace
}  // namespace purlane
