// F3 in the real program on a desktop (a real X server, Xvfb): the picture
// opens in a window of its own that shows what `purlane picture` writes, with
// the box on it; keys typed in the window answer the box, and closing the
// window returns to the chooser.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "pictures/picture.h"
#include "steps.h"
#include "support/run_binary.h"
#include "x_server.h"

namespace purlane::e2e {
namespace {

bool ChooserOn(const Terminal& t, const std::string& item, int row) {
  const ScreenCell cell = t.At(37, row);
  return t.Text(37, row, 6) == item && (cell.Background == 7 || cell.Reverse);
}

// The window shows what `purlane picture` writes, with the box on it: the box's
// colour is palette entry 10 set to hardware colour 10, so the picture's light
// green shows as that colour in the window too.
std::string CompareWithBox(const RgbPicture& picture, const RgbPicture& shot, int scale) {
  RgbPicture expected = picture;
  constexpr std::uint32_t kLightGreen = 0x55FF55, kBoxGreen = 0x00AA55;
  for (std::uint32_t& pixel : expected.Pixels) {
    if (pixel == kLightGreen) pixel = kBoxGreen;
  }
  // The box covers its area; what is drawn there is checked by the box's own tests.
  for (int y = kBoxY; y <= kBoxY + 25; ++y) {
    for (int x = kBoxX; x <= kBoxX + 65; ++x) {
      expected.Pixels[static_cast<std::size_t>(y * expected.Width + x)] =
          shot.Width == expected.Width * scale ? shot.At(x * scale, y * scale) : 0;
    }
  }
  if (const std::string differs = CompareScaled(expected, shot, scale); !differs.empty()) {
    return differs;
  }
  // The box's frame is there, in its colour.
  if (shot.At(kBoxX * scale, kBoxY * scale) != kBoxGreen) return "no box at its corner";
  return "";
}

TEST(PictureWindowTest, F3OnADesktopOpensAWindowWhoseKeysAnswerTheBoxAndClosingReturns) {
  XServer x;
  ASSERT_TRUE(x.Running()) << x.Problem();
  ScopedDisplay display(x.Display());
  Terminal t;
  WaitForGarmentPage(t);
  const purlane::testing::ProgramRun run = purlane::testing::RunBinary(
      PURLANE_BINARY,
      {"picture", "--piece", "back", "--output", (t.Directory() / "back.png").string()},
      (t.Directory() / "picture.out").string(), (t.Directory() / "picture.err").string());
  ASSERT_EQ(run.Status, 0);
  const auto picture = ReadPng(t.Directory() / "back.png");
  ASSERT_TRUE(picture);

  t.Press("F3");
  ASSERT_TRUE(t.WaitFor([&] { return ChooserOn(t, " Back ", 11); })) << t.Screen();
  t.Press("Enter");
  const unsigned long window = x.FindWindow("Purlane - ");
  ASSERT_NE(window, 0u) << t.Screen() << t.Stderr();
  std::string differs = "no screenshot";
  t.WaitFor([&] {
    const auto shot = x.Screenshot(window);
    differs = shot ? CompareWithBox(*picture, *shot, 2) : "no screenshot";
    return differs.empty();
  });
  EXPECT_EQ(differs, "");

  // Down moves the highlight in the window; Esc typed there returns.
  const auto before = x.Screenshot(window);
  ASSERT_TRUE(x.Keys(window, {"Down"}));
  EXPECT_TRUE(t.WaitFor([&] {
    const auto now = x.Screenshot(window);
    return now && before && now->Pixels != before->Pixels;
  }));
  ASSERT_TRUE(x.Keys(window, {"Escape"}));
  ASSERT_TRUE(t.WaitFor([&] { return !x.Exists(window); })) << "the window stayed";
  ASSERT_TRUE(t.WaitFor([&] { return ChooserOn(t, " Back ", 11); })) << t.Screen();

  // The front this time; closing its window answers "return" as well.
  t.Press("Down");
  t.Press("Enter");
  const unsigned long front = x.FindWindow("Purlane - ");
  ASSERT_NE(front, 0u) << t.Screen() << t.Stderr();
  ASSERT_TRUE(x.Close(front));
  ASSERT_TRUE(t.WaitFor([&] { return !x.Exists(front); })) << "the window stayed";
  ASSERT_TRUE(t.WaitFor([&] { return ChooserOn(t, " Front", 12); })) << t.Screen();
  t.Press("Esc");
  WaitForGarmentPage(t);
  EndWithF10(t);
}

}  // namespace
}  // namespace purlane::e2e
