// The knit-along from the knitter's side: --plain over a whole garment read
// against the plan's table, the place kept between runs, and the state file's
// faults, each told and none costing the knitter's place.
#include "app/knit_along.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <sstream>

#include "app/knit_state.h"
#include "plan/plan_table.h"
#include "support/scratch.h"
#include "support/sessions.h"
#include "testing/memory_console.h"
#include "testing/memory_files.h"

namespace purlane {
namespace {

using testing::ScratchFolder;
using testing::SizeTableOf;
using testing::StandardDesign;

Design M40V() {
  return StandardDesign(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::VNeck, 7, 10);
}

KnitOptions ResetOptions() {
  KnitOptions options;
  options.Reset = true;
  return options;
}

struct PlainRun {
  std::string Out, Errors;
  bool Knitted = false;
};

PlainRun Plain(const Design& design, Files& files, const std::string& folder,
               const std::string& keys, KnitOptions options = {}) {
  OutcomeOf<KnitAlongSession> opened = OpenKnitAlong(design, files, options, folder);
  PlainRun run;
  if (!opened) {
    run.Errors = opened.Message();
    return run;
  }
  KnitAlongSession session = std::move(opened).Value();
  std::istringstream in(keys);
  std::ostringstream out, errors;
  run.Knitted = RunKnitPlain(in, out, errors, files, session);
  run.Out = out.str();
  run.Errors = errors.str();
  return run;
}

// The table's rows, "RC046 carriage left: What. In work: after.", its
// continuation lines joined.
std::vector<std::string> TableRows(const PiecePlan& piece) {
  std::ostringstream table;
  WritePlanTable(table, piece);
  std::istringstream lines(table.str());
  std::vector<std::string> rows;
  std::vector<std::string> after;
  std::string line;
  const std::regex row(R"(^RC(\d+) +(left|right) +(.*?  +)(.*?)  +(\S.*)$)");
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, m, row)) {
      rows.push_back(KnitRowCount(std::stoi(m[1])) + " carriage " + std::string(m[2]) + ": " +
                     std::string(m[5]));
      after.push_back(m[4]);
    } else if (!rows.empty() && line.rfind(std::string(56, ' '), 0) == 0) {
      rows.back() += " " + line.substr(56);
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] += " In work: " + after[i] + ".";
  return rows;
}

// Every action row's line, in order, for a run of Space over the garment.
TEST(KnitAlongPlain, TheLinesOfAWholeGarmentAreThePlansRows) {
  ScratchFolder scratch;
  MemoryFiles files;
  const Design design = M40V();
  const KnittingPlan plan = PlanKnitting(design);
  const KnitGarment garment = PlanKnitAlong(design);
  std::vector<std::string> expected;
  for (const PiecePlan* piece : {&plan.Back, &plan.Front, &plan.Sleeve, &plan.Sleeve})
    for (const std::string& row : TableRows(*piece)) expected.push_back(row);
  int finishingRows = 0;
  for (std::size_t i = 4; i < garment.Pieces.size(); ++i)
    for (const PlanRow& row : garment.Pieces[i].Parts[0].Rows) finishingRows += !row.What.empty();

  const PlainRun run = Plain(design, files, scratch.path().string(), std::string(5000, ' '));
  ASSERT_TRUE(run.Knitted) << run.Errors;
  std::istringstream lines(run.Out);
  std::string line;
  std::vector<std::string> rung;
  int bells = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] != '\a') continue;
    ++bells;
    rung.push_back(line.substr(1));
  }
  EXPECT_EQ(bells, static_cast<int>(expected.size()) + finishingRows);
  ASSERT_GE(rung.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(rung[i], expected[i]) << i;
  // The back's first rows, one line each, and the total at the end.
  EXPECT_NE(run.Out.find("\nRC001 carriage left: K one row. In work: n[-73..72], 145 sts.\n"),
            std::string::npos);
}

