#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/outcome.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

StreamWriter Text(const std::string& text) {
  return [text](std::ostream& out) { out << text; };
}

TEST(Printable, ControlCharactersAreEscapedAndTheRestKept) {
  struct Case {
    std::string name, shown;
  };
  for (const Case& c : {
           Case{"PATTERN.TXT", "PATTERN.TXT"},
           Case{"a\nb\tc\rd", "a\\nb\\tc\\rd"},
           Case{"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
           Case{std::string("nul\0x", 5), "nul\\x00x"},
           Case{"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 letters stay
           Case{"\xc2\x9b"
                "31m",
                "\\xc2\\x9b31m"},  // a C1 control in UTF-8 does not
           Case{"caf\xe9 \x9b"
                "2J",
                "caf\\xe9 \\x9b2J"},  // bytes that are not UTF-8 do not
           Case{"\xe2\x82\xac \xf0\x9f\xa7\xb6", "\xe2\x82\xac \xf0\x9f\xa7\xb6"},
           Case{"cut \xe2\x82", "cut \\xe2\\x82"},
       }) {
    EXPECT_EQ(Printable(c.name), c.shown);
  }
}

class DiskFilesTest : public ::testing::Test {
 protected:
  testing::ScratchFolder scratch_;
  fs::path dir_ = scratch_.path();
};

TEST_F(DiskFilesTest, ReadsUpToTheLimitAndRefusesMore) {
  WriteAll(dir_ / "ten", std::string(10, 'x'));
  OutcomeOf<std::string> exact = DiskFiles().Read(dir_ / "ten", 10);
  ASSERT_TRUE(exact) << exact.Message();
  EXPECT_EQ(exact.Value(), std::string(10, 'x'));
  OutcomeOf<std::string> over = DiskFiles().Read(dir_ / "ten", 9);
  EXPECT_FALSE(over);
  EXPECT_EQ(over.Message(), "Cannot read " + (dir_ / "ten").string() + ": the file is too large.");
}

// A failed read says whether the file was missing or there but unreadable.
TEST_F(DiskFilesTest, AFailedReadSaysWhetherTheFileIsMissing) {
  const FileRead missing = DiskFiles().Read(dir_ / "none", 10);
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missing.IsMissing());
  EXPECT_EQ(missing.Message(), "The file " + (dir_ / "none").string() + " does not exist.");
  EXPECT_TRUE(DiskFiles().Read(dir_ / "none" / "below", 10).IsMissing());
  fs::create_directory(dir_ / "folder");
  const FileRead folder = DiskFiles().Read(dir_ / "folder", 10);
  EXPECT_FALSE(folder);
  EXPECT_FALSE(folder.IsMissing());
  WriteAll(dir_ / "ten", std::string(10, 'x'));
  EXPECT_FALSE(DiskFiles().Read(dir_ / "ten", 9).IsMissing());
}

// What a name is, the name itself; folders made with their mode, every
// missing one on the way.
TEST_F(DiskFilesTest, KindsOfPathsAndFoldersMade) {
  WriteAll(dir_ / "file", "");
  fs::create_symlink(dir_ / "file", dir_ / "link");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const struct {
    const char* Name;
    PathKind Kind;
  } kKinds[] = {{"file", PathKind::File},     {"link", PathKind::Link},
                {"dangling", PathKind::Link}, {"fifo", PathKind::Other},
                {"none", PathKind::Missing},  {"", PathKind::Folder}};
  for (const auto& k : kKinds) {
    const OutcomeOf<PathKind> kind = DiskFiles().KindOf((dir_ / k.Name).string());
    ASSERT_TRUE(kind) << k.Name << kind.Message();
    EXPECT_EQ(kind.Value(), k.Kind) << k.Name;
  }
  const fs::path deep = dir_ / "a" / "b" / "c";
  ASSERT_TRUE(DiskFiles().MakeFolder(deep.string(), 0700));
  EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(dir_ / "a").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(DiskFiles().MakeFolder(deep.string(), 0700));  // there already
  const Outcome blocked = DiskFiles().MakeFolder((dir_ / "file" / "below").string(), 0700);
  EXPECT_FALSE(blocked);
  EXPECT_NE(blocked.Message().find("a file of that name is in the way"), std::string::npos);
}

// A lock is taken once, within one process too, names its holder to the
// next, and is free again once its holder lets go.
TEST_F(DiskFilesTest, ALockIsHeldOnceAndFreedWithItsHolder) {
  const std::string path = (dir_ / "garment.lock").string();
  OutcomeOf<LockTry> first = DiskFiles().Lock(path);
  ASSERT_TRUE(first) << first.Message();
  ASSERT_NE(first.Value().Held, nullptr);
  OutcomeOf<LockTry> second = DiskFiles().Lock(path);
  ASSERT_TRUE(second);
  EXPECT_EQ(second.Value().Held, nullptr);
  EXPECT_EQ(second.Value().Holder, static_cast<long>(getpid()));
  first.Value().Held.reset();
  OutcomeOf<LockTry> third = DiskFiles().Lock(path);
  ASSERT_TRUE(third);
  EXPECT_NE(third.Value().Held, nullptr);
  // Never through a link.
  fs::create_symlink(dir_ / "elsewhere", dir_ / "linked.lock");
  EXPECT_FALSE(DiskFiles().Lock((dir_ / "linked.lock").string()));
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
}

// Links are followed through folders and relative names to the file at the
// end, which is replaced; every link stays as it was.
TEST_F(DiskFilesTest, AChainOfLinksReplacesTheFileAtItsEnd) {
  fs::create_directory(dir_ / "sub");
  WriteAll(dir_ / "target", "old");
  fs::create_symlink("sub/second", dir_ / "first");
  fs::create_symlink("../target", dir_ / "sub" / "second");
  ASSERT_TRUE(DiskFiles().Write(dir_ / "first", Text("new")));
  EXPECT_EQ(ReadAll(dir_ / "target"), "new");
  EXPECT_EQ(fs::read_symlink(dir_ / "first"), "sub/second");
  EXPECT_EQ(fs::read_symlink(dir_ / "sub" / "second"), "../target");

  fs::create_symlink("loop", dir_ / "loop");
  Outcome looped = DiskFiles().Write(dir_ / "loop", Text("x"));
  EXPECT_FALSE(looped);
  EXPECT_EQ(looped.Message(),
            "Cannot write " + (dir_ / "loop").string() + ": Too many levels of symbolic links.");
}

// Root replacing a knitter's file leaves it hers.
TEST_F(DiskFilesTest, AReplacedFileKeepsItsOwnerAndPermissions) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const fs::path file = dir_ / "hers";
  WriteAll(file, "old");
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
  ASSERT_TRUE(DiskFiles().Write(file, Text("new")));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadAll(file), "new");
}

