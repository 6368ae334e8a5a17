// purlane knit --plain and purlane plan as a shell runs them: output that
// cannot be written, a place that cannot be saved, the state folder's own
// name taken by something else, and a bed too narrow for the garment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;

const std::vector<std::string> kGarment = {"--size", "M40", "--neck", "v"};

struct Knitted {
  int Status = -1;
  std::string Errors;
};

// purlane `args` with the keys in a file as its standard input, its standard
// output on `out` (a descriptor the test opened), `before` run by a shell
// first ("ulimit -f 1").
Knitted RunKnit(const fs::path& folder, std::vector<std::string> args, const std::string& keys,
                int out, const std::string& before = "") {
  testing::WriteAll(folder / "keys", keys);
  std::vector<std::string> words = {
      "sh", "-c", before + (before.empty() ? "" : "; ") + "exec \"$0\" \"$@\"", PURLANE_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::string state = "XDG_STATE_HOME=" + (folder / "state").string();
  std::vector<std::string> environment = {state};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("XDG_STATE_HOME=", 0) != 0) environment.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, (folder / "keys").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "errors").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Knitted run;
  if (posix_spawnp(&pid, "sh", &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.Errors = ReadAll(folder / "errors");
  return run;
}

std::vector<std::string> Knit(std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"knit", "--plain"};
  args.insert(args.end(), kGarment.begin(), kGarment.end());
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The garment's place in the state folder, after a first run made it.
fs::path PlaceFile(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder / "state" / "purlane"))
    if (entry.path().extension() == ".knit") return entry.path();
  return {};
}

// Output that stops being taken is a failure with its reason, never a
// signal, and the place stays where the lines last reached.
TEST(KnitCommand, OutputThatCannotBeWrittenIsAFailureWithItsReason) {
  const std::string keys(4000, ' ');
  {
    testing::ScratchFolder scratch;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);  // nobody reads
    const Knitted run = RunKnit(scratch.path(), Knit(), keys, ends[1]);
    close(ends[1]);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Errors.find("Cannot write the knit-along to standard output: Broken pipe."),
              std::string::npos)
        << run.Errors;
  }
  {
    testing::ScratchFolder scratch;
    const int file = open((scratch.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const Knitted run = RunKnit(scratch.path(), Knit(), keys, file, "ulimit -f 1");
    close(file);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Errors.find("to standard output: File too large."), std::string::npos)
        << run.Errors;
  }
  {
    testing::ScratchFolder scratch;
    const int null = open("/dev/null", O_WRONLY);
    ASSERT_EQ(RunKnit(scratch.path(), Knit(), "  ", null).Status, 0);
    close(null);
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    const Knitted run = RunKnit(scratch.path(), Knit(), keys, full);
    close(full);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Errors.find("to standard output: No space left on device."), std::string::npos)
        << run.Errors;
    // Nothing reached the knitter: the place has not moved on.
    EXPECT_NE(ReadAll(PlaceFile(scratch.path())).find("\nplace 0 1 0 back\n"), std::string::npos);
  }
}

// The state folder is the program's own: a link, a FIFO or a folder at the
// place's name is refused, read or written, and left as it is.
TEST(KnitCommand, ThePlaceIsNeverWrittenThroughALinkAFifoOrAFolder) {
  const struct {
    const char* What;
    void (*Make)(const fs::path& place, const fs::path& target);
  } kInTheWay[] = {
      {"a symlink",
       [](const fs::path& place, const fs::path& target) { fs::create_symlink(target, place); }},
      {"a FIFO", [](const fs::path& place, const fs::path&) { mkfifo(place.c_str(), 0600); }},
      {"a folder", [](const fs::path& place, const fs::path&) { fs::create_directory(place); }},
  };
  for (const auto& way : kInTheWay) {
    SCOPED_TRACE(way.What);
    testing::ScratchFolder scratch;
    const int null = open("/dev/null", O_WRONLY);
    ASSERT_EQ(RunKnit(scratch.path(), Knit(), "", null).Status, 0);
    const fs::path place = PlaceFile(scratch.path());
    ASSERT_FALSE(place.empty());
    fs::remove(place);
    const fs::path target = scratch.path() / "precious";
    testing::WriteAll(target, "a knitter's own file\n");
    way.Make(place, target);
    for (const bool reset : {false, true}) {
      const Knitted run =
          RunKnit(scratch.path(),
                  Knit(reset ? std::vector<std::string>{"--reset"} : std::vector<std::string>{}),
                  "  ", null);
      EXPECT_EQ(run.Status, 1) << reset;
      EXPECT_NE(run.Errors.find("not a regular file"), std::string::npos) << run.Errors;
    }
    close(null);
    EXPECT_EQ(ReadAll(target), "a knitter's own file\n");
    EXPECT_EQ(fs::symlink_status(place).type(),
              std::string(way.What) == "a symlink" ? fs::file_type::symlink
              : std::string(way.What) == "a FIFO"  ? fs::file_type::fifo
                                                   : fs::file_type::directory);
  }
}

