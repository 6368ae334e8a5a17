// purlane knit in a real terminal: the back of an M40 V-neck knitted from
// RC000 to its take-off with Space, each action row's steps and needles read
// against `purlane plan`, the program killed halfway and started again.
#include <gtest/gtest.h>
#include <signal.h>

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

// The bed as README describes it: 200 needles, -100..100, three to a cell
// over 67 cells from column 7; a cell with a needle in WP shows it.
void ExpectBed(const Terminal& t, const std::vector<std::pair<int, int>>& work, int row) {
  std::vector<bool> inWork(67);
  for (const auto& [left, right] : work)
    for (int n = left; n <= right; ++n)
      if (n != 0) inWork[static_cast<std::size_t>((n + 100 - (n > 0 ? 1 : 0)) / 3)] = true;
  for (int cell = 0; cell < 67; ++cell) {
    const char32_t shown = t.At(7 + cell, 12).Char;
    const bool work = shown == U'\u2588' || shown == U'\u2592';
    ASSERT_EQ(work, inWork[static_cast<std::size_t>(cell)])
        << "cell " << cell << " at " << Rc(row) << "\n"
        << t.Screen();
  }
}

Launch Knit(const testing::ScratchFolder& state, std::vector<std::string> extra = {}) {
  Launch launch;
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

TEST(KnitAlongTerminal, TheBackFromRc000ToItsTakeOff) {
  const std::map<std::pair<int, int>, TableRow> table = BackTable();
  ASSERT_GT(table.size(), 10u);
  testing::ScratchFolder state;
  auto t = std::make_unique<Terminal>(Knit(state));
  ASSERT_TRUE(t->WaitForText("ROW COUNTER RC000")) << t->Screen();
  // The cast-on and the rib's transfer, then the body from RC000.
  t->Type(" ");
  ASSERT_TRUE(t->WaitForText("Space: one row knitted")) << t->Screen();
  t->Send("\033[6~");  // PgDn to the transfer
  ASSERT_TRUE(t->WaitForText("Transfer the ribber")) << t->Screen();
  t->Type("  ");
  ASSERT_TRUE(t->WaitForText("to the neck, then the right side")) << t->Screen();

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
      ASSERT_TRUE(t->WaitForText("Space: one row knitted")) << t->Screen();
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

}  // namespace
}  // namespace purlane::e2e
