// purlane knit in a real terminal: the back of an M40 V-neck knitted from
// RC000 to its take-off with Space, each action row's steps and needles read
// against `purlane plan`, the program killed halfway and started again.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "harness.h"
#include "support/scratch.h"

namespace purlane::e2e {
namespace {

const std::vector<std::string> kGarment = {"--size",         "M40", "--neck",      "v",
                                           "--stitch-gauge", "7",   "--row-gauge", "10"};

struct TableRow {
  std::string What;  // its first line
  std::vector<std::pair<int, int>> Before;
};

// The back's table after its rib, each action row by its side (1 the body and
// the right side, 2 the left side) and row.
std::map<std::pair<int, int>, TableRow> BackTable() {
  std::string command = std::string(PURLANE_BINARY) + " plan --piece back";
  for (const std::string& a : kGarment) command += " " + a;
  std::map<std::pair<int, int>, TableRow> rows;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return rows;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  pclose(pipe);
  const std::regex row(R"(^RC(\d+) +(left|right) +(\S.*?)  +(\S.*?)  +(\S.*)$)");
  const std::regex block(R"(n\[(-?\d+)\.\.(-?\d+)\])");
  int resets = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find("Reset RC to") != std::string::npos) ++resets;
    std::smatch m;
    if (resets < 1 || !std::regex_match(line, m, row)) continue;
    TableRow r{m[5], {}};
    const std::string before = m[3];
    for (auto b = std::sregex_iterator(before.begin(), before.end(), block);
         b != std::sregex_iterator(); ++b)
      r.Before.emplace_back(std::stoi((*b)[1]), std::stoi((*b)[2]));
    rows[{resets, std::stoi(m[1])}] = r;
  }
  return rows;
}

std::string Rc(int row) {
  char text[16];
  std::snprintf(text, sizeof text, "RC%03d", row);
  return text;
}

// Where a window draws the bed of 200 needles, -100..100.
struct BedPlace {
  int Column;  // of its first cell
  int Row;
  int PerCell;  // needles a cell
  int Cells;
};
// As README describes it on the 80 x 25 screen: three to a cell over 67 cells
// from column 7.
constexpr BedPlace kScreenBed{7, 12, 3, 67};

// A cell with a needle in WP shows it.
void ExpectBed(const Terminal& t, const std::vector<std::pair<int, int>>& work, int row,
               BedPlace bed = kScreenBed) {
  std::vector<bool> inWork(static_cast<std::size_t>(bed.Cells));
  for (const auto& [left, right] : work)
    for (int n = left; n <= right; ++n)
      if (n != 0)
        inWork[static_cast<std::size_t>((n + 100 - (n > 0 ? 1 : 0)) / bed.PerCell)] = true;
  for (int cell = 0; cell < bed.Cells; ++cell) {
    const char32_t shown = t.At(bed.Column + cell, bed.Row).Char;
    const bool work = shown == U'\u2588' || shown == U'\u2592';
    ASSERT_EQ(work, inWork[static_cast<std::size_t>(cell)])
        << "cell " << cell << " at " << Rc(row) << "\n"
        << t.Screen();
  }
}

Launch Knit(const testing::ScratchFolder& state, std::vector<std::string> extra = {},
            int columns = 80, int rows = 25) {
  Launch launch;
  launch.Columns = columns;
  launch.Rows = rows;
  launch.Arguments = {"knit", "--piece", "back"};
  launch.Arguments.insert(launch.Arguments.end(), kGarment.begin(), kGarment.end());
  launch.Arguments.insert(launch.Arguments.end(), extra.begin(), extra.end());
  launch.Environment = {"XDG_STATE_HOME=" + state.path().string()};
  return launch;
}

// The row counter and the side the screen shows.
std::pair<int, int> Place(const Terminal& t) {
  const std::string panel = t.Row(3);
  const std::size_t at = panel.find("ROW COUNTER RC");
  if (at == std::string::npos) return {0, -1};
  return {t.Row(5).find("left side") != std::string::npos ? 2 : 1,
          std::stoi(panel.substr(at + 14))};
}

// From the cast-on to the body's RC000, past the rib's transfer.
void ToTheBody(Terminal& t) {
  ASSERT_TRUE(t.WaitForText("ROW COUNTER RC000")) << t.Screen();
  t.Type(" ");
  ASSERT_TRUE(t.WaitForText("Space: one row knitted")) << t.Screen();
  t.Send("\033[6~");
  ASSERT_TRUE(t.WaitForText("Transfer the ribber")) << t.Screen();
  t.Type("  ");
  ASSERT_TRUE(t.WaitForText("to the neck, then the right side")) << t.Screen();
}

