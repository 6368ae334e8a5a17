/*
 * Checks how a document is cut into headed pages, and how those pages reach a file, an open
 * descriptor or the `lp` print spooler. The layout tests fix the paginator's output literally. The
 * delivery tests then run the same paginator in memory and demand the same bytes at the
 * destination, so a layout change shows up in the first group and a transport error in the second.
 * Failed deliveries are checked for their exact message and, for files, for the old contents left
 * in place. The delivery fixture changes PATH for the whole process and puts it back after each
 * test.
 */
#include "writer/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/spooler.h"
#include "support/lines.h"
#include "support/scratch.h"
#include "testing/fixed_clock.h"
#include "testing/memory_files.h"
#include "testing/memory_spooler.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

// Runs the paginator from string to string. The default name matters: tests that compare against
// `Paged(...)` without a name must deliver under "Blue Pullover" too, since the name is part of
// every page heading.
std::string Paged(const std::string& document, std::string_view name = "Blue Pullover") {
  std::istringstream in(document);
  std::ostringstream out;
  PaginateDocument(in, out, name);
  return out.str();
}

// Each line carries its own number and ends in a line break, so a lost, repeated or reordered line
// can be told from its text.
std::string Numbered(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// The pages of a paged text, each without its closing form feed.
std::vector<std::vector<std::string>> Pages(const std::string& paged) {
  // Starts with one open page so that `back()` is valid from the first line. Each form feed opens
  // another, so a text that ends in a form feed leaves one empty page over, which is dropped
  // below. An empty text gives no pages by the same route.
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : testing::SplitLines(paged)) {
    if (line == "\f") {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  // An EXPECT and not an ASSERT, because a fatal assertion can only be used in a function
  // returning void.
  EXPECT_TRUE(pages.back().empty()) << "text after the last form feed";
  pages.pop_back();
  return pages;
}

// The heading is an 8-blank margin, the name filled out to 61 characters, then the page number: 13
// + 48 = 61 for "Blue Pullover", and 8 + 61 = 69 characters before "page". A name of 61 gets no
// filling, and a longer one is kept whole and pushes the number to the right.
TEST(PageHeader, PutsPageAtColumnSeventyForNamesUpToSixtyOne) {
  EXPECT_EQ(PageHeader("Blue Pullover", 1),
            "        Blue Pullover" + std::string(48, ' ') + "page 1");
  EXPECT_EQ(PageHeader("", 1), std::string(69, ' ') + "page 1");
  // `find` counts from 0, so 69 is column seventy. A two-digit page number starts in the same
  // column as a one-digit one.
  EXPECT_EQ(PageHeader("", 12).find("page 12"), 69u);
  std::string sixtyOne(61, 'x');
  EXPECT_EQ(PageHeader(sixtyOne, 3), "        " + sixtyOne + "page 3");
  std::string longer(70, 'y');
  EXPECT_EQ(PageHeader(longer, 2), "        " + longer + "page 2");
}

TEST(Paginate, AnEmptyDocumentGivesNoPage) { EXPECT_EQ(Paged(""), ""); }

// The blank lines around the heading are truly empty, while a blank line of the document still
// gets the 8-blank margin. A short page is not filled up: the form feed follows its last line at
// once.
TEST(Paginate, OnePageIsLaidOutExactly) {
  EXPECT_EQ(Paged("Back\n\n  n[-5..5]\n", "Vest"),
            "\n\n        Vest" + std::string(57, ' ') + "page 1\n\n\n" +
                "        Back\n        \n          n[-5..5]\n\f\n");
}

struct PageCountCase {
  int lines;
  std::vector<std::size_t> bodyLines;  // per page
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `PageCountCase`. Without it a failure would show the parameter as raw bytes.
void PrintTo(const PageCountCase& c, std::ostream* out) { *out << c.lines << " lines"; }

class PageCounts : public ::testing::TestWithParam<PageCountCase> {};

TEST_P(PageCounts, FiftyEightBodyLinesAPage) {
  const PageCountCase& c = GetParam();
  std::string paged = Paged(Numbered(c.lines));
  auto pages = Pages(paged);
  // Fatal, because the loop indexes `bodyLines` by page number.
  ASSERT_EQ(pages.size(), c.bodyLines.size());
  // Runs on across the pages, so a line dropped or repeated at a page break puts every later
  // comparison out.
  int next = 1;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const auto& page = pages[p];
    // Five lines come before the body: two empty, the heading, two empty. Fatal, because those
    // five are indexed next.
    ASSERT_EQ(page.size(), 5 + c.bodyLines[p]);
    EXPECT_EQ(page[0], "");
    EXPECT_EQ(page[1], "");
    EXPECT_EQ(page[2], PageHeader("Blue Pullover", static_cast<int>(p + 1)));
    EXPECT_EQ(page[3], "");
    EXPECT_EQ(page[4], "");
    for (std::size_t i = 5; i < page.size(); ++i)
      EXPECT_EQ(page[i], "        line " + std::to_string(next++));
  }
  EXPECT_EQ(paged.substr(paged.size() - 2), "\f\n");
}

// The lengths sit on both sides of a page break: 58 and 116 lines fill their pages exactly and
// must not open an empty one, while 59 and 117 carry a single line over.
INSTANTIATE_TEST_SUITE_P(Lengths, PageCounts,
                         ::testing::Values(PageCountCase{1, {1}}, PageCountCase{58, {58}},
                                           PageCountCase{59, {58, 1}}, PageCountCase{116, {58, 58}},
                                           PageCountCase{117, {58, 58, 1}}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ within the suite.
                           return std::to_string(info.param.lines) + "Lines";
                         });

TEST(Paginate, KeepsTheFirstEightyCharactersOfALine) {
  std::string eighty(80, 'a');
  auto pages = Pages(Paged(eighty + "\n" + eighty + "bcd\n" + std::string(5000, 'z') + "\nend"));
  ASSERT_EQ(pages.size(), 1u);
  // Five heading lines and four body lines. The excess of a long line is dropped, not wrapped:
  // wrapping the 5000 characters alone would add dozens of lines.
  ASSERT_EQ(pages[0].size(), 9u);
  EXPECT_EQ(pages[0][5], "        " + eighty);
  EXPECT_EQ(pages[0][6], "        " + eighty);
  EXPECT_EQ(pages[0][7], "        " + std::string(80, 'z'));
  EXPECT_EQ(pages[0][8], "        end");  // a last line without a line break
}

// The second line break ends an empty line of its own, so the page has 5 + 2 = 7 lines.
TEST(Paginate, ABlankLastLineIsStillALine) {
  auto pages = Pages(Paged("a\n\n"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].size(), 7u);
}

// --- delivery ---------------------------------------------------------------

DocumentSource LinesSource(int lines) {
  // Captures the count by value, so the source stays valid after this function returns.
  return [lines](std::ostream& out) { out << Numbered(lines); };
}

// Sorted because a directory iterator gives no fixed order. Names starting with a dot are listed
// as well, so a hidden leftover would fail the comparisons.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class DeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    // `getenv` returns null for an unset variable, and a string must not be built from null.
    savedPath_ = path == nullptr ? "" : path;
  }
  // The environment belongs to the whole process, so a fake spooler's folder left on PATH would
  // reach later tests.
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  // Leaves `Kind` at its default, which the file tests rely on to mean a file.
  static Delivery ToFile(const fs::path& path) {
    Delivery d;
    d.Path = path;
    return d;
  }
  static Delivery ToPrinter() {
    Delivery d;
    d.Kind = DeliveryKind::Printer;
    return d;
  }
  Outcome Deliver(int lines, std::string_view name, const Delivery& delivery) {
    return DeliverDocument(LinesSource(lines), name, delivery, platform_);
  }

  // A small file system of its own, so that a full or read-only disk is real.
  // Only root may mount; the caller skips otherwise.
  bool MountTmpfs(const char* options, std::string& why) {
    disk_.emplace(dir_ / "disk", options);
    mountPoint_ = disk_->path();
    why = disk_->Why();
    return disk_->Mounted();
  }
  // Needs an earlier `MountTmpfs`, since it dereferences `disk_`. The reason is read after the
  // attempt so that it belongs to the remount.
  bool RemountReadOnly(std::string& why) {
    const bool done = disk_->ReadOnly();
    why = disk_->Why();
    return done;
  }

  // A stand-in `lp` first on PATH running `script`.
  void FakeSpooler(const std::string& script) {
    fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    WriteAll(bin / "lp", "#!/bin/sh\n" + script);
    fs::permissions(bin / "lp", fs::perms::owner_all);
    // Built from the saved PATH each time, so repeated calls do not pile up folders. The rest of
    // PATH stays behind the fake because the scripts need `cat`, `head` and `sleep`.
    setenv("PATH", (bin.string() + ":" + savedPath_).c_str(), 1);
  }

  // The order of these members matters: `dir_` is initialised from `scratch_`, and `platform_`
  // from `clock_` and `spooler_`, so each must be declared after what it uses.
  testing::ScratchFolder scratch_;
  fs::path dir_ = scratch_.path();
  std::optional<testing::MountedFolder> disk_;  // unmounted before the scratch folder goes
  fs::path mountPoint_;
  std::string savedPath_;
  FixedClock clock_{{2024, 3, 9}};
  // A spooler that does not answer is given up on after a second here.
  LpSpooler spooler_{std::chrono::seconds(1)};
  Platform platform_{clock_, DiskFiles(), spooler_};
};

