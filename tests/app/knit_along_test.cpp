// The knit-along from the knitter's side: --plain over a whole garment read
// against the plan's table, the place kept between runs, and the state file's
// faults, each told and none costing the knitter's place.
#include "app/knit_along.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <sstream>

#include "app/knit_plain.h"
#include "app/knit_screen.h"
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
  StreamKeys fromStream(in);
  std::ostringstream out, errors;
  const KnitPlainEnd end = RunKnitPlain(fromStream, out, errors, files, session);
  run.Knitted = end.Status.Ok();
  run.Out = out.str();
  run.Errors = errors.str() + end.Status.Message();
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
  // The back's first rows, one line each.
  EXPECT_NE(run.Out.find("\nRC001 carriage left: K one row. In work: n[-73..72], 145 sts.\n"),
            std::string::npos);
  // Every part is named, each once, and the garment ends, its end the last line.
  EXPECT_EQ(run.Out.find(": , from"), std::string::npos);
  EXPECT_EQ(run.Out.find("Back: cast on and rib"), run.Out.rfind("Back: cast on and rib"));
  EXPECT_TRUE(run.Out.ends_with("\n  The garment is finished: every piece is knitted.\n"))
      << run.Out.substr(run.Out.size() - 300);
  // A part's last row is done, not knitted: the next part starts from it
  // with the carriage where that part says.
  const std::regex ends(R"(In work: -\.\n  done: (.*)\n)");
  int emptied = 0;
  for (auto m = std::sregex_iterator(run.Out.begin(), run.Out.end(), ends);
       m != std::sregex_iterator(); ++m, ++emptied)
    EXPECT_EQ((*m)[1].str().rfind("Space knits", 0), std::string::npos) << (*m)[0];
  EXPECT_GE(emptied, 4);
  EXPECT_EQ(run.Out.find("Transfer the ribber's sts to the main bed. In work: n[-73..72], 145 "
                         "sts.\n  done: Space knits"),
            std::string::npos);

  // Started again, it says the garment is finished and how to start over.
  const PlainRun again = Plain(design, files, scratch.path().string(), "   ");
  EXPECT_TRUE(again.Knitted);
  EXPECT_EQ(again.Out,
            "The garment is finished: every piece is knitted. Start with --reset to knit this "
            "garment from the start.\n");
}

// Files that count what is written.
class CountingFiles : public MemoryFiles {
 public:
  Outcome Write(const std::string& path, const StreamWriter& write) override {
    ++Writes;
    return MemoryFiles::Write(path, write);
  }
  int Writes = 0;
};

// --plain saves once the keys that have come are used up, not after each.
TEST(KnitAlongPlain, SavesWhenTheKeysThatCameAreUsedUp) {
  ScratchFolder scratch;
  CountingFiles files;
  const PlainRun run = Plain(M40V(), files, scratch.path().string(), std::string(3000, ' '));
  ASSERT_TRUE(run.Knitted) << run.Errors;
  EXPECT_GE(files.Writes, 1);
  EXPECT_LE(files.Writes, 3);
}

// The row counter's reading is found in the parts after this one: from the
// rib straight to RC149 of the body, the rows passed named with their part.
TEST(KnitAlongPlain, TheReadingIsFoundInTheNextParts) {
  ScratchFolder scratch;
  MemoryFiles files;
  const PlainRun run = Plain(M40V(), files, scratch.path().string(), " 149\n");
  ASSERT_TRUE(run.Knitted) << run.Errors;
  EXPECT_NE(run.Out.find("  At RC149: to the neck, then the right side. Check that these rows "
                         "were done: RC028 (cast on and rib)"),
            std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("== Back: to the neck, then the right side, from RC000, carriage at "
                         "right ==\nRC149 carriage left"),
            std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("Your place: back, RC149."), std::string::npos);
  const PlainRun nowhere = Plain(M40V(), files, scratch.path().string(), "9999\n");
  EXPECT_NE(nowhere.Out.find("RC9999 is not in this part or one after it: this part runs from "
                             "RC000 to RC"),
            std::string::npos)
      << nowhere.Out;
}

