// The picture views for real: the terminal view in a pseudo-terminal read back
// through a terminal emulator, the window on a real X server (Xvfb) read back
// by screenshots, and a display that is set but not there.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "x_server.h"

namespace purlane::e2e {
namespace {

constexpr int kLightGrey = 7;

Launch Probe() {
  Launch launch;
  launch.Program = PURLANE_PICTURE_PROBE;
  launch.Arguments = {"shown.png"};
  return launch;
}

bool WaitForStderr(Terminal& t, const std::string& text, Milliseconds timeout = 10s) {
  return t.WaitFor([&] { return t.Stderr().find(text) != std::string::npos; }, timeout);
}

// Where a text is on the screen: column and row, or (0, 0).
std::pair<int, int> Find(const Terminal& t, const std::string& text) {
  for (int row = 1; row <= t.Rows(); ++row) {
    for (int column = 1; column + static_cast<int>(text.size()) - 1 <= t.Columns(); ++column) {
      if (t.Text(column, row, static_cast<int>(text.size())) == text) return {column, row};
    }
  }
  return {0, 0};
}

bool Highlighted(const Terminal& t, std::pair<int, int> at, int length) {
  for (int c = at.first; c < at.first + length; ++c) {
    const ScreenCell cell = t.At(c, at.second);
    if (cell.Background != kLightGrey || cell.Foreground == kLightGrey) return false;
  }
  return true;
}

int BrailleCells(const Terminal& t) {
  int count = 0;
  for (int row = 1; row <= t.Rows(); ++row) {
    for (int column = 1; column <= t.Columns(); ++column) {
      const char32_t c = t.At(column, row).Char;
      count += c > 0x2800 && c <= 0x28FF;
    }
  }
  return count;
}

void ExpectTerminalView(Terminal& t) {
  ASSERT_TRUE(t.WaitForText("return")) << t.Screen() << t.Stderr();
  t.Settle();
  const auto back = Find(t, "Back  1 square = 1 inch");
  EXPECT_EQ(back, std::make_pair(6, 11)) << t.Screen();  // (40, 200) in pixels
  // The box: a frame of line characters around its two choices, the first
  // highlighted as on the picture.
  const auto choice = Find(t, "return");
  ASSERT_NE(choice.first, 0) << t.Screen();
  EXPECT_EQ(Find(t, "print"), std::make_pair(choice.first, choice.second + 1)) << t.Screen();
  EXPECT_EQ(t.Text(choice.first - 1, choice.second - 1, 1), "┌") << t.Screen();
  EXPECT_EQ(t.Text(choice.first - 1, choice.second + 2, 1), "└") << t.Screen();
  EXPECT_EQ(t.Text(choice.first, choice.second + 2, 6), "──────") << t.Screen();
  EXPECT_TRUE(Highlighted(t, choice, 6));
  EXPECT_FALSE(Highlighted(t, {choice.first, choice.second + 1}, 5));
  // The lines and bars as braille dots; nothing else on the screen.
  EXPECT_GT(BrailleCells(t), 100) << t.Screen();

  t.Type("i");  // the highlight moves to "print"
  ASSERT_TRUE(t.WaitFor([&] {
    return Highlighted(t, {choice.first, choice.second + 1}, 5);
  })) << t.Screen();
  EXPECT_FALSE(Highlighted(t, choice, 6));
  EXPECT_EQ(Find(t, "return"), choice);
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

TEST(PictureViewTest, WithNoDisplayThePictureIsDrawnInTheTerminal) {
  ScopedDisplay none("");
  Terminal t(Probe());
  ExpectTerminalView(t);
  EXPECT_NE(t.Stderr().find("view terminal \n"), std::string::npos) << t.Stderr();
}

TEST(PictureViewTest, ADisplayOnAHostThatDoesNotAnswerFallsBackWithinSeconds) {
  // An address for documentation, which no host has: its packets go nowhere.
  ScopedDisplay nowhere("192.0.2.1:0");
  const auto start = std::chrono::steady_clock::now();
  Terminal t(Probe());
  ASSERT_TRUE(WaitForStderr(t, "view terminal the display 192.0.2.1:0 does not answer"))
      << t.Stderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  ASSERT_TRUE(t.WaitForText("return")) << t.Screen();
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
}

TEST(PictureViewTest, OnTheLinuxConsoleTheLinesAreHalfBlocksItsFontsHave) {
  ScopedDisplay none("");
  Launch launch = Probe();
  launch.Term = "linux";
  Terminal t(launch);
  ASSERT_TRUE(t.WaitForText("return")) << t.Screen() << t.Stderr();
  t.Settle();
  EXPECT_EQ(BrailleCells(t), 0) << t.Screen();
  const std::string screen = t.Screen();
  EXPECT_NE(screen.find("▀"), std::string::npos) << screen;
  EXPECT_NE(screen.find("▄"), std::string::npos) << screen;
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

TEST(PictureViewTest, ADisplayWithNoServerFallsBackToTheTerminalAtOnce) {
  // A display number no server has: no socket for it.
  int number = 4700;
  struct stat info {};
  while (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) == 0) ++number;
  ScopedDisplay absent(":" + std::to_string(number));
  const auto start = std::chrono::steady_clock::now();
  Terminal t(Probe());
  ASSERT_TRUE(WaitForStderr(
      t, "view terminal the display :" + std::to_string(number) + " cannot be opened"))
      << t.Stderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  ExpectTerminalView(t);
}

TEST(PictureViewTest, AWaylandDisplayWithNoCompositorFallsBackToTheTerminal) {
  ScopedDisplay none("");
  setenv("WAYLAND_DISPLAY", "purlane-no-such-compositor", 1);
  Terminal t(Probe());
  unsetenv("WAYLAND_DISPLAY");  // the ScopedDisplay puts back what was there
  ASSERT_TRUE(WaitForStderr(t, "view terminal the display purlane-no-such-compositor cannot be"))
      << t.Stderr();
  ASSERT_TRUE(t.WaitForText("return")) << t.Screen();
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
}

TEST(PictureViewTest, WithoutSdlThePictureIsDrawnInTheTerminalAndSaysWhy) {
  XServer x;  // a display that answers: only the library is missing
  ASSERT_TRUE(x.Running()) << x.Problem();
  ScopedDisplay display(x.Display());
  Launch launch = Probe();
  launch.Arguments = {"--sdl", "libpurlane-no-such-sdl.so.0", "shown.png"};
  Terminal t(launch);
  ASSERT_TRUE(
      WaitForStderr(t, "view terminal SDL2 cannot be loaded (libpurlane-no-such-sdl.so.0: "))
      << t.Stderr();
  ExpectTerminalView(t);
}

// A TCP listener on 127.0.0.1 that takes connections as an X server would and
// never says a word; its display name is "127.0.0.1:N".
class SilentListener {
 public:
  SilentListener() {
    for (int number = 99; number < 199 && display_.empty(); ++number) {
      fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(fd_, 8) == 0) {
        display_ = "127.0.0.1:" + std::to_string(number);
      } else {
        close(fd_);
        fd_ = -1;
      }
    }
  }
  ~SilentListener() {
    if (fd_ >= 0) close(fd_);
  }
  const std::string& Display() const { return display_; }

 private:
  int fd_ = -1;
  std::string display_;
};

// A display that takes the connection and never answers, either kind.
struct Silence {
  std::string Name;
  // Starts it; its display name, or empty with the reason in `problem`.
  std::function<std::string(std::unique_ptr<XServer>&, std::unique_ptr<SilentListener>&,
                            std::string& problem)>
      Start;
};

const Silence kSilences[] = {
    {"StoppedXServer",
     [](std::unique_ptr<XServer>& x, std::unique_ptr<SilentListener>&, std::string& problem) {
       x = std::make_unique<XServer>();
       if (!x->Running()) {
         problem = x->Problem();
         return std::string();
       }
       x->Pause();
       return x->Display();
     }},
    {"SilentListener",
     [](std::unique_ptr<XServer>&, std::unique_ptr<SilentListener>& listener,
        std::string& problem) {
       listener = std::make_unique<SilentListener>();
       if (listener->Display().empty()) problem = "no port to listen on";
       return listener->Display();
     }},
};

class SilentDisplayTest : public ::testing::TestWithParam<Silence> {
 protected:
  void SetUp() override {
    std::string problem;
    name = GetParam().Start(x, listener, problem);
    ASSERT_FALSE(name.empty()) << problem;
    display = std::make_unique<ScopedDisplay>(name);
  }