TEST_F(DeliveryTest, AFileReceivesThePagesAndReplacesTheOldOneWhole) {
  fs::path target = dir_ / "PATTERN.TXT";
  WriteAll(target, "an older pattern");
  // Set explicitly, because the mode of a newly created file depends on the umask. The replacement
  // must carry the old file's mode over.
  chmod(target.c_str(), 0640);
  Outcome outcome = Deliver(130, "Blue Pullover", ToFile(target));
  ASSERT_TRUE(outcome) << outcome.Message();
  EXPECT_EQ(ReadAll(target), Paged(Numbered(130)));
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"PATTERN.TXT"});
}

TEST_F(DeliveryTest, ADestinationCalledTempIsJustAFile) {
  WriteAll(dir_ / "temp", "old");
  ASSERT_TRUE(Deliver(3, "", ToFile(dir_ / "temp")));
  EXPECT_EQ(ReadAll(dir_ / "temp"), Paged(Numbered(3), ""));
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"temp"});
}

// Nothing else is written beside the destination, so a folder that only the
// destination's file may be written in is enough.
TEST_F(DeliveryTest, OnlyTheDestinationsFolderIsWritten) {
  std::string why;
  if (!MountTmpfs("size=1m", why)) GTEST_SKIP() << why;
  if (!RemountReadOnly(why)) GTEST_SKIP() << why;
  fs::create_directory(dir_ / "out");
  Outcome outcome = Outcome::Success();
  {
    // The mount serves only as the current folder here. The destination lies outside it, so a
    // working file created by a relative path would fail the delivery.
    testing::InDirectory readOnly(mountPoint_);  // a read-only current folder
    outcome = Deliver(10, "", ToFile(dir_ / "out" / "P.TXT"));
  }
  ASSERT_TRUE(outcome) << outcome.Message();
  EXPECT_EQ(Entries(dir_ / "out"), std::vector<std::string>{"P.TXT"});
}

