#pragma once
// The commands, one row each, each defined in a file of its own with its help
// and its run: what --help, the manual page and the shell completions list.

#include <span>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "platform/outcome.h"

namespace purlane {

struct CommandLineContext;
struct Request;
struct Session;

// What an option means for a command that reads it otherwise than its row.
struct OwnOptionHelp {
  std::string_view Name;
  std::string_view Help;
};

using CommandRun = Outcome (*)(const Request& r, const CommandLineContext& context,
                               Session& session);

struct Command {
  std::string_view Name = {};     // "picture"
  std::string_view Summary = {};  // one line: "draw one piece to scale"
  std::string_view Noun = {};     // what its usage messages call what it writes: "a picture"
  // What it takes after its name in the usage line.
  std::string_view Usage = {};
  // The groups of options it takes, and of those the ones it needs an option of.
  std::span<const OptionGroup> Groups = {};
  std::span<const OptionGroup> Needs = {};
  std::string_view OutputName = {};  // the FILE of --output in its messages, when needed
  std::string_view About = {};       // its paragraph in the help
  std::span<const OwnOptionHelp> OwnHelp = {};
  std::string_view AfterOptions = {};  // a paragraph after its options, if any
  // What it checks of the options once all are read, beyond the groups.
  Outcome (*Check)(const Request& r) = nullptr;
  CommandRun Run = nullptr;
};

// Every command, in the order of the help.
std::span<const Command* const> Commands();
const Command* FindCommand(std::string_view name);
bool Takes(const Command& command, OptionGroup group);
bool Needs(const Command& command, OptionGroup group);

// `purlane --help`, from the two tables.
std::string HelpText();

}  // namespace purlane