  std::unique_ptr<XServer> x;
  std::unique_ptr<SilentListener> listener;
  std::string name;
  std::unique_ptr<ScopedDisplay> display;
};

TEST_P(SilentDisplayTest, FallsBackToTheTerminalWithinItsBoundSayingWhy) {
  const auto start = std::chrono::steady_clock::now();
  Terminal t(Probe());
  ASSERT_TRUE(WaitForStderr(t, "view terminal the display " + name + " does not answer\n"))
      << t.Stderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 6s);  // two seconds, generously
  ExpectTerminalView(t);
}

// Ctrl-C and kill while it waits end the program at once, the terminal restored:
// before the wait's two seconds are up, so before any view is taken.
TEST_P(SilentDisplayTest, ASignalWhileItWaitsEndsTheProgram) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    Terminal t(Probe());
    ASSERT_TRUE(t.WaitFor([&] { return t.AlternateScreen(); })) << t.Stderr();
    t.Settle(300ms);  // the probe is waiting for the display by now
    if (signal == SIGINT) {
      t.Press("CtrlC");
    } else {
      t.Signal(signal);
    }
    EXPECT_EQ(t.WaitForExit(1500ms), 128 + signal) << t.Stderr();
    EXPECT_EQ(t.Stderr().find("view "), std::string::npos) << t.Stderr();
    EXPECT_EQ(t.Restoration(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, SilentDisplayTest, ::testing::ValuesIn(kSilences),
                         [](const auto& info) { return info.param.Name; });

// What a desktop's library prints as it fails (here libwayland, with nowhere
// to look for its compositor) stays off the picture in the terminal.
TEST(PictureViewTest, WhatTheDesktopsLibrariesPrintStaysOffTheScreen) {
  ScopedEnvironment noRuntime({"DISPLAY", "WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR"});
  Launch launch = Probe();
  launch.ErrorToTerminal = true;
  Terminal t(launch);
  ASSERT_TRUE(t.WaitForText("return")) << t.Screen();
  t.Settle();
  // The probe's own line comes through, before the picture is drawn over it.
  EXPECT_NE(t.Output().find("view terminal the display wayland-0 cannot be opened"),
            std::string::npos)
      << t.Output();
  EXPECT_EQ(t.Output().find("XDG_RUNTIME_DIR"), std::string::npos) << t.Output();
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0);
}

// The probe on a desktop of its own, with its window open.
class ProbeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.Running()) << x.Problem();
    display = std::make_unique<ScopedDisplay>(x.Display());
    terminal = std::make_unique<Terminal>(Probe());
    Terminal& t = *terminal;
    ASSERT_TRUE(WaitForStderr(t, "view window")) << t.Stderr() << t.Screen();
    const std::string line = t.Stderr().substr(t.Stderr().find("view window"));
    ASSERT_EQ(std::sscanf(line.c_str(), "view window %d %lu", &scale, &window), 2) << line;
  }

  XServer x;
  std::unique_ptr<ScopedDisplay> display;
  std::unique_ptr<Terminal> terminal;
  int scale = 0;
  unsigned long window = 0;
};

