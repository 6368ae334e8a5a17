// F3 in the real program on a terminal with no desktop: the picture is drawn
// in the terminal with its box, "p" prints it through a real spooler as the
// same PNG the command line writes, and the chooser and the page come back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "pictures/picture.h"
#include "private_spooler.h"
#include "steps.h"
#include "support/run_binary.h"
#include "support/scratch.h"
#include "x_server.h"

namespace purlane::e2e {
namespace {

namespace fs = std::filesystem;
using purlane::testing::ReadAll;

// Braille patterns are U+2800 to U+28FF: E2 A0 80 to E2 A3 BF in UTF-8.
bool HasBraille(const std::string& utf8) {
  for (const char* lead : {"\xe2\xa0", "\xe2\xa1", "\xe2\xa2", "\xe2\xa3"})
    if (utf8.find(lead) != std::string::npos) return true;
  return false;
}

bool Highlighted(const Terminal& t, int column, int row) {
  const ScreenCell cell = t.At(column, row);
  return cell.Background == 7 || cell.Reverse;
}

TEST(Pictures, F3DrawsInTheTerminalPrintsAndComesBack) {
  if (geteuid() != 0) GTEST_SKIP() << "printing through CUPS needs root to run a scheduler";
  if (!fs::is_directory(purlane::testing::kBackends))
    GTEST_SKIP() << "CUPS is not installed (scripts/install-deps installs it)";
  purlane::testing::ScratchFolder scratch;
  purlane::testing::PrivateSpooler spooler(scratch / "cups");
  std::string why;
  ASSERT_TRUE(spooler.Start(why)) << why;
  std::vector<std::string> environment = spooler.Environment();
  environment.insert(environment.end(), {"DISPLAY", "WAYLAND_DISPLAY"});
  ScopedEnvironment noDesktop(environment);

  Terminal t;
  WaitForGarmentPage(t);
  const std::string page = t.Screen();
  t.Press("F3");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(37, 11, 6) == " Back " && Highlighted(t, 37, 11); }))
      << t.Screen();
  t.Press("Enter");
  // The picture in the terminal: its title, lines as braille dots, the box.
  ASSERT_TRUE(t.WaitForText("Back: Women's 12")) << t.Screen();
  ASSERT_TRUE(t.WaitForText("return")) << t.Screen();
  EXPECT_NE(t.Screen().find("print"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Screen().find("scale:"), std::string::npos) << t.Screen();
  EXPECT_TRUE(HasBraille(t.Screen())) << "no braille dots:\n" << t.Screen();
  t.Type("p");
  ASSERT_TRUE(
      t.WaitFor([&] { return t.Text(37, 11, 6) == " Back " && Highlighted(t, 37, 11); }, 10s))
      << t.Screen();
  EXPECT_NE(t.Screen().find("Garment Information"), std::string::npos) << t.Screen();
  ASSERT_TRUE(spooler.WaitUntilIdle()) << "the job did not finish:\n" << spooler.Log();

  // Esc: the page as it was; F10 ends the program.
  t.Press("Esc");
  ASSERT_TRUE(t.WaitFor([&] { return t.Screen() == page; })) << t.Screen();
  EndWithF10(t);

  purlane::testing::ProgramRun run = purlane::testing::RunBinary(
      PURLANE_BINARY, {"picture", "--piece", "back", "--output", "-"},
      (scratch / "back.png").string(), (scratch / "picture.err").string());
  ASSERT_EQ(run.Status, 0) << ReadAll(scratch / "picture.err");
  const std::vector<fs::path> jobs = spooler.CapturedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const std::string png = ReadAll(scratch / "back.png");
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_TRUE(ReadAll(jobs[0]) == png) << "the printed picture differs from the command line's";
}