TEST(KnitAlongTerminal, TheBackFromRc000ToItsTakeOff) {
  const std::map<std::pair<int, int>, TableRow> table = BackTable();
  ASSERT_GT(table.size(), 10u);
  testing::ScratchFolder state;
  auto t = std::make_unique<Terminal>(Knit(state));
  // The cast-on and the rib's transfer, then the body from RC000.
  ToTheBody(*t);
  if (HasFatalFailure()) return;

  int halfway = 150;
  while (table.count({1, halfway}) != 0 || table.count({1, halfway - 1}) != 0) ++halfway;
  bool restarted = false;
  int actionRows = 0;
  std::pair<int, int> place = Place(*t);
  ASSERT_EQ(place, std::make_pair(1, 0));
  for (int keys = 0; keys < 1000; ++keys) {
    if (const auto action = table.find(place); action != table.end()) {
      ++actionRows;
      const std::string what = action->second.What.substr(0, 20);
      ASSERT_TRUE(t->WaitFor([&] { return t->Row(16).find(what) != std::string::npos; }))
          << t->Screen();
      ExpectBed(*t, action->second.Before, place.second);
      if (HasFailure()) break;
      if (action->second.What.rfind("Take off", 0) == 0) break;
      t->Type(" ");
      // A part's last row is not knitted: Space goes on to the next part.
      ASSERT_TRUE(t->WaitFor([&] {
        return t->Row(8).find("Space: one row knitted") != std::string::npos ||
               t->Row(8).find("Space: on to the next part") != std::string::npos;
      })) << t->Screen();
    }
    if (place == std::make_pair(1, halfway) && !restarted) {
      // Killed outright halfway: started again, it is on the same row.
      t->Signal(SIGKILL);
      ASSERT_EQ(t->WaitForExit(), 128 + SIGKILL);
      t = std::make_unique<Terminal>(Knit(state));
      ASSERT_TRUE(t->WaitForText("ROW COUNTER " + Rc(halfway))) << t->Screen();
      t->Press("Backspace");
      ASSERT_TRUE(t->WaitForText("ROW COUNTER " + Rc(halfway - 1))) << t->Screen();
      const std::string earlier = std::to_string(halfway - 10);
      t->Type(earlier);
      ASSERT_TRUE(t->WaitForText("Row counter says: " + earlier + "_")) << t->Screen();
      t->Press("Enter");
      ASSERT_TRUE(t->WaitForText("ROW COUNTER " + Rc(halfway - 10))) << t->Screen();
      t->Type(std::to_string(halfway) + "\r");
      ASSERT_TRUE(t->WaitForText("ROW COUNTER " + Rc(halfway))) << t->Screen();
      restarted = true;
    }
    t->Type(" ");
    const std::pair<int, int> before = place;
    ASSERT_TRUE(t->WaitFor([&] { return (place = Place(*t)) != before && place.second >= 0; }))
        << t->Screen();
    // The row counter set back for the other side: the part's name may come
    // a moment after the digits.
    if (place.second < before.second) {
      t->Settle();
      place = Place(*t);
    }
  }
  EXPECT_TRUE(restarted);
  EXPECT_EQ(actionRows, static_cast<int>(table.size()));
  EXPECT_EQ(place.first, 2);
  t->Press("Esc");
  EXPECT_EQ(t->WaitForExit(), 0);
  EXPECT_EQ(t->Restoration(), "");
}

// The knitter at RC149 whose screen is still on the rib types the reading:
// the body's RC149, the rib's last step named as passed.
TEST(KnitAlongTerminal, FromTheRibToRc149ByTypingTheReading) {
  testing::ScratchFolder state;
  {
    Terminal t(Knit(state));
    ASSERT_TRUE(t.WaitForText("ROW COUNTER RC000")) << t.Screen();
    ASSERT_NE(t.Row(5).find("cast on and rib"), std::string::npos) << t.Screen();
    t.Type(" ");
    ASSERT_TRUE(t.WaitForText("Space: one row knitted")) << t.Screen();
    t.Type("149");
    ASSERT_TRUE(t.WaitForText("Row counter says: 149_")) << t.Screen();
    t.Press("Enter");
    ASSERT_TRUE(t.WaitForText("ROW COUNTER RC149")) << t.Screen();
    ASSERT_TRUE(t.WaitForText("At RC149: to the neck, then the right side.")) << t.Screen();
    EXPECT_NE(t.Screen().find("RC028 (cast on and rib)"), std::string::npos) << t.Screen();
    EXPECT_NE(t.Row(5).find("to the neck, then the right side"), std::string::npos) << t.Screen();
    // The body's needles, full width, one row on from there.
    ExpectBed(t, {{-73, 72}}, 149);
    t.Type(" ");
    ASSERT_TRUE(t.WaitForText("ROW COUNTER RC150")) << t.Screen();
    t.Press("Esc");
    EXPECT_EQ(t.WaitForExit(), 0);
  }
  Terminal again(Knit(state));
  EXPECT_TRUE(again.WaitForText("ROW COUNTER RC150")) << again.Screen();
  again.Press("Esc");
  EXPECT_EQ(again.WaitForExit(), 0);
}