TEST_F(ProbeWindowTest, ThePictureIsAWindowThatTakesKeysAndCanBeClosed) {
  Terminal& t = *terminal;
  // 640 x 480 fits 1280 x 1024 twice each way.
  EXPECT_EQ(scale, 2);
  ASSERT_NE(window, 0u);

  const auto shownAsPicture = [&] {
    const auto picture = ReadPng(t.Directory() / "shown.png");
    const auto shot = x.Screenshot(window);
    return picture && shot && CompareScaled(*picture, *shot, scale).empty();
  };
  ASSERT_TRUE(t.WaitFor(shownAsPicture)) << [&] {
    const auto picture = ReadPng(t.Directory() / "shown.png");
    const auto shot = x.Screenshot(window);
    return !picture ? std::string("no picture")
           : !shot  ? "no screenshot"
                    : CompareScaled(*picture, *shot, scale);
  }();

  // Keys typed in the window arrive as the terminal's keys.
  // Keys typed in the window arrive as the terminal's keys: (extended, code).
  // (None that the X server's keyboard lacks: xdotool would remap a key for
  // it, and this SDL reads past a buffer when the keyboard map changes.)
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"Down", "1 80"},   {"Up", "1 72"},       {"Left", "1 75"},      {"Right", "1 77"},
      {"Home", "1 71"},   {"End", "1 79"},      {"ctrl+End", "1 117"}, {"Insert", "1 82"},
      {"Delete", "1 83"}, {"Prior", "1 73"},    {"Next", "1 81"},      {"F1", "1 59"},
      {"F3", "1 61"},     {"F11", "1 133"},     {"Return", "0 13"},    {"KP_Enter", "0 13"},
      {"Escape", "0 27"}, {"BackSpace", "0 8"}, {"Tab", "0 9"},        {"ctrl+a", "0 1"},
      {"r", "0 114"},     {"P", "0 80"},        {"Shift_L", ""},       {"alt+1", "1 59"},
      {"alt+9", "1 67"},  {"shift+F1", "1 0"},  {"ctrl+Left", "1 0"},  {"space", "0 32"},
  };
  std::vector<std::string> typed;
  std::string expected;
  for (const auto& [name, key] : keys) {
    typed.push_back(name);
    if (!key.empty()) expected += "key " + key + "\n";
  }
  typed.push_back("x");  // the end of the table
  expected += "key 0 120\n";
  ASSERT_TRUE(x.Keys(window, typed));
  ASSERT_TRUE(WaitForStderr(t, "key 0 120\n")) << t.Stderr();
  EXPECT_NE(t.Stderr().find(expected), std::string::npos) << t.Stderr() << "expected\n" << expected;

  // A key typed in the terminal meanwhile counts as well.
  t.Type("z");
  ASSERT_TRUE(WaitForStderr(t, "key 0 122\n")) << t.Stderr();

  // A change to the picture is shown in the window.
  ASSERT_TRUE(x.Keys(window, {"i"}));
  ASSERT_TRUE(WaitForStderr(t, "key 0 105\n")) << t.Stderr();
  EXPECT_TRUE(t.WaitFor(shownAsPicture));

  // Closing the window answers Esc, and so does every key read after it.
  ASSERT_TRUE(x.Close(window));
  ASSERT_TRUE(WaitForStderr(t, "closed, then key 0 27\n")) << t.Stderr();
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

TEST_F(ProbeWindowTest, ASignalWhileItIsOpenEndsTheProgramWithTheTerminalRestored) {
  Terminal& t = *terminal;
  t.Signal(SIGTERM);
  EXPECT_EQ(t.WaitForExit(), 128 + SIGTERM) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

TEST_F(ProbeWindowTest, ADesktopThatGoesAwayClosesItAndTheProgramGoesOn) {
  Terminal& t = *terminal;
  x.Stop();
  ASSERT_TRUE(WaitForStderr(t, "closed, then key 0 27\n")) << t.Stderr();
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

}  // namespace
}  // namespace purlane::e2e
