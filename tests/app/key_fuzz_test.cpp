// Random key streams through the page loop: it must neither crash nor leave a
// record outside its rules.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/main_loop.h"
#include "garment/sizes.h"
#include "screen/character_set.h"
#include "support/page_fixture.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;

// F4 may really write instructions: let it do so in a folder of its own.
class InScratchDirectory : public testing::ScratchWorkingDirectory {
 public:
  InScratchDirectory() {
    // The keys may choose the printer: no lp is found, so nothing is printed.
    if (const char* path = std::getenv("PATH")) path_ = path;
    ::setenv("PATH", this->path().c_str(), 1);
  }
  ~InScratchDirectory() { ::setenv("PATH", path_.c_str(), 1); }

 private:
  std::string path_;
};

Keystroke RandomKey(std::mt19937& random) {
  static constexpr unsigned char kExtended[] = {
      Key::F1,   Key::F2,  Key::F3,   Key::F4,      Key::F5,   Key::F6,    Key::F7,
      Key::F8,   Key::F9,  Key::Home, Key::Up,      Key::Left, Key::Right, Key::End,
      Key::Down, Key::Ins, Key::Del,  Key::CtrlEnd, Key::PgUp, Key::PgDn};
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> any(0, 255);
  std::uniform_int_distribution<int> printable(32, 126);
  std::uniform_int_distribution<std::size_t> extended(0, std::size(kExtended) - 1);
  switch (kind(random)) {
    case 0:
    case 1:
    case 2: return {true, kExtended[extended(random)]};
    case 3: return {false, static_cast<unsigned char>(any(random))};
    case 4: return {false, Key::Enter};
    case 5: return {false, Key::Backspace};
    default: return {false, static_cast<unsigned char>(printable(random))};
  }
}

bool NoTrailingBlank(std::string_view text) { return text.empty() || text.back() != ' '; }

bool IsStandardSize(std::string_view code) {
  for (const SizeTable& table : kSizeTables) {
    if (table.Code == code) return true;
  }
  return false;
}

// Capitals, no path or wild-card characters, at most twelve.
bool IsStoredFileName(std::string_view name) {
  if (name.size() > 12) return false;
  for (char c : name) {
    if (!kFileNameSet.Contains(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'z'))
      return false;
  }
  return true;
}

TEST(KeyFuzz, RandomKeysKeepEveryRecordWithinItsRules) {
  InScratchDirectory scratch;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    MemoryConsole console;
    Session session;
    SetKnownGarment(session);
    const GarmentInfo& g = session.Garment;
    for (int i = 0; i < 300; ++i) console.Push(RandomKey(random));
    // Esc leaves whatever the random keys opened, however deep (a box on a
    // prompt on the measurements page takes three), F10 then ends.
    for (int i = 0; i < 3; ++i) {
      console.Type("\x1b\x1b\x1b\x1b");
      console.Press(Key::F10);
    }
    // F4, F5 and F6 reach stand-ins, never the disk or a real printer.
    FixedClock clock({1991, 3, 7});
    MemoryFiles files;
    MemorySpooler printer;
    PageContext pages(console, session, {clock, files, printer});
    GarmentPageState page;
    ASSERT_NO_THROW(MainLoop(pages, page));

    EXPECT_LE(g.GarmentName.size(), 40u);
    EXPECT_LE(g.GarmentDate.size(), 8u);
    EXPECT_LE(g.MainTension.size(), 3u);
    EXPECT_LE(g.RibTension.size(), 3u);
    for (std::string_view text : {g.GarmentName.view(), g.Designer.view(), g.Yarn.view()}) {
      EXPECT_TRUE(NoTrailingBlank(text)) << '"' << text << '"';
      for (char c : text) EXPECT_TRUE(c >= 32 && c <= 126) << static_cast<int>(c);
    }
    for (char c : g.GarmentDate.view()) EXPECT_TRUE(c == '/' || (c >= '0' && c <= '9'));
    for (char c : g.MainTension.view()) EXPECT_TRUE(c == '.' || (c >= '0' && c <= '9'));
    EXPECT_GE(g.StitchGauge, 0);
    EXPECT_GE(g.RowGauge, 0);
    EXPECT_TRUE(g.SizeCode == kCustomSizeCode || IsStandardSize(g.SizeCode.view()))
        << g.SizeCode.str();
    EXPECT_TRUE(IsStoredFileName(g.OutputFile.view())) << g.OutputFile.str();
    EXPECT_TRUE(IsStoredFileName(session.MeasurementFileName.view()))
        << session.MeasurementFileName.str();
    EXPECT_GE(page.CurrentField, GarmentField::GarmentName);
    EXPECT_LE(page.CurrentField, GarmentField::Destination);
  }
}

}  // namespace
}  // namespace purlane