TEST_F(DeliveryTest, AReadOnlyDiskLeavesTheOldFile) {
  std::string why;
  if (!MountTmpfs("size=1m", why)) GTEST_SKIP() << why;
  fs::path target = mountPoint_ / "PATTERN.TXT";
  // Must come before the remount, after which nothing can be written here.
  WriteAll(target, "the old pattern");
  if (!RemountReadOnly(why)) GTEST_SKIP() << why;
  Outcome outcome = Deliver(10, "", ToFile(target));
  EXPECT_FALSE(outcome);
  EXPECT_EQ(outcome.Message(), "Cannot write " + target.string() + ": Read-only file system.");
  EXPECT_EQ(ReadAll(target), "the old pattern");
  EXPECT_EQ(Entries(mountPoint_), std::vector<std::string>{"PATTERN.TXT"});
}

TEST_F(DeliveryTest, AFullDiskLeavesTheOldFileAndNoTemporary) {
  std::string why;
  if (!MountTmpfs("size=16k", why)) GTEST_SKIP() << why;
  fs::path target = mountPoint_ / "PATTERN.TXT";
  WriteAll(target, "the old pattern");
  // 2000 lines come to more than 34,000 bytes with their margins, over twice the 16k disk, so the
  // write fails partway and not at the start.
  Outcome outcome = Deliver(2000, "", ToFile(target));
  EXPECT_FALSE(outcome);
  EXPECT_EQ(outcome.Message(), "Cannot write " + target.string() + ": No space left on device.");
  EXPECT_EQ(ReadAll(target), "the old pattern");
  EXPECT_EQ(Entries(mountPoint_), std::vector<std::string>{"PATTERN.TXT"});
  // The space of the failed attempt came back.
  ASSERT_TRUE(Deliver(20, "", ToFile(target)));
  EXPECT_EQ(ReadAll(target), Paged(Numbered(20), ""));
}