// A desktop that is set but cannot be reached: the picture is drawn in the
// terminal instead, and nothing hangs.
TEST(Pictures, ADisplayThatCannotBeOpenedFallsBackToTheTerminal) {
  ScopedEnvironment deadDesktop({"DISPLAY=:97", "WAYLAND_DISPLAY"});
  Terminal t;
  WaitForGarmentPage(t);
  t.Press("F3");
  ASSERT_TRUE(t.WaitForText("Sleeve")) << t.Screen();
  t.Press("Up");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitForText("Sleeve: Women's 12", 10s)) << t.Screen();
  ASSERT_TRUE(t.WaitForText("return")) << t.Screen();
  t.Press("Esc");
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(37, 13, 6) == "Sleeve" && Highlighted(t, 37, 13); }))
      << t.Screen();
  t.Press("Esc");
  WaitForGarmentPage(t);
  EndWithF10(t);
}

// A picture written on paper as the screen shows it: each paper colour is the
// colour number of the screen's standard palette it stands for.
RgbPicture AsShown(const RgbPicture& paper) {
  const auto packed = [](Rgb c) {
    return (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
  };
  std::map<std::uint32_t, std::uint32_t> screen;
  for (std::size_t colour = 0; colour < kPaperColours.size(); ++colour)
    screen[packed(kPaperColours[colour])] = packed(HardwareColourRgb(kStandardPalette[colour]));
  RgbPicture shown = paper;
  for (std::uint32_t& pixel : shown.Pixels) {
    const auto found = screen.find(pixel);
    pixel = found == screen.end() ? 0xFFFFFFFF : found->second;  // no colour of the picture's
  }
  return shown;
}

// The window shows the picture `purlane picture` writes, scaled and in the
// screen's colours, save where the box stands; empty when it does, else where
// it differs first.
std::string DiffersOutsideTheBox(const RgbPicture& paper, const RgbPicture& shot) {
  const RgbPicture picture = AsShown(paper);
  if (picture.Width <= 0 || shot.Width % picture.Width != 0) return "sizes differ";
  const int scale = shot.Width / picture.Width;
  if (shot.Height != picture.Height * scale) return "sizes differ";
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) {
      const bool inBox = x >= kBoxX && x <= kBoxX + 65 && y >= kBoxY && y <= kBoxY + 25;
      if (!inBox && shot.At(x * scale, y * scale) != picture.At(x, y))
        return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

// The program's window and its name, waiting for it; 0 when none came.
// xdotool sometimes gives up at once on a loaded machine, so it is asked
// again until the deadline.
unsigned long PurlaneWindow(const XServer& x, std::string& name) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const std::string found = RunCapture({"timeout", "10", "env", "DISPLAY=" + x.Display(),
                                          "xdotool", "search", "--sync", "--class", "purlane"},
                                         &status);
    if (status == 0) {
      const unsigned long window = std::strtoul(found.c_str(), nullptr, 10);
      name = RunCapture({"xwininfo", "-display", x.Display(), "-id", std::to_string(window)});
      return window;
    }
    std::this_thread::sleep_for(100ms);
  }
  return 0;
}

// The window shows more than its background: the picture has been drawn.
bool Drawn(const XServer& x, unsigned long window) {
  const std::optional<RgbPicture> shot = x.Screenshot(window);
  return shot && !shot->Pixels.empty() &&
         std::any_of(shot->Pixels.begin(), shot->Pixels.end(),
                     [&](std::uint32_t pixel) { return pixel != shot->Pixels.front(); });
}

