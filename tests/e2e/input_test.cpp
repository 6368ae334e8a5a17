// Keys that arrive in a burst, and bytes that no key sends, on the Garment
// Information page through a real terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "steps.h"

namespace purlane::e2e {
namespace {

// Bells the program has rung since byte `from` of its output.
long BellsSince(const Terminal& t, std::size_t from) {
  return std::count(t.Output().begin() + static_cast<long>(from), t.Output().end(), '\a');
}

struct PasteCase {
  const char* name;
  int downs;  // from the name field to the field pasted into
  std::string pasted;
  std::string kept;  // what the field shows afterwards
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class RefusedPaste : public ::testing::TestWithParam<PasteCase> {};

// Two thousand refused keys at 62 ms a beep would hold the program for two
// minutes; a burst beeps once and holds no longer than one beep.
TEST_P(RefusedPaste, BeepsOnceAndTheNextKeyIsAnsweredAtOnce) {
  const PasteCase& c = GetParam();
  Terminal t;
  WaitForGarmentPage(t);
  const int row = 7 + c.downs;
  for (int i = 0; i < c.downs; ++i) t.Press("Down");
  ASSERT_TRUE(t.WaitFor([&] { return t.CursorRow() == row; })) << t.Screen();
  t.Press("CtrlEnd");  // an empty field, whatever the starting garment has
  t.Settle();
  const std::size_t from = t.Output().size();
  t.Send(c.pasted);
  t.Press("Down");
  ASSERT_TRUE(t.WaitFor([&] { return t.CursorRow() == row + 1; }, 5s)) << t.Screen();
  t.Settle();
  EXPECT_EQ(BellsSince(t, from), 1);
  EXPECT_EQ(t.Text(41, row, static_cast<int>(c.kept.size())), c.kept);
  EndWithF10(t);
}

INSTANTIATE_TEST_SUITE_P(Fields, RefusedPaste,
                         ::testing::Values(PasteCase{"LettersInTheMainTension", 4,
                                                     std::string(2000, 'x'), "   "},
                                           PasteCase{"TooLongForTheName", 0, std::string(2000, 'n'),
                                                     std::string(32, 'n')}),
                         [](const auto& info) { return std::string(info.param.name); });

// What terminals send besides keys: answers to others' queries, mouse
// reports, keys the PC has no code for. Each is taken whole and beeps once;
// none becomes text. The answers to the program's own questions are dropped
// without a beep.
TEST(TerminalSequences, AreTakenWholeAndBeepOnceWithoutBecomingText) {
  Terminal t;
  WaitForGarmentPage(t);
  t.Press("CtrlEnd");
  t.Type("Aran");
  ASSERT_TRUE(t.WaitFor([&] { return t.CursorColumn() == 45; })) << t.Screen();
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"cursor position reply", "\033[25;80R"},
      {"colour reply", "\033]11;rgb:0000/0000/0000\033\\"},
      {"SGR mouse click", "\033[<0;10;5M"},
      {"X10 mouse click", "\033[M !!"},
      {"focus report", "\033[I"},
      {"Shift-F1", "\033[1;2P"},
      {"Alt+a", "\033a"},
  };
  const auto unchanged = [&] {
    EXPECT_EQ(t.Text(41, 7, 32), "Aran" + std::string(28, ' '));
    EXPECT_EQ(t.CursorColumn(), 45);
  };
  std::string all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.Settle();
    const std::size_t from = t.Output().size();
    t.Send(c.bytes);
    EXPECT_TRUE(t.WaitFor([&] { return BellsSince(t, from) > 0; })) << "no beep";
    t.Settle();
    EXPECT_EQ(BellsSince(t, from), 1);
    unchanged();
    all += c.bytes;
  }
  t.Settle();
  const std::size_t before = t.Output().size();
  t.Send("\033[?1;2c\033[6;16;8t");
  t.Settle(300ms);
  EXPECT_EQ(BellsSince(t, before), 0) << "a reply to the program's own question";
  unchanged();
  // All of them at once are one burst: one beep.
  const std::size_t from = t.Output().size();
  t.Send(all);
  t.Settle(300ms);
  EXPECT_EQ(BellsSince(t, from), 1);
  unchanged();
  // Nothing after them was swallowed.
  t.Type("!");
  EXPECT_TRUE(t.WaitForText("Aran!")) << t.Screen();
  EndWithF10(t);
}

}  // namespace
}  // namespace purlane::e2e