TEST_F(DeliveryTest, AnOpenDescriptorReceivesTheSameBytes) {
  fs::path target = dir_ / "out";
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  Delivery d;
  d.Kind = DeliveryKind::Descriptor;
  d.Fd = fd;
  d.ShownName = "standard output";
  Outcome outcome = Deliver(70, "Vest", d);
  ::close(fd);
  ASSERT_TRUE(outcome) << outcome.Message();
  EXPECT_EQ(ReadAll(target), Paged(Numbered(70), "Vest"));
}

TEST_F(DeliveryTest, StandInsReceiveTheSameBytes) {
  MemoryFiles files;
  MemorySpooler printer;
  Platform standIns{clock_, files, printer};
  ASSERT_TRUE(DeliverDocument(LinesSource(70), "", ToFile("P.TXT"), standIns));
  ASSERT_TRUE(DeliverDocument(LinesSource(70), "", ToPrinter(), standIns));
  EXPECT_EQ(files.Contents["P.TXT"], Paged(Numbered(70), ""));
  ASSERT_EQ(printer.Jobs.size(), 1u);
  // An unnamed document gets "Purlane" as its job title only. The headings on its pages keep the
  // empty name, as the next check shows.
  EXPECT_EQ(printer.Jobs[0].Title, "Purlane");
  EXPECT_EQ(printer.Jobs[0].Bytes, Paged(Numbered(70), ""));
}

TEST_F(DeliveryTest, TheSpoolerGetsThePagesAndTheTitle) {
  // The script writes its arguments one to a line and copies its standard input to a file, so both
  // can be read back afterwards.
  FakeSpooler("printf '%s\\n' \"$@\" > '" + (dir_ / "args").string() + "'\ncat > '" +
              (dir_ / "job").string() + "'\n");
  struct Case {
    std::string name, title;
  };
  // The last name looks like an option with a value. It must arrive as a single argument after
  // `-t`, which shows as one line in the recorded arguments.
  for (const Case& c : {Case{"Blue Pullover", "Blue Pullover"}, Case{"", "Purlane"},
                        Case{"-d nowhere", "-d nowhere"}}) {
    Outcome outcome = Deliver(90, c.name, ToPrinter());
    ASSERT_TRUE(outcome) << outcome.Message();
    EXPECT_EQ(ReadAll(dir_ / "job"), Paged(Numbered(90), c.name));
    EXPECT_EQ(ReadAll(dir_ / "args"), "-s\n-t\n" + c.title + "\n");
  }
}