// On a desktop F3 opens a real window: it shows the picture, its keys answer
// the box, and closing it answers "return"; the chooser comes back each time.
TEST(Pictures, OnADesktopF3OpensAWindowThatAnswersTheBox) {
  XServer x;
  ASSERT_TRUE(x.Running()) << x.Problem();
  ScopedDisplay display(x.Display());
  purlane::testing::ScratchFolder scratch;
  ASSERT_EQ(purlane::testing::RunBinary(
                PURLANE_BINARY,
                {"picture", "--piece", "front", "--output", (scratch / "front.png").string()},
                (scratch / "out").string(), (scratch / "err").string())
                .Status,
            0);
  const std::optional<RgbPicture> front = ReadPng(scratch / "front.png");
  ASSERT_TRUE(front.has_value());

  Terminal t;
  WaitForGarmentPage(t);
  t.Press("F3");
  ASSERT_TRUE(t.WaitForText(" Front")) << t.Screen();
  t.Press("Down");
  ASSERT_TRUE(t.WaitFor([&] { return Highlighted(t, 37, 12); })) << t.Screen();
  t.Press("Enter");
  std::string name;
  unsigned long window = PurlaneWindow(x, name);
  ASSERT_NE(window, 0u) << t.Screen() << t.Stderr();
  EXPECT_NE(name.find("\"Purlane - Front\""), std::string::npos) << name;
  ASSERT_TRUE(t.WaitFor([&] {
    const std::optional<RgbPicture> shot = x.Screenshot(window);
    return shot && DiffersOutsideTheBox(*front, *shot).empty();
  })) <<
      [&] {
        const std::optional<RgbPicture> shot = x.Screenshot(window);
        return shot ? DiffersOutsideTheBox(*front, *shot) : std::string("no screenshot");
      }();
  // Down, Down, Return: back on "return", so nothing is printed.
  ASSERT_TRUE(x.Keys(window, {"Down", "Down", "Return"}));
  ASSERT_TRUE(
      t.WaitFor([&] { return t.Text(37, 12, 6) == " Front" && Highlighted(t, 37, 12); }, 10s))
      << t.Screen();
  EXPECT_TRUE(t.WaitFor([&] { return !x.Exists(window); }));

  // Enter draws the same piece again; closing its window returns.
  t.Press("Enter");
  window = PurlaneWindow(x, name);
  ASSERT_NE(window, 0u) << t.Screen();
  ASSERT_TRUE(x.Close(window));
  // The chooser stays on the terminal while the window is open, and a key
  // typed there would answer the window's box: first the window goes.
  ASSERT_TRUE(t.WaitFor([&] { return !x.Exists(window); }));
  ASSERT_TRUE(
      t.WaitFor([&] { return t.Text(37, 12, 6) == " Front" && Highlighted(t, 37, 12); }, 10s))
      << t.Screen();
  t.Press("Esc");
  WaitForGarmentPage(t);
  EndWithF10(t);
}

// A desktop that stops answering while a picture is open (its X server
// stopped): Esc still brings the list back, the next picture is drawn in the
// terminal, and Ctrl-C still ends Purlane with the terminal restored.
TEST(Pictures, ADesktopThatStopsAnsweringLetsTheProgramGoOn) {
  XServer x;
  ASSERT_TRUE(x.Running()) << x.Problem();
  ScopedDisplay display(x.Display());
  Terminal t;
  WaitForGarmentPage(t);
  t.Press("F3");
  ASSERT_TRUE(t.WaitForText(" Front")) << t.Screen();
  t.Press("Enter");
  std::string name;
  const unsigned long window = PurlaneWindow(x, name);
  ASSERT_NE(window, 0u) << t.Screen() << t.Stderr();
  // Open means drawn and waiting for a key: a server stopped while the first
  // frame is still on its way is another case.
  ASSERT_TRUE(t.WaitFor([&] { return Drawn(x, window); }, 10s));
  t.Settle();
  x.Pause();
  t.Press("Esc");
  ASSERT_TRUE(
      t.WaitFor([&] { return t.Text(37, 11, 5) == " Back" && Highlighted(t, 37, 11); }, 10s))
      << t.Screen();
  t.Press("Enter");
  ASSERT_TRUE(t.WaitForText("return", 10s)) << t.Screen();
  EXPECT_TRUE(HasBraille(t.Screen())) << t.Screen();
  t.Press("CtrlC");
  EXPECT_EQ(t.WaitForExit(2s), 128 + SIGINT) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

}  // namespace
}  // namespace purlane::e2e