TEST(KnitAlongPlain, ThePlaceIsKeptAndTheKeysLandWhereTheySay) {
  ScratchFolder scratch;
  MemoryFiles files;
  const Design design = M40V();
  const std::string folder = (scratch.path() / "state").string();
  // Cast on confirmed, RC000 knitted: RC001; then the row counter says 20, and
  // one row back.
  PlainRun run = Plain(design, files, folder, "  20\n\x7f");
  ASSERT_TRUE(run.Knitted);
  EXPECT_NE(run.Out.find("Your place: back, RC019."), std::string::npos) << run.Out;
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  run = Plain(design, files, folder, "");
  EXPECT_NE(run.Out.find("RC019 carriage left"), std::string::npos) << run.Out;
  // Tab: the front keeps its own place; the back's is still there after.
  run = Plain(design, files, folder, "\t  \t\t\t\t\t");
  EXPECT_NE(run.Out.find("Your place: back, RC019."), std::string::npos) << run.Out;
  // --reset starts again.
  run = Plain(design, files, folder, "", ResetOptions());
  EXPECT_NE(run.Out.find("Your place: back, RC000."), std::string::npos) << run.Out;
}

// A file that is not what the program wrote is refused, named, and kept.
TEST(KnitAlongState, ADamagedFileIsRefusedAndLeftAsItIs) {
  ScratchFolder scratch;
  const std::string folder = scratch.path().string();
  const Design design = M40V();
  const std::string path = KnitStatePath(folder, design.Garment);
  const KnitGarment garment = PlanKnitAlong(design);
  const std::string good = FormatKnitState(garment.Fingerprint, StartProgress(garment));
  const struct {
    const char* What;
    std::string Text;
  } kDamage[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"no end", good.substr(0, good.size() - 4)},
      {"garbage", "\x1b[2J rm -rf /\n"},
      {"a row beyond the piece",
       std::regex_replace(good, std::regex("place 0 0 0"), "place 0 9999 0",
                          std::regex_constants::format_first_only)},
      {"a negative piece", std::regex_replace(good, std::regex("piece 0"), "piece -1")},
      {"empty", ""},
  };
  for (const auto& damage : kDamage) {
    SCOPED_TRACE(damage.What);
    MemoryFiles files;
    files.Contents[path] = damage.Text;
    const PlainRun run = Plain(design, files, folder, "   ");
    // A row beyond the piece fits no garment: told as a changed garment.
    if (std::string(damage.What) == "a row beyond the piece") {
      EXPECT_FALSE(run.Knitted);
      EXPECT_NE(run.Errors.find("--reset"), std::string::npos) << run.Errors;
    } else {
      EXPECT_NE(run.Errors.find("is damaged or not one Purlane wrote"), std::string::npos)
          << run.Errors;
    }
    EXPECT_EQ(files.Contents[path], damage.Text);
    EXPECT_EQ(files.Contents.size(), 1u);
  }
}

TEST(KnitAlongState, AChangedGarmentIsAskedAboutNotResumed) {
  ScratchFolder scratch;
  const std::string folder = scratch.path().string();
  MemoryFiles files;
  ASSERT_TRUE(Plain(M40V(), files, folder, "  ").Knitted);
  const std::string saved = files.Contents.begin()->second;
  // The same garment at another row gauge: the same file, other figures.
  const Design finer =
      StandardDesign(SizeTableOf("M40"), BodyStyle::SetInSleeves, NeckStyle::VNeck, 7, 11);
  const PlainRun plain = Plain(finer, files, folder, "   ");
  EXPECT_FALSE(plain.Knitted);
  EXPECT_NE(plain.Errors.find("changed since your place was saved (piece 1 at RC001)"),
            std::string::npos)
      << plain.Errors;
  EXPECT_EQ(files.Contents.begin()->second, saved);

  // On the screen the knitter is asked: any key but Y leaves it as it is.
  OutcomeOf<KnitAlongSession> opened = OpenKnitAlong(finer, files, {}, folder);
  ASSERT_TRUE(opened);
  KnitAlongSession session = std::move(opened).Value();
  MemoryConsole console;
  console.PressPlain(Key::Esc);
  RunKnitScreen(console, files, session);
  EXPECT_EQ(files.Contents.begin()->second, saved);
  console.Type("y");
  console.PressPlain(Key::Esc);
  RunKnitScreen(console, files, session);
  EXPECT_NE(files.Contents.begin()->second, saved);
}