// Spoolers that misbehave: each is a small script first on PATH. The job is
// long (20000 lines), so that a spooler which stops early really leaves the
// program with a broken pipe.
TEST_F(DeliveryTest, PrintingFailuresSayWhyAndNeverHang) {
  const std::string job = (dir_ / "job").string();
  const std::string helper = (dir_ / "helper").string();
  struct Case {
    const char* name;
    std::string script;   // empty: no lp on PATH at all
    std::string message;  // empty: printed
  };
  // The long complaints are cut so that the whole message has 76 characters: 29 for "The printer
  // refused the job: " and 47 of lp's own text. An escape byte is written out as the four
  // characters \x1b.
  const std::vector<Case> cases{
      {"not installed", "", "Cannot print: the print spooler (lp) is not installed."},
      {"refuses", "echo 'lp: Error - no default destination available.' >&2\nexit 1\n",
       "The printer refused the job: lp: Error - no default destination available."},
      {"fails quietly", "exit 3\n", "The printer refused the job (lp ended with status 3)."},
      {"killed", "kill -9 $$\n", "The printer refused the job: lp ended by signal 9."},
      {"stops reading", "exec 0<&-\nexit 0\n", "Cannot print: lp stopped reading the document."},
      {"long complaint",
       "echo 'lp: a very long complaint that goes on and on well past the width of the "
       "box' >&2\nexit 1\n",
       "The printer refused the job: lp: a very long complaint that goes on and on w"},
      {"control characters", "printf 'lp: \\033[2J bad\\n' >&2\nexit 1\n",
       "The printer refused the job: lp: \\x1b[2J bad"},
      // Cut at the box's width in characters, never inside one.
      {"a long complaint in UTF-8",
       "echo 'lp: l’imprimante « Atelier » est arrêtée, réessayez plus tard s’il vous plaît' "
       ">&2\nexit 1\n",
       "The printer refused the job: lp: l’imprimante « Atelier » est arrêtée, réess"},
      // Talking is an answer: it is waited for to the end of the patience.
      {"talks, then ends",
       "cat > '" + job +
           "'\ni=0\nwhile [ $i -lt 3000 ]; do echo 'lp: spooling' >&2; "
           "i=$((i+1)); done\nexit 0\n",
       ""},
      {"talks on and on", "cat > /dev/null\nwhile :; do echo 'lp: still spooling' >&2; done\n",
       "Cannot print: lp did not end within 1 second: lp: still spooling"},
      // Far more on standard error than a pipe holds, before reading a byte.
      {"talks before reading",
       "head -c 300000 /dev/zero | tr '\\0' x >&2\ncat > '" + job + "'\nexit 0\n", ""},
      // A child left running in the background still holds standard error;
      // the verdict is lp's own.
      {"leaves a child", "cat > '" + job + "'\nsleep 20 &\necho $! > '" + helper + "'\nexit 0\n",
       ""},
      {"never reads", "exec sleep 20\n", "Cannot print: lp did not answer within 1 second."},
      {"never ends", "cat > /dev/null\nexec sleep 20\n",
       "Cannot print: lp did not answer within 1 second."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A job left by an earlier case could otherwise pass for this one's. Removing a file that does
    // not exist is no error.
    fs::remove(job);
    if (c.script.empty()) {
      fs::create_directories(dir_ / "empty");
      // PATH holds the empty folder alone, without the saved one, so that an `lp` installed on the
      // machine is not found.
      setenv("PATH", (dir_ / "empty").c_str(), 1);
    } else {
      FakeSpooler(c.script);
    }
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome = Deliver(20000, "Blue Pullover", ToPrinter());
    const auto took = std::chrono::steady_clock::now() - start;
    // Only the case that leaves a child writes this file. Its `sleep` is killed so that it does
    // not outlive the test, and the file is removed so that a later case does not signal an old
    // process number.
    if (fs::exists(helper)) {
      ::kill(std::stoi(ReadAll(helper)), SIGKILL);
      fs::remove(helper);
    }
    // Well short of the 20 seconds a wait for the sleeping children would take.
    EXPECT_LT(took, std::chrono::seconds(10));
    if (c.message.empty()) {
      ASSERT_TRUE(outcome) << outcome.Message();
      // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a mismatch, each
      // over 360,000 bytes long.
      EXPECT_TRUE(ReadAll(job) == Paged(Numbered(20000))) << "the job's bytes differ";
    } else {
      EXPECT_FALSE(outcome);
      // The width check after this skips bytes of the form 10xxxxxx, which continue a UTF-8
      // character, so "é" counts once though it takes two bytes.
      EXPECT_EQ(outcome.Message(), c.message);
      // The box's width, in characters.
      EXPECT_LE(
          std::count_if(outcome.Message().begin(), outcome.Message().end(),
                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }),
          76);
    }
  }
}

}  // namespace
}  // namespace purlane
