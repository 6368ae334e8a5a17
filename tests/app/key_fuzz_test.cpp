// Random key streams through the page loop: it must neither crash nor leave a
// record outside its rules.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/main_loop.h"
#include "page_fixture.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;

// F4 may really write instructions: let it do so in a directory of its own.
class InScratchDirectory {
 public:
  InScratchDirectory() : before_(fs::current_path()) {
    dir_ = fs::temp_directory_path() / ("purlane-keys-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  ~InScratchDirectory() {
    fs::current_path(before_);
    fs::remove_all(dir_);
  }

 private:
  fs::path before_;
  fs::path dir_;
};

Keystroke RandomKey(std::mt19937& random) {
  static constexpr unsigned char kExtended[] = {
      Key::F1,   Key::F2,  Key::F3,   Key::F4,      Key::F5,   Key::F6,    Key::F7,
      Key::F8,   Key::F9,  Key::Home, Key::Up,      Key::Left, Key::Right, Key::End,
      Key::Down, Key::Ins, Key::Del,  Key::CtrlEnd, 73,        81};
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
    // Esc leaves whatever the random keys opened (a box takes it as its key), F10 then ends.
    for (int i = 0; i < 4; ++i) {
      console.PressPlain(Key::Esc);
      console.Press(Key::F10);
    }
    Pages pages(console, session);
    ASSERT_NO_THROW(MainLoop(pages, true));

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
    // Only the windows change these, and none opened.
    EXPECT_EQ(g.SizeCode, "W 8");
    EXPECT_EQ(g.BodyStyle, BodyStyle::SetInSleeves);
    EXPECT_EQ(g.OutputFile, "PATTERN.TXT");
    EXPECT_GE(pages.CurrentField, 1);
    EXPECT_LE(pages.CurrentField, 12);
  }
}

}  // namespace
}  // namespace purlane
