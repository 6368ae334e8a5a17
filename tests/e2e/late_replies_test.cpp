// Replies to the program's questions that come after its bound for them: late
// and whole, a byte at a time, split with a pause, between typed keys, after
// the picture is closed. The terminal here answers nothing of itself; the
// test writes the replies into it on its own timing, as a slow link would
// bring them. None of them may reach a page as keys: not as text, not as a
// beep.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace purlane::e2e {
namespace {

// What an xterm with sixel graphics answers, and a kitty.
const std::string kXterm = "\033[6;16;8t\033[?2;0;1000;1000S\033[?63;1;2;4;6;9;15;22c";
const std::string kKitty = "\033_Gi=31;OK\033\\\033[6;16;8t\033[?62;22c";

enum class When { PictureOpen, PictureClosed };

struct LateCase {
  const char* Name;
  When Comes;
  std::string Replies;
  Milliseconds Gap;     // between their bytes; 0: all at once
  std::size_t PauseAt;  // a pause of 300 ms after this many bytes; 0: none
  bool BetweenKeys;     // "A", the first reply, "r", the rest, "an"
};

void PrintTo(const LateCase& c, std::ostream* out) { *out << c.Name; }

class LateReplyTest : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateReplyTest, NoReplyEverBecomesAKey) {
  const LateCase& c = GetParam();
  Launch launch;
  launch.Environment = {"DISPLAY=", "WAYLAND_DISPLAY="};
  launch.Answer = [](std::string_view) { return std::string(); };
  Terminal t(launch);
  ASSERT_TRUE(t.WaitForText("Legal Keystrokes")) << t.Screen();
  t.Press("CtrlEnd");  // the name emptied, to type into later
  t.Press("F3");
  ASSERT_TRUE(t.WaitForText("Sleeve")) << t.Screen();
  t.Press("Enter");
  // Unanswered within the bound: the cells.
  ASSERT_TRUE(t.WaitForText("return", 3s)) << t.Screen();
  t.Settle();
  const auto closePicture = [&] {
    t.Press("Esc");
    ASSERT_TRUE(t.WaitFor([&] { return t.Screen().find("return") == std::string::npos; }))
        << t.Screen();
    t.Press("Esc");
    ASSERT_TRUE(t.WaitFor([&] { return t.Screen().find(" Front") == std::string::npos; }))
        << t.Screen();
  };
  if (c.Comes == When::PictureClosed) closePicture();
  const std::size_t mark = t.Output().size();

  const auto send = [&](std::string_view bytes, std::size_t offset) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (c.Gap.count() > 0) {
        t.Trickle(bytes.substr(i, 1), c.Gap);
      } else {
        t.Send(bytes.substr(i, 1));
      }
      if (c.PauseAt > 0 && offset + i + 1 == c.PauseAt) t.Settle(300ms, 300ms);
    }
  };
  const std::size_t firstEnd = c.Replies.find_first_of("tc\\") + 1;
  if (c.BetweenKeys) {
    t.Type("A");
    send(std::string_view(c.Replies).substr(0, firstEnd), 0);
    t.Type("r");
    send(std::string_view(c.Replies).substr(firstEnd), firstEnd);
    t.Type("an");
  } else if (c.Gap.count() == 0 && c.PauseAt == 0) {
    t.Send(c.Replies);  // late, but whole
  } else {
    send(c.Replies, 0);
  }
  if (c.Comes == When::PictureOpen) {
    t.Settle();
    // The picture still answers its keys.
    ASSERT_TRUE(t.WaitForText("return")) << t.Screen();
    closePicture();
  }
  if (!c.BetweenKeys) t.Type("Aran");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(41, 7, 4) == "Aran"; })) << t.Screen();
  t.Settle(600ms);
  EXPECT_EQ(t.Text(41, 7, 12), "Aran        ") << t.Screen();
  const std::string screen = t.Screen();
  for (const char* piece : {"[?", "22c", "6;16", "1000S", "Gi=", "OK"})
    EXPECT_EQ(screen.find(piece), std::string::npos) << piece << "\n" << screen;
  EXPECT_EQ(t.Output().find('\a', mark), std::string::npos) << "a reply beeped";
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LateReplyTest,
    ::testing::Values(
        LateCase{"WholeOverThePicture", When::PictureOpen, kXterm, 0ms, 0, false},
        LateCase{"ByteByByteOverThePicture", When::PictureOpen, kXterm, 60ms, 0, false},
        LateCase{"KittyByteByByteOverThePicture", When::PictureOpen, kKitty, 40ms, 0, false},
        LateCase{"WholeAfterThePicture", When::PictureClosed, kXterm, 0ms, 0, false},
        LateCase{"ByteByByteAfterThePicture", When::PictureClosed, kXterm, 60ms, 0, false},
        LateCase{"SplitAfterItsEscape", When::PictureClosed, kXterm, 0ms, 1, false},
        LateCase{"SplitInsideItsNumbers", When::PictureClosed, kXterm, 0ms, 20, false},
        LateCase{"KittySplitInsideItsString", When::PictureClosed, kKitty, 0ms, 6, false},
        LateCase{"BetweenTypedKeys", When::PictureClosed, kXterm, 30ms, 0, true},
        LateCase{"KittyBetweenTypedKeys", When::PictureClosed, kKitty, 30ms, 0, true}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace purlane::e2e
