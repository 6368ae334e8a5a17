// `purlane measurements`: the document's last section alone, refused as the
// instructions are, and the guide's copy of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/command_call.h"
#include "support/lines.h"
#include "support/scratch.h"

namespace purlane {
namespace {

// PURLANE_FIXTURES has to expand to a string literal, because the path is joined by literal
// concatenation at compile time.
const std::string kCustom = PURLANE_FIXTURES "/measurements/CUSTOM.TXT";

using testing::Call;
using testing::Called;

// The pages without their frame: each body line less its 8-blank margin.
std::string Unpaged(const std::string& pages) {
  // A line with fewer than eight leading blanks is dropped, while one of exactly eight comes out
  // as an empty line. A body line containing "page " is lost too, so both texts of a comparison
  // have to pass through here.
  std::string text;
  for (const std::string& line : testing::SplitLines(pages))
    if (line.rfind("        ", 0) == 0 && line.find("page ") == std::string::npos)
      text += line.substr(8) + "\n";
  return text;
}

TEST(MeasurementsCommand, PrintsTheDocumentsLastSection) {
  for (const std::vector<std::string>& garment :
       {std::vector<std::string>{"--size", "M46"},
        {"--measurements", kCustom, "--body", "dropped", "--neck", "v"}}) {
    // Both commands get the same garment options, so a difference between the two texts can only
    // come from the commands.
    std::vector<std::string> table{"measurements"}, pages{"instructions", "--output", "-"};
    table.insert(table.end(), garment.begin(), garment.end());
    pages.insert(pages.end(), garment.begin(), garment.end());
    const Called measured = Call(table), written = Call(pages);
    ASSERT_EQ(measured.Status, 0) << measured.Errors;
    ASSERT_EQ(written.Status, 0) << written.Errors;
    EXPECT_TRUE(measured.Errors.empty());
    const std::string document = Unpaged(written.Document);
    // Its lines end the document (the page's margin takes a blank line's
    // blanks).
    const std::string section = Unpaged([&] {
      // The table is printed without a margin, so it gets the eight blanks first; otherwise
      // Unpaged would drop its lines.
      std::string indented;
      for (const std::string& line : testing::SplitLines(measured.Out))
        indented += "        " + line + "\n";
      return indented;
    }());
    // Without this stop a document shorter than the section would make the unsigned subtraction
    // below wrap, and substr would throw instead of reporting a failed comparison.
    ASSERT_GE(document.size(), section.size());
    EXPECT_EQ(document.substr(document.size() - section.size()), section);
  }
}

TEST(MeasurementsCommand, RefusesWhatTheInstructionsRefuse) {
  struct Case {
    std::vector<std::string> options;
    int status;
  };
  const Case cases[] = {
      {{"--stitch-gauge", "0"}, 1}, {{"--size", "M40", "--row-gauge", "0.1"}, 1},
      {{"--piece", "back"}, 2},     {{"--output", "-"}, 2},
      {{"--printer"}, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> table{"measurements"}, pages{"instructions", "--output", "-"};
    table.insert(table.end(), c.options.begin(), c.options.end());
    pages.insert(pages.end(), c.options.begin(), c.options.end());
    const Called measured = Call(table);
    EXPECT_EQ(measured.Status, c.status) << c.options[0];
    EXPECT_TRUE(measured.Out.empty()) << c.options[0];
    // Only the refusals with status 1 have to match the instructions' message word for word. For
    // status 2 the status and the empty output are enough, and the second command is not run.
    if (c.status == 1) {
      EXPECT_EQ(measured.Errors, Call(pages).Errors) << c.options[0];
    }
  }
}

// The guide shows the table of examples/CUSTOM.TXT as the program prints it,
// in inches and in centimetres, and a raglan's.
TEST(MeasurementsCommand, TheReadmesTableIsThePrograms) {
  const std::string readme = testing::ReadAll(PURLANE_FIXTURES "/../../docs/GUIDE.md");
  struct Shown {
    std::string command;  // as the guide writes it after "purlane "
    std::vector<std::string> args;
  };
  const std::vector<Shown> tables = {
      {"measurements --measurements examples/CUSTOM.TXT",
       {"measurements", "--measurements", kCustom}},
      {"measurements --measurements examples/CUSTOM.TXT --units cm",
       {"measurements", "--measurements", kCustom, "--units", "cm"}},
      {"measurements --size M40 --body raglan",
       {"measurements", "--size", "M40", "--body", "raglan"}},
  };
  for (const Shown& table : tables) {
    const std::string command = "purlane " + table.command;
    const std::size_t at = readme.find(command + "\n");
    ASSERT_NE(at, std::string::npos) << "the guide has no " << command;
    // The indented block after the next paragraph.
    std::string shown;
    bool started = false;
    std::istringstream in(readme.substr(readme.find('\n', at) + 1));
    for (std::string line; std::getline(in, line);) {
      const bool indented = line.rfind("    ", 0) == 0;
      if (!started && indented) started = true;
      if (!started) continue;
      if (!indented && !line.empty()) break;
      shown += (line.empty() ? "" : line.substr(4)) + "\n";
    }
    while (shown.size() > 1 && shown.substr(shown.size() - 2) == "\n\n") shown.pop_back();
    const Called measured = Call(table.args);
    ASSERT_EQ(measured.Status, 0) << measured.Errors;
    EXPECT_EQ(shown, measured.Out) << command;
  }
}

}  // namespace
}  // namespace purlane