// A file its owner made read-only stays as it is, though the folder would let
// it be replaced.
TEST_F(DiskFilesTest, AReadOnlyFileIsNotReplaced) {
  const fs::path file = dir_ / "MINE.TXT";
  WriteAll(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  auto attempt = [&file]() { return DiskFiles().Write(file, Text("new")); };
  if (geteuid() == 0) {
    // Root may write anything: the knitter is someone else.
    ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int result = 0;
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
        result = 2;
      } else if (const Outcome written = attempt(); written) {
        result = 3;
      } else if (written.Message().find("Permission denied") == std::string::npos) {
        result = 4;
      }
      ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no other user, 3: replaced, 4: another reason";
  } else {
    const Outcome written = attempt();
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Message(), "Cannot write " + file.string() + ": Permission denied.");
  }
  EXPECT_EQ(ReadAll(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A write that fails part way leaves the old file and nothing beside it.
TEST_F(DiskFilesTest, AFailedWriteKeepsTheOldFile) {
  WriteAll(dir_ / "P.TXT", "old");
  Outcome failed = DiskFiles().Write(dir_ / "P.TXT", [](std::ostream& out) {
    out << "half";
    out.setstate(std::ios::badbit);
  });
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.Message(),
            "Cannot write " + (dir_ / "P.TXT").string() + ": Input/output error.");
  EXPECT_EQ(ReadAll(dir_ / "P.TXT"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A replacement clears the temporary files of runs that were killed: only its
// own kind (the name, a regular file of ours) and only when no live run holds
// its lock.
TEST_F(DiskFilesTest, AReplacementClearsWhatKilledRunsLeftAndNothingElse) {
  fs::create_directory(dir_ / ".purlane-Dir123");
  fs::create_symlink("kept", dir_ / ".purlane-Lnk123");
  WriteAll(dir_ / "kept", "a file a link names");
  ASSERT_EQ(::mkfifo((dir_ / ".purlane-Fif123").c_str(), 0600), 0);
  struct Case {
    const char* name;
    bool live;     // a run still writing it holds its lock
    bool cleared;  // the replacement removes it
  };
  const std::vector<Case> cases{
      {".purlane-Lf7Q2x", false, true},      {".purlane-000000", false, true},
      {".purlane-Ab3dE6", true, false},      {".purlane-Ab3dE", false, false},
      {".purlane-Ab3dE67", false, false},    {".purlane-Ab-dE6", false, false},
      {".purlane-Ab3dE6.txt", false, false}, {"purlane-Ab3dE6", false, false},
  };
  std::vector<int> locks;
  for (const Case& c : cases) {
    WriteAll(dir_ / c.name, "left");
    if (!c.live) continue;
    const int fd = ::open((dir_ / c.name).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    locks.push_back(fd);
  }
  ASSERT_TRUE(DiskFiles().Write(dir_ / "P.TXT", Text("new")));
  for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir_ / c.name), c.cleared) << c.name;
  for (const char* kept : {".purlane-Dir123", ".purlane-Lnk123", ".purlane-Fif123", "kept"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / kept))) << kept;
  EXPECT_EQ(ReadAll(dir_ / "kept"), "a file a link names");
  EXPECT_EQ(ReadAll(dir_ / "P.TXT"), "new");
  for (int fd : locks) ::close(fd);
}

// A FIFO whose reader holds it open and never reads: the write gives up
// after the patience, with the reason.
TEST_F(DiskFilesTest, AFifoThatIsNotReadIsGivenUpOn) {
  const fs::path fifo = dir_ / "FIFO";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  const std::unique_ptr<Files> files = MakeDiskFiles(std::chrono::milliseconds(200));
  const Outcome written = files->Write(fifo, Text(std::string(100000, 'x')));
  ::close(reader);
  EXPECT_FALSE(written);
  EXPECT_EQ(written.Message(),
            "Cannot write " + fifo.string() + ": nothing read from it for 1 second.");
}

}  // namespace
}  // namespace purlane
