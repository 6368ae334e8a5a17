// `purlane plan`: the table of one piece read against the document of the same
// garment, for one garment of each body and neck and for the short cap and the
// shallow back neck of a small size at coarse gauges.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/command_call.h"
#include "support/lines.h"
#include "support/scratch.h"

namespace purlane {
namespace {

using testing::Call;
using testing::Called;

// One line of the table: the row, the carriage, the work before and after,
// what to do (its further lines joined to it).
struct TableRow {
  std::string Row, Carriage, Before, After, ToDo;
};

// Columns are two blanks apart at least; what to do starts in column 56 and
// goes on there on the lines below.
std::vector<TableRow> TableOf(const std::string& table) {
  constexpr std::size_t kToDo = 56;
  std::vector<TableRow> rows;
  const std::regex columns(R"((RC\d+) {2,}(left|right) {2,}(.+?) {2,}(.+?)(?: {2,}(.*))?$)");
  const std::regex reading(R"((?:K straight to RC|Reset RC to )(\d+))");
  for (const std::string& line : testing::SplitLines(table)) {
    std::smatch m;
    if (std::regex_search(line, m, reading)) {
      EXPECT_GE(m[1].length(), 3) << line;
    }
    if (line.rfind("RC", 0) == 0 && std::regex_match(line, m, columns)) {
      // The table reads as the machine's counter does, "RC046"; the rows are
      // kept in the document's own form, "RC46", to compare with it.
      const std::string digits = m[1].str().substr(2);
      EXPECT_GE(digits.size(), 3u) << line;
      const int row = std::stoi(digits);
      rows.push_back({row == 0 ? "RC000" : "RC" + std::to_string(row), m[2], m[3], m[4], m[5]});
    } else if (!rows.empty() && line.size() > kToDo && line.find_first_not_of(' ') == kToDo) {
      // What to do, carried over.
      rows.back().ToDo += (rows.back().ToDo.empty() ? "" : " ") + line.substr(kToDo);
    }
  }
  return rows;
}

// The document's section between two headings, its lines joined.
std::string Section(const std::string& document, const std::string& heading,
                    const std::string& next) {
  const std::size_t from = document.find(heading);
  const std::size_t to = document.find(next, from);
  std::string text = document.substr(from, to - from);
  std::string joined;
  const std::regex pageHeader(R"( {2,}page \d+$)");
  for (const std::string& line : testing::SplitLines(text)) {
    std::size_t start = line.find_first_not_of(" \f");  // a page's form feed too
    if (start == std::string::npos || std::regex_search(line, pageHeader)) continue;
    joined += " " + line.substr(start);
  }
  return joined;
}

std::vector<std::string> AllOf(const std::string& text, const std::regex& pattern, int group) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it)
    found.push_back((*it)[group]);
  return found;
}

bool SomeRow(const std::vector<TableRow>& rows, const std::function<bool(const TableRow&)>& is) {
  return std::any_of(rows.begin(), rows.end(), is);
}

// What to do on the row says it, first in its row ("Take off ...") or after
// another action ("...; take off ...").
bool Mentions(const TableRow& row, std::string said) {
  std::string todo = row.ToDo;
  for (std::string* text : {&todo, &said})
    if (!text->empty()) (*text)[0] = static_cast<char>(std::tolower((*text)[0]));
  return todo.find(said) != std::string::npos;
}

// The rows a document's piece names: every "RCnnn" it gives, each repeat of
// a sequence "RCa to RCb: dec 1s-3r-12x" (a decrease or a hold on the first
// row of its repeat, an increase on the last), and the end of the rib.
std::set<int> DocumentRows(const std::string& text) {
  std::set<int> rows;
  const std::regex named(R"(RC ?(\d+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), named);
       it != std::sregex_iterator(); ++it)
    rows.insert(std::stoi((*it)[1]));
  const std::regex sequence(R"(RC(\d+) to RC\d+: (dec|inc)? ?(\d+)s-(\d+)r-(\d+)x)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), sequence);
       it != std::sregex_iterator(); ++it) {
    const int from = std::stoi((*it)[1]);
    const int every = std::stoi((*it)[4]);
    const int late = (*it)[2] == "inc" ? every - 1 : 0;
    for (int j = 0; j < std::stoi((*it)[5]); ++j) rows.insert(from + every * j + late);
  }
  // A bind-off "at the beginning of this and the next row".
  const std::regex twoRows(
      R"(RC ?(\d+)[.,](?:(?!RC).)*?BO \d+ sts at the beginning of this and the next row)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), twoRows);
       it != std::sregex_iterator(); ++it)
    rows.insert(std::stoi((*it)[1]) + 1);
  const std::regex rib(R"(rib\.  K (\d+) rows)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), rib); it != std::sregex_iterator();
       ++it)
    rows.insert(std::stoi((*it)[1]));
  return rows;
}

