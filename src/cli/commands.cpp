#include "cli/commands.h"

#include <algorithm>
#include <vector>

#include "cli/command_list.h"

namespace purlane {
namespace {

// A new command is a file of its own and a line here.
constexpr const Command* kCommands[] = {&kInstructionsCommand, &kPictureCommand, &kPlanCommand,
                                        &kMeasurementsCommand, &kYarnCommand,    &kKnitCommand};

bool Lists(std::span<const OptionGroup> groups, OptionGroup group) {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

std::string_view OwnHelpOf(const Command& command, std::string_view option) {
  for (const OwnOptionHelp& help : command.OwnHelp)
    if (help.Name == option) return help.Help;
  return {};
}

// The option's name and value in 24 columns, then its help, each further line
// of it under the first.
std::string OptionLines(const Option& option, const std::string& text) {
  std::string head = "  " + std::string(option.Name);
  if (!option.ValueName.empty()) head += " " + std::string(option.ValueName);
  constexpr std::size_t kHelpColumn = 24;
  head.resize(std::max(kHelpColumn, head.size() + 1), ' ');
  std::string lines;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines += (start == 0 ? head : std::string(kHelpColumn, ' ')) + text.substr(start, end - start) +
             "\n";
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::span<const Command* const> Commands() { return kCommands; }

const Command* FindCommand(std::string_view name) {
  for (const Command* command : kCommands)
    if (command->Name == name) return command;
  return nullptr;
}

bool Takes(const Command& command, OptionGroup group) { return Lists(command.Groups, group); }
bool Needs(const Command& command, OptionGroup group) { return Lists(command.Needs, group); }

// The usage, then each command with the options it is the first to list, or
// reads otherwise than the commands before it.
std::string HelpText() {
  std::string text = "Usage: purlane                       the interactive program\n";
  for (const Command* command : kCommands)
    text +=
        "       purlane " + std::string(command->Name) + " " + std::string(command->Usage) + "\n";
  text += "       purlane --help | --version\n";
  std::vector<OptionGroup> listed;
  for (const Command* command : kCommands) {
    text += "\n" + std::string(command->About) + "\n";
    std::string options;
    for (const Option& option : Options()) {
      if (!Takes(*command, option.Group)) continue;
      const std::string_view own = OwnHelpOf(*command, option.Name);
      if (!own.empty())
        options += OptionLines(option, std::string(own));
      else if (!Lists(listed, option.Group))
        options += OptionLines(option, HelpOf(option));
    }
    listed.insert(listed.end(), command->Groups.begin(), command->Groups.end());
    if (!options.empty()) text += "\n" + options;
    if (!command->AfterOptions.empty()) text += "\n" + std::string(command->AfterOptions) + "\n";
  }
  text +=
      "\nExit status: 0 written, 1 the instructions, the picture or the plan could\n"
      "not be written, 2 bad usage.\n";
  return text;
}

}  // namespace purlane
