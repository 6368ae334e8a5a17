// The terminal console through a real terminal emulator, with a small program
// that draws every character and colour and shows each key it reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/console.h"
#include "steps.h"

namespace purlane::e2e {
namespace {

Launch Probe(int columns = 80, int rows = 25, std::string term = "xterm-256color") {
  Launch launch;
  launch.Program = PURLANE_PROBE;
  launch.Columns = columns;
  launch.Rows = rows;
  launch.Term = std::move(term);
  return launch;
}

// How the probe shows the key it read last.
std::string Shown(bool extended, unsigned char code) {
  return "key " + std::to_string(extended ? 1 : 0) + " " + std::to_string(code) + " ";
}
std::string Extended(unsigned char scanCode) { return Shown(true, scanCode); }

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}
std::string Plain(unsigned char code) { return Shown(false, code); }

// The probe has drawn its screen and waits for a key.
void Ready(Terminal& t, std::string_view shown = "ready") {
  // The cursor goes to its place last, once everything is drawn.
  ASSERT_TRUE(t.WaitFor([&] {
    return t.Text(1, 20, 20).find(shown) == 0 && t.CursorColumn() == 5 && t.CursorRow() == 22;
  })) << "expected \""
      << shown << "\" on row 20:\n"
      << t.Screen() << t.Stderr();
}

TEST(TerminalCharacters, CodePage437ShowsAsItsUnicodeCharacters) {
  Terminal t(Probe());
  Ready(t);
  struct Case {
    int code;
    char32_t shown;
  };
  const std::vector<Case> cases = {
      {0, U' '},   {1, U'☺'},   {7, U'•'},   {13, U'♪'},      {24, U'↑'},  {25, U'↓'},  {26, U'→'},
      {27, U'←'},  {31, U'▼'},  {65, U'A'},  {126, U'~'},     {127, U'⌂'}, {128, U'Ç'}, {155, U'¢'},
      {158, U'₧'}, {176, U'░'}, {179, U'│'}, {186, U'║'},     {187, U'╗'}, {188, U'╝'}, {191, U'┐'},
      {192, U'└'}, {196, U'─'}, {197, U'┼'}, {200, U'╚'},     {201, U'╔'}, {205, U'═'}, {206, U'╬'},
      {217, U'┘'}, {218, U'┌'}, {219, U'█'}, {223, U'▀'},     {224, U'α'}, {227, U'π'}, {241, U'±'},
      {248, U'°'}, {253, U'²'}, {254, U'■'}, {255, U'\u00A0'}};
  for (const Case& c : cases) {
    EXPECT_EQ(t.At(1 + c.code % 32, 1 + c.code / 32).Char, c.shown) << "code " << c.code;
  }
  // Every character takes one cell: nothing spills past column 32, and apart
  // from 0 (a blank like 32) no two codes look alike.
  std::vector<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t shown = t.At(1 + code % 32, 1 + code / 32).Char;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), shown), 0) << "code " << code;
    seen.push_back(shown);
  }
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(t.At(33, row).Char, U' ') << "row " << row;
  // The bottom-right cell can be written without scrolling the screen.
  EXPECT_EQ(t.At(80, 25).Char, U'#');
  EXPECT_EQ(t.At(2, 1).Char, U'☺');
  EXPECT_TRUE(t.AlternateScreen());
  EXPECT_TRUE(t.CursorVisible());
  EndWithF10(t);
}

struct ColourCase {
  const char* name;
  const char* term;
  int colours;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << "TERM=" << c.term; }

class TerminalColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TerminalColours, EveryPairAndBlinkIsShown) {
  const int colours = GetParam().colours;
  Terminal t(Probe(80, 25, GetParam().term));
  Ready(t);
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      for (bool blink : {false, true}) {
        const ScreenCell cell = t.At((blink ? 21 : 1) + foreground, 10 + background);
        SCOPED_TRACE(testing::Message() << "background " << background << " foreground "
                                        << foreground << (blink ? " blinking" : ""));
        EXPECT_EQ(cell.Char, static_cast<char32_t>('A' + foreground));
        EXPECT_EQ(cell.Blink, blink);
        if (colours == 0) {  // a background as reverse, a bright colour as bold
          EXPECT_EQ(cell.Reverse, background != 0);
          EXPECT_EQ(cell.Bold, foreground >= 8);
          EXPECT_EQ(cell.Foreground, -1);
          EXPECT_EQ(cell.Background, -1);
        } else if (colours == 16) {
          EXPECT_EQ(cell.Background, background);
          EXPECT_EQ(cell.Foreground, foreground);
          EXPECT_FALSE(cell.Bold);
        } else {  // bright colours as the bold form of the base colour
          EXPECT_EQ(cell.Background, background);
          EXPECT_EQ(cell.Foreground, foreground & 7);
          EXPECT_EQ(cell.Bold, foreground >= 8);
        }
      }
    }
  }
  EndWithF10(t);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalColours,
                         ::testing::Values(ColourCase{"SixteenColours", "xterm-256color", 16},
                                           ColourCase{"EightColours", "xterm", 8},
                                           ColourCase{"LinuxConsole", "linux", 8},
                                           ColourCase{"NoColours", "vt100", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules are drawn whole, in their colours, where the terminal repeats a
// character and where it cannot; they stay whole as the screen changes around
// them, and the cursor shows where the probe put it after every change.
class TerminalRules : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalRules, StayWholeAndTheCursorWhereItWasPut) {
  Terminal t(Probe(80, 25, GetParam()));
  Ready(t);
  const bool colour = std::string(GetParam()) != "vt100";
  // "r" draws the same screen again, so the last key stays shown.
  for (const char key : {'a', 'r', 'b', 'q'}) {
    SCOPED_TRACE(key);
    t.Type(std::string(1, key));
    Ready(t, Plain(key == 'r' ? 'a' : static_cast<unsigned char>(key)));
    EXPECT_TRUE(t.CursorVisible());
    EXPECT_EQ(t.Text(1, 18, 40), Repeat("═", 40));
    EXPECT_EQ(t.Text(41, 18, 40), Repeat("─", 39) + " ");
    const ScreenCell double_rule = t.At(40, 18);
    if (colour) {
      EXPECT_EQ(double_rule.Background, 1);
      EXPECT_EQ(double_rule.Foreground, std::string(GetParam()) == "xterm-256color" ? 14 : 6);
      EXPECT_EQ(t.At(41, 18).Background, 0);
    } else {
      EXPECT_TRUE(double_rule.Reverse);
      EXPECT_FALSE(t.At(41, 18).Reverse);
    }
  }
  EndWithF10(t);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalRules,
                         ::testing::Values("xterm-256color", "xterm", "linux", "vt100"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

// xterm's keys reach the program also when TERM names another terminal.
class TerminalKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalKeys, EachKeyArrivesAsItsPcCode) {
  Terminal t(Probe(80, 25, GetParam()));
  Ready(t);
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const auto key = [](std::string_view name) { return Terminal::KeyBytes(name); };
  const std::vector<Case> cases = {
      {key("F1"), Extended(Key::F1)},
      {key("F2"), Extended(Key::F2)},
      {key("F3"), Extended(Key::F3)},
      {key("F4"), Extended(Key::F4)},
      {key("F5"), Extended(Key::F5)},
      {key("F6"), Extended(Key::F6)},
      {key("F7"), Extended(Key::F7)},
      {key("F8"), Extended(Key::F8)},
      {key("F9"), Extended(Key::F9)},
      {key("Home"), Extended(Key::Home)},
      {key("Up"), Extended(Key::Up)},
      {key("Left"), Extended(Key::Left)},
      {key("Right"), Extended(Key::Right)},
      {key("End"), Extended(Key::End)},
      {key("Down"), Extended(Key::Down)},
      {key("Ins"), Extended(Key::Ins)},
      {key("Del"), Extended(Key::Del)},
      {key("CtrlEnd"), Extended(Key::CtrlEnd)},
      {"\033[H", Extended(Key::Home)},
      {"\033[F", Extended(Key::End)},
      {"\033[A", Extended(Key::Up)},
      {"\033[11~", Extended(Key::F1)},
      {"\033[1~", Extended(Key::Home)},
      {"\033[8^", Extended(Key::CtrlEnd)},
      {"\033[5~", Extended(Key::PgUp)},
      {"\033[6~", Extended(Key::PgDn)},
      {"\033[[E", Extended(Key::F5)},
      {"\033OM", Plain(Key::Enter)},
      {key("Backspace"), Plain(Key::Backspace)},
      {"\b", Plain(Key::Backspace)},
      {key("Enter"), Plain(Key::Enter)},
      {"\n", Plain(Key::Enter)},
      {key("Tab"), Plain(Key::Tab)},
      {"a", Plain('a')},
      {"~", Plain('~')},
      {" ", Plain(' ')},
      {"\u00e9", Plain(130)},  // é in code page 437
      {key("Alt1"), Extended(Key::F1)},
      {key("Alt5"), Extended(Key::F5)},
      {key("Alt9"), Extended(Key::F9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    t.Type("z");  // something else first, so each key changes the row
    Ready(t, Plain('z'));
    t.Send(c.bytes);
    Ready(t, c.shown);
  }
  t.Type("z");
  Ready(t, Plain('z'));
  t.Press("Esc");
  Ready(t, Plain(Key::Esc));
  // Alt+0 is F10, which ends the probe.
  t.Press("Alt0");
  EXPECT_EQ(t.WaitForExit(), 0);
  EXPECT_EQ(t.Restoration(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeys,
                         ::testing::Values("xterm-256color", "vt100", "linux"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

// Keys the PC has no code for here still arrive, so that the pages can beep at
// them instead of seeming dead: function keys as extended 0, characters outside
// code page 437 as plain 0.
TEST(TerminalKeysWithoutAPcCode, ArriveAsCodeZero) {
  Terminal t(Probe());
  Ready(t);
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Shift-F1", "\033[1;2P", Extended(Key::Unknown)},
      {"Ctrl-Left", "\033[1;5D", Extended(Key::Unknown)},
      {"Ctrl-Home", "\033[1;5H", Extended(Key::Unknown)},
      {"Shift-Tab", "\033[Z", Extended(Key::Unknown)},
      {"a reply to a query", "\033[?1;2c", Extended(Key::Unknown)},
      {"a mouse report", "\033[<0;10;5M", Extended(Key::Unknown)},
      {"euro sign", "\u20ac", Plain(Key::Unknown)},
      {"a CJK character", "\u6bdb", Plain(Key::Unknown)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.Type("z");
    Ready(t, Plain('z'));
    t.Send(c.bytes);
    Ready(t, c.shown);
  }
  EndWithF10(t);
}

TEST(TerminalOutput, SendsOnlyWhatChangedAndRingsTheBell) {
  Terminal t(Probe());
  Ready(t);
  t.Settle();
  const std::size_t firstPage = t.Output().size();
  t.Type("r");  // the same screen drawn again
  t.Settle();
  const std::size_t redraw = t.Output().size() - firstPage;
  EXPECT_LT(redraw, 32u) << "an unchanged screen drawn again cost " << redraw << " bytes";
  t.Type("q");  // one short text changes
  Ready(t, Plain('q'));
  t.Settle();
  const std::size_t change = t.Output().size() - firstPage - redraw;
  EXPECT_LT(change, 64u);
  EXPECT_GT(firstPage, 2000u);
  t.Type("b");
  Ready(t, Plain('b'));
  EXPECT_NE(t.Output().find('\a', firstPage + redraw + change), std::string::npos) << "no bell";
  EndWithF10(t);
}

TEST(TerminalOutput, FlushShowsTheScreenBeforeWorkThatReadsNoKeys) {
  Terminal t(Probe());
  Ready(t);
  t.Type("w");  // "busy" stands only while the probe works; then the screen is redrawn
  EXPECT_TRUE(t.WaitFor([&] { return t.Text(1, 21, 4) == "busy"; }, 900ms)) << t.Screen();
  Ready(t, Plain('w'));
  EXPECT_EQ(t.Text(1, 21, 4), "    ");
  EndWithF10(t);
}

TEST(TerminalSize, SmallWindowShowsNoticeUntilEnlarged) {
  Terminal t(Probe(80, 24));
  ASSERT_TRUE(t.WaitForText("needs a terminal of at least 80 x 25")) << t.Screen();
  EXPECT_TRUE(t.WaitForText("80 x 24"));
  t.Type("a");  // not delivered while the window is too small
  t.Settle();
  t.Resize(80, 25);
  Ready(t);
  EXPECT_EQ(t.At(201 % 32 + 1, 201 / 32 + 1).Char, U'╔');
  EXPECT_EQ(t.At(80, 25).Char, U'#');
  EXPECT_EQ(t.CursorColumn(), 5);
  EXPECT_EQ(t.CursorRow(), 22);

  // A larger window keeps the screen at the top-left.
  t.Resize(100, 30);
  t.Settle();
  EXPECT_EQ(t.At(80, 25).Char, U'#');
  EXPECT_EQ(t.Text(81, 25, 20), std::string(20, ' '));
  EXPECT_EQ(t.Text(1, 20, 5), "ready");

  // Too narrow now: the notice again, and the screen comes back whole.
  t.Resize(79, 30);
  ASSERT_TRUE(t.WaitForText("needs a terminal")) << t.Screen();
  t.Resize(80, 25);
  Ready(t);
  EXPECT_EQ(t.At(80, 25).Char, U'#');
  EXPECT_EQ(t.At(2, 1).Char, U'☺');
  EndWithF10(t);
}

TEST(TerminalRestore, AfterAnExceptionUnwinds) {
  Terminal t(Probe());
  Ready(t);
  t.Type("x");
  EXPECT_EQ(t.WaitForExit(), 3);
  EXPECT_EQ(t.Restoration(), "");
  EXPECT_EQ(t.Stderr(), "terminal_probe: asked to fail\n");
}

TEST(TerminalRestore, SignalsRestoreAndEndWithTheirStatus) {
  struct Case {
    int signal;
    const char* key;  // typed instead of sent, when the terminal makes the signal
  };
  for (const Case& c : {Case{SIGTERM, nullptr}, Case{SIGHUP, nullptr}, Case{SIGINT, nullptr},
                        Case{SIGINT, "CtrlC"}, Case{SIGQUIT, "CtrlBackslash"}}) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal << (c.key ? " by key" : ""));
    Terminal t(Probe());
    Ready(t);
    if (c.key != nullptr) {
      t.Press(c.key);
    } else {
      t.Signal(c.signal);
    }
    EXPECT_EQ(t.WaitForExit(), 128 + c.signal);
    EXPECT_EQ(t.Restoration(), "");
    EXPECT_EQ(t.Stderr(), "");
  }
}

TEST(TerminalRestore, ClosingTheWindowEndsTheProgram) {
  Terminal t(Probe());
  Ready(t);
  t.Hangup();
  EXPECT_EQ(t.WaitForExit(), 128 + SIGHUP);
  EXPECT_EQ(t.Stderr(), "");
}

TEST(TerminalRestore, CtrlZSuspendsAndResumingRepaints) {
  Terminal t(Probe());
  Ready(t);
  t.Press("CtrlZ");
  ASSERT_TRUE(t.WaitFor([&] { return !t.AlternateScreen(); })) << "still on the program's screen";
  t.Settle();
  EXPECT_EQ(t.Restoration(), "");
  const std::size_t stopped = t.Output().size();
  ASSERT_TRUE(t.WaitForProgramStopped());
  t.Signal(SIGCONT);
  ASSERT_TRUE(t.WaitFor([&] { return t.AlternateScreen(); }));
  t.Settle();
  EXPECT_GT(t.Output().size() - stopped, 2000u) << "no full repaint after resuming";
  Ready(t);
  EXPECT_EQ(t.At(80, 25).Char, U'#');
  t.Type("a");
  Ready(t, Plain('a'));
  EndWithF10(t);
}

// The ways the console refuses to start: one line on standard error, status
// 1, and nothing at all sent to the terminal.
struct RefusalCase {
  const char* name;
  bool inputFromTerminal;
  const char* term;
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class TerminalRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TerminalRefusal, OneLineAndStatusOne) {
  for (const char* program : {PURLANE_PROBE, PURLANE_BINARY}) {
    SCOPED_TRACE(program);
    Launch launch = Probe(80, 25, GetParam().term);
    launch.Program = program;
    launch.InputFromTerminal = GetParam().inputFromTerminal;
    Terminal t(launch);
    EXPECT_EQ(t.WaitForExit(), 1);
    const std::string error = t.Stderr();
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_EQ(error.back(), '\n');
    EXPECT_EQ(t.Output(), "");
    EXPECT_EQ(t.Restoration(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, TerminalRefusal,
    ::testing::Values(RefusalCase{"InputNotATerminal", false, "xterm-256color",
                                  "standard input is not a terminal"},
                      RefusalCase{"UnknownTerm", true, "nosuchterm", "\"nosuchterm\""},
                      // Shown escaped: the name must not clear the screen it is reported on.
                      RefusalCase{"TermWithControls", true, "no\x1b[2Jterm", "\"no\\x1b[2Jterm\""},
                      RefusalCase{"NoTerm", true, "", "TERM is not set"},
                      RefusalCase{"DumbTerminal", true, "dumb", "cannot place the cursor"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace purlane::e2e