// The document and the plan, row by row: each row the plan lists is one the
// document names (the take-off a row after the back's last short row, which
// its "K one row over all sts" knits, apart), and where the document says
// where the carriage is, the plan has it there on that row.
void ReadRowByRow(const std::string& piece, const std::string& text,
                  const std::vector<TableRow>& table) {
  const std::set<int> rows = DocumentRows(text);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int row = std::stoi(table[i].Row.substr(2));
    const bool lastOfBack = piece == "back" && i + 1 == table.size();
    EXPECT_TRUE(rows.count(row) != 0 || lastOfBack)
        << piece << ": the plan's " << table[i].Row << " (" << table[i].ToDo
        << ") is on no row of the document";
  }
  // "RC262, carriage at right", "RC273, carriage at the neck edge" (the
  // right front's, at its left).
  const std::regex said(R"(RC(\d+), carriage at (left|right|the neck edge))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), said); it != std::sregex_iterator();
       ++it) {
    const std::string row = "RC" + (*it)[1].str();
    const std::string side = (*it)[2] == "the neck edge" ? "left" : (*it)[2].str();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const TableRow& r) { return r.Row == row; });
    ASSERT_NE(found, table.end()) << piece << ": " << row;
    EXPECT_EQ(found->Carriage, side) << piece << ": " << row;
  }
}