// A save that fails says so at every key, with the place to note; the old
// file stays whole and nothing else is written.
TEST(KnitAlongState, AFailedSaveIsToldAndCostsNothing) {
  ScratchFolder scratch;
  const Design design = M40V();
  {
    testing::MountedFolder disk(scratch.path() / "full", "size=16k");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string folder = (disk.path() / "state").string();
    ASSERT_TRUE(Plain(design, DiskFiles(), folder, "  ").Knitted);
    const std::string path = KnitStatePath(folder, design.Garment);
    const std::string saved = testing::ReadAll(path);
    // The disk fills up.
    testing::WriteAll(disk.path() / "filler", std::string(64 * 1024, 'x'));
    const PlainRun run = Plain(design, DiskFiles(), folder, "  ");
    EXPECT_TRUE(run.Knitted);
    EXPECT_NE(run.Errors.find("Note your place: back, RC"), std::string::npos) << run.Errors;
    EXPECT_EQ(testing::ReadAll(path), saved);
    std::filesystem::remove(disk.path() / "filler");
    ASSERT_TRUE(disk.ReadOnly()) << disk.Why();
    const PlainRun readOnly = Plain(design, DiskFiles(), folder, "  ");
    EXPECT_NE(readOnly.Errors.find("Note your place"), std::string::npos) << readOnly.Errors;
    EXPECT_EQ(testing::ReadAll(path), saved);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u);
  }
  // A file where the folder should be.
  testing::WriteAll(scratch.path() / "blocked", "");
  MemoryConsole console;
  MemoryFiles files;
  OutcomeOf<KnitAlongSession> opened =
      OpenKnitAlong(design, files, {}, (scratch.path() / "blocked" / "purlane").string());
  ASSERT_TRUE(opened);
  KnitAlongSession session = std::move(opened).Value();
  console.Type(" ");
  console.PressPlain(Key::Esc);
  RunKnitScreen(console, files, session);
  const std::string message = console.Row(23) + console.Row(24);
  EXPECT_NE(message.find("a file of that"), std::string::npos) << message;
  EXPECT_NE(message.find("Note your place: back, RC000."), std::string::npos) << message;
  EXPECT_TRUE(files.Contents.empty());
}

// The screen: large digits, the carriage, the steps to confirm, the bell.
TEST(KnitAlongScreen, ShowsTheRowAndRingsOnActionRows) {
  ScratchFolder scratch;
  MemoryFiles files;
  const Design design = M40V();
  OutcomeOf<KnitAlongSession> opened = OpenKnitAlong(design, files, {}, scratch.path().string());
  ASSERT_TRUE(opened);
  KnitAlongSession session = std::move(opened).Value();
  MemoryConsole console;
  console.Type("  ");  // RC000's steps confirmed, then knitted
  console.Press(Key::PgDn);
  console.PressPlain(Key::Esc);
  RunKnitScreen(console, files, session);
  // RC028, the transfer: the digits 0, 2, 8 seven rows tall.
  EXPECT_NE(console.Row(3).find("\xDB\xDB\xDB\xDB\xDB\xDB"), std::string::npos) << console.Row(3);
  EXPECT_NE(console.Row(3).find("ROW COUNTER RC028"), std::string::npos) << console.Row(3);
  EXPECT_NE(console.Row(16).find("Transfer the ribber's sts"), std::string::npos);
  EXPECT_NE(console.Row(6).find("RIGHT"), std::string::npos) << console.Row(6);
  EXPECT_EQ(console.Bells(), 2);  // RC000 as it opens, and RC028
}

}  // namespace
}  // namespace purlane