TEST(KnitAlongPlain, ThePlaceIsKeptAndTheKeysLandWhereTheySay) {
  ScratchFolder scratch;
  Files& files = DiskFiles();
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
  const std::string good = FormatKnitState(StateOf(garment, StartProgress(garment)));
  const struct {
    const char* What;
    std::string Text;
  } kDamage[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"no end", good.substr(0, good.size() - 4)},
      {"garbage", "\x1b[2J rm -rf /\n"},
      // The garment's own plan, with places it does not have: damage, not
      // changed figures.
      {"a row beyond the piece",
       std::regex_replace(good, std::regex("place 0 0 0 back"), "place 0 9999 0 back")},
      {"a part beyond the piece",
       std::regex_replace(good, std::regex("place 0 0 0 back"), "place 7 0 0 back")},
      {"a piece it does not have",
       std::regex_replace(good, std::regex("place 0 0 0 back"), "place 0 0 0 cardigan")},
      {"a piece twice",
       std::regex_replace(good, std::regex("place 0 0 0 front"), "place 0 0 0 back")},
      {"a negative row",
       std::regex_replace(good, std::regex("place 0 0 0 back"), "place 0 -1 0 back")},
      {"a leading zero",
       std::regex_replace(good, std::regex("place 0 0 0 back"), "place 0 00 0 back")},
      {"no such piece to knit", std::regex_replace(good, std::regex("piece back"), "piece yoke")},
      {"empty", ""},
  };
  for (const auto& damage : kDamage) {
    SCOPED_TRACE(damage.What);
    ASSERT_NE(damage.Text, good);
    MemoryFiles files;
    files.Contents[path] = damage.Text;
    const PlainRun run = Plain(design, files, folder, "   ");
    EXPECT_FALSE(run.Knitted);
    EXPECT_NE(run.Errors.find("is damaged or not one Purlane wrote. It is left as it is: start "
                              "with --reset"),
              std::string::npos)
        << run.Errors;
    EXPECT_EQ(run.Errors.find("changed"), std::string::npos) << run.Errors;
    EXPECT_EQ(files.Contents[path], damage.Text);
    EXPECT_EQ(files.Contents.size(), 1u);
  }
  // On the screen, starting over is offered in a box: any key but Y leaves
  // the file as it is, Y starts the garment again.
  MemoryFiles files;
  files.Contents[path] = kDamage[0].Text;
  for (const char* answer : {"n", "y"}) {
    OutcomeOf<KnitAlongSession> opened = OpenKnitAlong(design, files, {}, folder);
    ASSERT_TRUE(opened);
    KnitAlongSession session = std::move(opened).Value();
    MemoryConsole console;
    console.Type(answer);
    console.PressPlain(Key::Esc);
    RunKnitScreen(console, files, session);
    if (answer[0] == 'n') {
      EXPECT_EQ(files.Contents[path], kDamage[0].Text);
    } else {
      EXPECT_EQ(files.Contents[path], good);
    }
  }
}

// Whatever the reader takes, the writer gives back byte for byte.
TEST(KnitAlongState, WhatIsReadIsWrittenBackTheSame) {
  const KnitGarment garment = PlanKnitAlong(M40V());
  KnitProgress progress = StartProgress(garment);
  progress.Piece = 3;
  progress.Places[3] = {1, 17, false};
  progress.Bell = false;
  const KnitStateFile state = StateOf(garment, progress);
  const std::string text = FormatKnitState(state);
  const std::optional<KnitStateFile> read = ParseKnitState(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, state);
  EXPECT_EQ(FormatKnitState(*read), text);
  const std::optional<KnitProgress> back = ProgressOf(garment, *read);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Piece, 3);
  EXPECT_EQ(back->Places, progress.Places);
  EXPECT_FALSE(back->Bell);
  EXPECT_NE(text.find("\nplace 1 17 0 sleeve 2 of 2\n"), std::string::npos) << text;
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
  EXPECT_NE(plain.Errors.find("changed since your place was saved (the back at RC001)"),
            std::string::npos)
      << plain.Errors;
  EXPECT_EQ(files.Contents.begin()->second, saved);
  // A place the first version of the file kept is asked about the same way.
  MemoryFiles older;
  older.Contents[KnitStatePath(folder, finer.Garment)] =
      "purlane knit-along 1\ngarment 5d62cd356e15f924\npiece 0\nbell on\nplace 0 2 0\nend\n";
  const PlainRun first = Plain(finer, older, folder, " ");
  EXPECT_FALSE(first.Knitted);
  EXPECT_NE(first.Errors.find("since your place was saved (by an earlier Purlane)"),
            std::string::npos)
      << first.Errors;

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
    EXPECT_FALSE(run.Knitted);
    EXPECT_NE(run.Errors.find("Note your place: back, RC"), std::string::npos) << run.Errors;
    EXPECT_EQ(testing::ReadAll(path), saved);
    std::filesystem::remove(disk.path() / "filler");
    ASSERT_TRUE(disk.ReadOnly()) << disk.Why();
    const PlainRun readOnly = Plain(design, DiskFiles(), folder, "  ");
    EXPECT_NE(readOnly.Errors.find("Note your place"), std::string::npos) << readOnly.Errors;
    // Every save failed: a failure, with the reason told.
    EXPECT_FALSE(readOnly.Knitted);
    EXPECT_NE(readOnly.Errors.find("Your place was not saved."), std::string::npos);
    EXPECT_EQ(testing::ReadAll(path), saved);
    // The place and the garment's lock beside it, nothing else.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 2u);
  }
  // On the screen a failed save is told at every key, with the place to note.
  MemoryConsole console;
  MemoryFiles files;
  OutcomeOf<KnitAlongSession> opened =
      OpenKnitAlong(design, files, {}, (scratch.path() / "purlane").string());
  ASSERT_TRUE(opened);
  KnitAlongSession session = std::move(opened).Value();
  files.Failure = "Cannot write it: No space left on device.";
  console.Type(" ");
  console.PressPlain(Key::Esc);
  RunKnitScreen(console, files, session);
  const std::string message = console.Row(23) + console.Row(24);
  EXPECT_NE(message.find("No space left"), std::string::npos) << message;
  EXPECT_NE(message.find("Note your place: back, RC000."), std::string::npos) << message;
  EXPECT_TRUE(files.Contents.empty());
  // A file where the folder should be: nothing starts, and it says why.
  MemoryFiles blocked;
  blocked.Contents[(scratch.path() / "blocked").string()] = "";
  const PlainRun run =
      Plain(design, blocked, (scratch.path() / "blocked" / "purlane").string(), " ");
  EXPECT_FALSE(run.Knitted);
  EXPECT_NE(run.Errors.find("a file of that name is in the way"), std::string::npos) << run.Errors;
}

