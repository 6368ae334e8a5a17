// The developers' guide draws the rooms of src/ and what each includes; the
// drawing and the code say the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace purlane {
namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

const fs::path kCheckout = fs::path(PURLANE_FIXTURES).parent_path().parent_path();

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "app", "views/window", "platform/graphics", "main.cpp": the room a path
// under src/ is in.
std::string RoomOf(const fs::path& path) {
  auto part = path.begin();
  const std::string first = part->string();
  if (++part == path.end()) return first;  // a file of src/ itself
  const std::string second = part->string();
  const bool inner = std::next(part) != path.end();
  if (inner &&
      ((first == "views" && second == "window") || (first == "platform" && second == "graphics")))
    return first + "/" + second;
  return first;
}

// Which rooms the files of each room include.
Graph Includes() {
  Graph includes;
  const std::regex include("#include \"([^\"]+)\"");
  const fs::path src = kCheckout / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const std::string room = RoomOf(fs::relative(entry.path(), src));
    includes[room];
    const std::string text = ReadText(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), include);
         it != std::sregex_iterator(); ++it) {
      const std::string other = RoomOf(fs::path((*it)[1].str()));
      if (other != room) includes[room].insert(other);
    }
  }
  return includes;
}

// The guide's drawing: lines of four blanks, a room, "->" and the rooms it
// includes, after the paragraph that introduces them.
Graph Drawn() {
  const std::string guide = ReadText(kCheckout / "docs" / "DEVELOPERS.md");
  std::istringstream lines(guide.substr(guide.find("the rooms of `src/` and what each includes")));
  const std::regex arrow(R"(^    (\S+) +-> (.+)$)");
  Graph drawn;
  std::string line;
  std::smatch m;
  bool begun = false;
  while (std::getline(lines, line)) {
    if (!std::regex_match(line, m, arrow)) {
      if (begun) break;
      continue;
    }
    begun = true;
    std::istringstream targets(m[2].str());
    for (std::string target; std::getline(targets >> std::ws, target, ',');)
      drawn[m[1].str()].insert(target);
  }
  return drawn;
}

bool Reaches(const Graph& graph, const std::string& from, const std::string& to) {
  std::set<std::string> seen;
  std::vector<std::string> open{from};
  while (!open.empty()) {
    const std::string room = open.back();
    open.pop_back();
    if (!seen.insert(room).second) continue;
    const auto next = graph.find(room);
    if (next == graph.end()) continue;
    for (const std::string& n : next->second) {
      if (n == to) return true;
      open.push_back(n);
    }
  }
  return false;
}

TEST(DevelopersGuide, DrawsEveryIncludeOfTheCodeAndNoOther) {
  const Graph code = Includes();
  const Graph drawn = Drawn();
  ASSERT_FALSE(drawn.empty()) << "no drawing of the rooms in docs/DEVELOPERS.md";
  for (const auto& [room, targets] : drawn)
    for (const std::string& target : targets) {
      const auto found = code.find(room);
      EXPECT_TRUE(found != code.end() && found->second.count(target) == 1)
          << "the guide draws " << room << " -> " << target << ", which no include makes";
    }
  for (const auto& [room, targets] : code) {
    EXPECT_TRUE(drawn.count(room) == 1 || !targets.empty() ||
                std::any_of(drawn.begin(), drawn.end(),
                            [&](const auto& d) { return d.second.count(room) == 1; }))
        << "the guide does not draw " << room;
    for (const std::string& target : targets)
      EXPECT_TRUE(Reaches(drawn, room, target))
          << room << " includes " << target << ", which the guide's drawing does not reach";
  }
}

}  // namespace
}  // namespace purlane