// A bed narrower than the garment is noted as the document notes it.
TEST(KnitCommand, ABedTooNarrowIsNotedAsTheDocumentNotesIt) {
  testing::ScratchFolder scratch;
  const std::string note = "NOTE: this piece needs 145 needles; a 50-needle bed is too";
  std::vector<std::string> instructions = {"instructions", "--needles", "50", "--output", "-"};
  instructions.insert(instructions.end(), kGarment.begin(), kGarment.end());
  const fs::path out = scratch.path() / "out";
  testing::RunBinary(PURLANE_BINARY, instructions, out.string(), (scratch.path() / "e").string());
  ASSERT_NE(ReadAll(out).find(note), std::string::npos) << ReadAll(out).substr(0, 2000);

  std::vector<std::string> plan = {"plan", "--piece", "back", "--needles", "50"};
  plan.insert(plan.end(), kGarment.begin(), kGarment.end());
  EXPECT_EQ(testing::RunBinary(PURLANE_BINARY, plan, out.string(), (scratch.path() / "e").string())
                .Status,
            0);
  EXPECT_EQ(ReadAll(out).rfind(note, 0), 0u) << ReadAll(out).substr(0, 300);

  const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_EQ(RunKnit(scratch.path(), Knit({"--needles", "50"}), "", file).Status, 0);
  close(file);
  EXPECT_NE(
      ReadAll(out).find("==\n  " + note + " narrow: use a coarser gauge or a smaller size.\n"),
      std::string::npos)
      << ReadAll(out).substr(0, 600);
}

// A band too long for the bed, which the document writes in pieces, is
// knitted along as one piece whose parts are those pieces, each on needles of
// its own that fit the bed: no 205-needle band on a 200-needle bed.
TEST(KnitCommand, ABandTooLongForTheBedIsKnittedInItsPieces) {
  testing::ScratchFolder scratch;
  const std::string custom = std::string(PURLANE_FIXTURES) + "/measurements/CUSTOM.TXT";
  const fs::path out = scratch.path() / "out";
  testing::RunBinary(PURLANE_BINARY,
                     {"instructions", "--measurements", custom, "--neck", "u", "--output", "-"},
                     out.string(), (scratch.path() / "e").string());
  ASSERT_NE(ReadAll(out).find("NOTE: this piece needs 205 needles; a 200-needle bed is too"),
            std::string::npos);

  const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const Knitted run =
      RunKnit(scratch.path(), {"knit", "--plain", "--measurements", custom, "--neck", "u"},
              std::string(30000, ' '), file);
  close(file);
  ASSERT_EQ(run.Status, 0) << run.Errors;
  const std::string lines = ReadAll(out);
  const std::size_t back = lines.find("== Neckband: back neck, from RC000, carriage at right ==\n");
  const std::size_t front =
      lines.find("== Neckband: front neck, from RC000, carriage at right ==\n");
  ASSERT_NE(back, std::string::npos) << lines.substr(lines.size() - 2000);
  ASSERT_NE(front, std::string::npos);
  EXPECT_LT(back, front);
  EXPECT_NE(lines.find("pull out 44 sts (n[-22..22])", back), std::string::npos);
  EXPECT_NE(lines.find("pull out 161 sts (n[-81..80])", front), std::string::npos);
  EXPECT_EQ(lines.find("NOTE:"), std::string::npos);
  EXPECT_EQ(lines.find("205 sts"), std::string::npos);
  EXPECT_TRUE(lines.ends_with("The garment is finished: every piece is knitted.\n"));
}

}  // namespace
}  // namespace purlane