// Two knit-alongs of one garment in two terminals: the second is refused,
// naming the first's process, and the first keeps its place; once the first
// is killed outright, the kernel has let go of its lock.
TEST(KnitAlongTerminal, ASecondKnitAlongOfTheGarmentIsRefused) {
  testing::ScratchFolder state;
  auto first = std::make_unique<Terminal>(Knit(state));
  ASSERT_TRUE(first->WaitForText("ROW COUNTER RC000")) << first->Screen();
  first->Type("  ");
  ASSERT_TRUE(first->WaitForText("ROW COUNTER RC001")) << first->Screen();
  {
    Launch launch = Knit(state);
    Terminal second(launch);
    EXPECT_EQ(second.WaitForExit(), 1);
    const std::string said = second.Stderr() + second.Screen();
    EXPECT_NE(said.find("another window (process " + std::to_string(first->Pid()) + ")"),
              std::string::npos)
        << said;
  }
  first->Type(" ");
  ASSERT_TRUE(first->WaitForText("ROW COUNTER RC002")) << first->Screen();
  first->Signal(SIGKILL);
  ASSERT_EQ(first->WaitForExit(), 128 + SIGKILL);
  Terminal after(Knit(state));
  EXPECT_TRUE(after.WaitForText("ROW COUNTER RC002")) << after.Screen();
  after.Press("Esc");
  EXPECT_EQ(after.WaitForExit(), 0);
}

// Every cell of the top left 80 x 25, its character and its colours.
std::vector<ScreenCell> ScreenCells(const Terminal& t) {
  std::vector<ScreenCell> cells;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) cells.push_back(t.At(column, row));
  return cells;
}

bool SameCells(const std::vector<ScreenCell>& a, const std::vector<ScreenCell>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const ScreenCell& x, const ScreenCell& y) {
        return x.Char == y.Char && x.Foreground == y.Foreground && x.Background == y.Background &&
               x.Bold == y.Bold && x.Blink == y.Blink && x.Reverse == y.Reverse;
      });
}

TEST(KnitAlongTerminal, ALargerWindowGetsAWiderBedAndLargerDigitsAndBackAsBefore) {
  const std::map<std::pair<int, int>, TableRow> table = BackTable();
  ASSERT_FALSE(table.empty());
  const auto& [first, action] = *table.begin();
  testing::ScratchFolder state;
  Terminal t(Knit(state, {}, 120, 40));
  ToTheBody(t);
  t.Send("\033[6~");  // PgDn to the body's first action row
  const std::string what = action.What.substr(0, 20);
  // This row's words, below the larger digits.
  ASSERT_TRUE(t.WaitFor([&] { return t.Row(23).find(what) != std::string::npos; })) << t.Screen();
  t.Settle();
  ASSERT_NE(Rc(first.second), "RC000");

  // Two needles a cell over 100 cells, centred in the 118 between the edges,
  // seven rows below where the 80 x 25 screen has it: the digits are twice as tall.
  ExpectBed(t, action.Before, first.second, {11, 19, 2, 100});
  EXPECT_EQ(t.Text(10, 19, 1), " ") << t.Screen();
  EXPECT_EQ(t.Text(111, 19, 1), " ") << t.Screen();
  EXPECT_EQ(t.Text(11, 20, 4), "-100") << t.Screen();
  EXPECT_EQ(t.Text(108, 20, 3), "100") << t.Screen();

  // The row counter's digits, kept to set beside the 80 x 25 screen's.
  std::vector<std::u32string> digits;
  for (int line = 0; line < 14; ++line) {
    digits.emplace_back();
    for (int column = 2; column < 2 + 72; ++column) digits.back() += t.At(column, 3 + line).Char;
  }
  EXPECT_EQ(t.Text(78, 3, 17), "ROW COUNTER " + Rc(first.second)) << t.Screen();
  EXPECT_NE(t.Row(40).find("Space=row"), std::string::npos) << t.Screen();

  // Back to 80 x 25: the screen is the one an 80 x 25 window shows.
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(42, 3, 17) == "ROW COUNTER " + Rc(first.second); }))
      << t.Screen();
  t.Settle();
  ExpectBed(t, action.Before, first.second);
  // Each of its digits' cells was two wide and two tall in the larger window.
  for (int line = 0; line < 14; ++line) {
    for (int column = 0; column < 72; ++column) {
      ASSERT_EQ(digits[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)],
                t.At(2 + column / 2, 3 + line / 2).Char)
          << "line " << line << ", column " << column << "\n"
          << t.Screen();
    }
  }
  EXPECT_NE(digits[0].find(U'\u2588'), std::u32string::npos) << t.Screen();
  const std::vector<ScreenCell> resized = ScreenCells(t);
  t.Press("Esc");
  EXPECT_EQ(t.WaitForExit(), 0);
  Terminal small(Knit(state));
  ASSERT_TRUE(small.WaitFor([&] { return small.Row(16).find(what) != std::string::npos; }))
      << small.Screen();
  small.Settle();
  EXPECT_TRUE(SameCells(resized, ScreenCells(small))) << t.Screen() << "\n" << small.Screen();
  small.Press("Esc");
  EXPECT_EQ(small.WaitForExit(), 0);
}

}  // namespace
}  // namespace purlane::e2e