// A finished garment started again on the screen: a box says so, Y knits it
// again from RC000, any other key shows it as it is.
TEST(KnitAlongScreen, AFinishedGarmentIsToldAndCanBeStartedAgain) {
  ScratchFolder scratch;
  const std::string folder = scratch.path().string();
  const Design design = M40V();
  const KnitGarment garment = PlanKnitAlong(design);
  KnitProgress done = StartProgress(garment);
  for (std::size_t i = 0; i < garment.Pieces.size(); ++i)
    while (StepOn(garment.Pieces[i], done.Places[i]) != KnitMove::PieceDone) {
    }
  ASSERT_TRUE(GarmentDone(garment, done));
  MemoryFiles files;
  const std::string path = KnitStatePath(folder, design.Garment);
  ASSERT_TRUE(SaveKnitState(files, path, garment, done));
  for (const char* answer : {"n", "y"}) {
    SCOPED_TRACE(answer);
    OutcomeOf<KnitAlongSession> opened = OpenKnitAlong(design, files, {}, folder);
    ASSERT_TRUE(opened) << opened.Message();
    KnitAlongSession session = std::move(opened).Value();
    MemoryConsole console;
    console.Type(answer);
    console.PressPlain(Key::Esc);
    RunKnitScreen(console, files, session);
    const std::optional<KnitStateFile> saved = ParseKnitState(files.Contents[path]);
    ASSERT_TRUE(saved);
    const std::optional<KnitProgress> now = ProgressOf(garment, *saved);
    ASSERT_TRUE(now);
    if (answer[0] == 'n') {
      EXPECT_TRUE(GarmentDone(garment, *now));
      EXPECT_NE(console.Row(8).find("The garment is finished."), std::string::npos)
          << console.Row(8);
    } else {
      EXPECT_EQ(now->Places, StartProgress(garment).Places);
    }
  }
}

// A bed narrower than the piece: the document's note as the piece begins.
TEST(KnitAlongScreen, ABedTooNarrowIsNotedAsThePieceBegins) {
  ScratchFolder scratch;
  MemoryFiles files;
  Design design = M40V();
  design.BedNeedles = 120;
  OutcomeOf<KnitAlongSession> opened = OpenKnitAlong(design, files, {}, scratch.path().string());
  ASSERT_TRUE(opened);
  KnitAlongSession session = std::move(opened).Value();
  MemoryConsole console;
  console.PressPlain(Key::Esc);
  RunKnitScreen(console, files, session);
  const std::string message = console.Row(23) + console.Row(24);
  EXPECT_NE(message.find("NOTE: this piece needs 145 needles; a 120-needle bed is too narrow"),
            std::string::npos)
      << message;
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
