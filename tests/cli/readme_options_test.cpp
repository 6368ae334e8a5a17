// The guide's table of options and the program's own table say the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"

namespace purlane {
namespace {

std::string Readme() {
  std::ifstream in(std::string(PURLANE_FIXTURES) + "/../../docs/GUIDE.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each `--option VALUE` in the first column of the table under "Command line",
// with the value it names, if any.
std::multimap<std::string, std::string> ReadmeOptions(const std::string& readme) {
  const std::size_t section = readme.find("\n## Command line\n");
  const std::size_t table = readme.find("\n| Option | Value |", section);
  std::multimap<std::string, std::string> options;
  std::istringstream lines(readme.substr(table + 1));
  std::string line;
  std::getline(lines, line);  // the heading
  std::getline(lines, line);  // |---|---|
  const std::regex cell("`(--[a-z-]+)( ([^`]+))?`");
  while (std::getline(lines, line) && line.rfind("| ", 0) == 0) {
    const std::string first = line.substr(2, line.find(" | ") - 2);
    for (auto it = std::sregex_iterator(first.begin(), first.end(), cell);
         it != std::sregex_iterator(); ++it)
      options.emplace((*it)[1].str(), (*it)[3].str());
  }
  return options;
}

TEST(ReadmeOptions, NameEveryOptionOfTheProgramAndNoOther) {
  const std::multimap<std::string, std::string> readme = ReadmeOptions(Readme());
  ASSERT_FALSE(readme.empty()) << "no table of options under \"## Command line\"";
  std::set<std::string> documented, program;
  for (const auto& [name, value] : readme) documented.insert(name);
  for (const Option& option : Options()) program.insert(std::string(option.Name));
  EXPECT_EQ(documented, program);
}

// A value in capitals is the option's value name; another is one of its choices.
TEST(ReadmeOptions, GiveTheValueTheProgramTakes) {
  for (const auto& [name, value] : ReadmeOptions(Readme())) {
    const Option* option = FindOption(name);
    if (option == nullptr || value.empty()) continue;
    SCOPED_TRACE(name + " " + value);
    EXPECT_FALSE(option->ValueName.empty()) << "the program's option takes no value";
    const bool named = std::all_of(value.begin(), value.end(), [](char c) {
      return std::isupper(static_cast<unsigned char>(c));
    });
    if (named) {
      EXPECT_EQ(value, option->ValueName);
    } else {
      const std::vector<std::string_view> choices = ChoicesOf(*option);
      EXPECT_NE(std::find(choices.begin(), choices.end(), value), choices.end());
    }
  }
}

// Whatever reads the tables (the help, a manual page, completions) finds every
// option listed by some command, and every command's groups among the options.
TEST(CommandTables, ListOnlyGroupsThatHaveOptionsAndEveryOptionsGroup) {
  std::set<OptionGroup> taken, offered;
  for (const Command* command : Commands()) {
    EXPECT_FALSE(command->Summary.empty()) << command->Name;
    for (OptionGroup group : command->Groups) taken.insert(group);
    for (OptionGroup group : command->Needs)
      EXPECT_TRUE(Takes(*command, group)) << command->Name << " needs what it does not take";
  }
  for (const Option& option : Options()) {
    offered.insert(option.Group);
    EXPECT_FALSE(HelpOf(option).empty()) << option.Name;
    EXPECT_EQ(HelpOf(option).find("{}"), std::string::npos) << option.Name;
  }
  EXPECT_EQ(taken, offered);
  for (OptionGroup group : offered) EXPECT_FALSE(GroupName(group).empty());
}

}  // namespace
}  // namespace purlane