TEST(PlanCommand, EachPieceAgreesWithItsDocument) {
  const std::regex work(R"((?:leaving|making|The work is on|K one row over) )"
                        R"((n\[-?\d+\.\.-?\d+\], \d+ sts?))");
  const std::regex listed(R"(RC(\d+)  (n\[-?\d+\.\.-?\d+\], \d+ sts?|all in HP))");
  const std::regex castOn(R"(Cast on (\d+) stitches between (n\[-?\d+\.\.-?\d+\]))");
  const std::regex takeOff(R"((left shoulder|neck|right shoulder): +n\[ *(-?\d+)\.\. *(-?\d+)\])");
  std::vector<std::vector<std::string>> garments;
  for (const char* body : {"set-in", "dropped", "raglan"})
    for (const char* neck : {"crew", "u", "v", "placket"})
      garments.push_back({"--size", "M40", "--body", body, "--neck", neck});
  // A short cap that decreases every row and two at a time at its top, and a
  // back neck a two-row step below the top of a bulky child's size.
  garments.push_back(
      {"--size", "C2", "--body", "set-in", "--stitch-gauge", "6", "--row-gauge", "8"});
  garments.push_back(
      {"--size", "C2", "--body", "dropped", "--stitch-gauge", "3", "--row-gauge", "4"});
  for (const std::vector<std::string>& garment : garments) {
    std::string named;
    for (const std::string& word : garment) named += " " + word;
    SCOPED_TRACE(named);
    std::vector<std::string> instructions{"instructions", "--output", "-"};
    instructions.insert(instructions.end(), garment.begin(), garment.end());
    const Called document = Call(instructions);
    ASSERT_EQ(document.Status, 0) << document.Errors;
    const std::string back = Section(document.Document, "B A C K", "F R O N T");
    const std::string front = Section(document.Document, "F R O N T", "S L E E V E S");
    const std::string sleeve = Section(document.Document, "S L E E V E S", "F I N I S H I N G");

    std::map<std::string, std::vector<TableRow>> tables;
    for (const char* piece : {"back", "front", "sleeve"}) {
      std::vector<std::string> args{"plan", "--piece", piece};
      args.insert(args.end(), garment.begin(), garment.end());
      const Called plan = Call(args);
      ASSERT_EQ(plan.Status, 0) << plan.Errors;
      EXPECT_EQ(plan.Errors, "");
      for (const std::string& line : testing::SplitLines(plan.Out))
        EXPECT_LE(line.size(), 80u) << line;
      tables[piece] = TableOf(plan.Out);
      ASSERT_FALSE(tables[piece].empty()) << plan.Out;
    }

    // Every block the document says is in work is one the table reaches.
    for (const auto& [piece, text] :
         {std::pair{"back", back}, std::pair{"front", front}, std::pair{"sleeve", sleeve}}) {
      for (const std::string& block : AllOf(text, work, 1)) {
        EXPECT_TRUE(
            SomeRow(tables[piece],
                    [&](const TableRow& r) { return r.After == block || r.Before == block; }))
            << piece << ": " << block;
      }
      const std::vector<std::string> cast = AllOf(text, castOn, 0);
      ASSERT_EQ(cast.size(), 1u) << piece;
      std::smatch c;
      std::regex_search(cast[0], c, castOn);
      // The cast-on, then the rib knitted on it.
      EXPECT_EQ(
          tables[piece].front().ToDo.rfind("Cast on " + c[1].str() + " sts, " + c[2].str(), 0), 0u)
          << piece << ": " << tables[piece].front().ToDo;
    }
    // The back's rows as the document lists them.
    std::smatch m;
    for (auto it = std::sregex_iterator(back.begin(), back.end(), listed);
         it != std::sregex_iterator(); ++it) {
      const std::string row = "RC" + (*it)[1].str();
      const std::string after = (*it)[2] == "all in HP" ? "-" : (*it)[2].str();
      EXPECT_TRUE(SomeRow(tables["back"],
                          [&](const TableRow& r) { return r.Row == row && r.After == after; }))
          << row << " " << after;
    }
    // The parts come off on the needles the document names.
    for (auto it = std::sregex_iterator(back.begin(), back.end(), takeOff);
         it != std::sregex_iterator(); ++it) {
      const std::string off =
          "take off n[" + (*it)[2].str() + ".." + (*it)[3].str() + "] for the " + (*it)[1].str();
      EXPECT_TRUE(SomeRow(tables["back"], [&](const TableRow& r) { return Mentions(r, off); }))
          << off;
    }
    // A raglan's front and sleeve tops come off for the neck; the others' for the shoulders, and
    // their sleeves are bound off.
    const bool raglan = named.find("raglan") != std::string::npos;
    const std::regex frontOff(
        raglan ? R"(The work is on n\[(-?\d+)\.\.(-?\d+)\], \d+ sts, all in WP\.  Take these)"
                 R"(.*Take the left front's top off on +n\[(-?\d+)\.\.(-?\d+)\])"
               : R"(Take off n\[ *(-?\d+)\.\. *(-?\d+)\] for the right shoulder)"
                 R"(.*Take left front off on +\[ *(-?\d+)\.\. *(-?\d+)\])");
    ASSERT_TRUE(std::regex_search(front, m, frontOff));
    for (const auto& [left, right, part] :
         {std::tuple{m[1].str(), m[2].str(), raglan ? "neck" : "right"},
          std::tuple{m[3].str(), m[4].str(), raglan ? "neck" : "left"}}) {
      const std::string off = "take off n[" + left + ".." + right + "] for the " + part;
      EXPECT_TRUE(SomeRow(tables["front"], [&](const TableRow& r) { return Mentions(r, off); }))
          << off;
    }
    EXPECT_NE(tables["sleeve"].back().ToDo.find(raglan ? "Take off n[" : "BO all sts"),
              std::string::npos);
    for (const auto& [piece, text] :
         {std::pair{"back", back}, std::pair{"front", front}, std::pair{"sleeve", sleeve}})
      ReadRowByRow(piece, text, tables[piece]);
  }
}

TEST(PlanCommand, AsksForAPieceAndWritesOnlyToStandardOutput) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* error;
  } cases[] = {
      {{"plan", "--size", "M40"}, 2, "a plan needs --piece back, front or sleeve"},
      {{"plan", "--piece", "collar"}, 2, "--piece takes back, front or sleeve"},
      {{"plan", "--piece", "back", "--output", "plan.txt"},
       2,
       "a plan is written to standard output"},
      {{"plan", "--piece", "back", "--stitch-gauge", "0"}, 1, "stitch gauge must be more than 0"},
  };
  for (const Case& c : cases) {
    const Called run = Call(c.args);
    EXPECT_EQ(run.Status, c.status) << c.args.back();
    EXPECT_NE(run.Errors.find(c.error), std::string::npos) << run.Errors;
    EXPECT_EQ(run.Out, "");
  }
}

}  // namespace
}  // namespace purlane
