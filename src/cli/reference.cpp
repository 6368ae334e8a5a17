#include "cli/reference.h"

#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/option_values.h"
#include "cli/options.h"

#ifndef PURLANE_VERSION
#define PURLANE_VERSION "unknown"
#endif

namespace purlane {
namespace {

// The help's lines as one paragraph.
std::string Joined(std::string_view text) {
  std::string joined(text);
  for (char& c : joined)
    if (c == '\n') c = ' ';
  return joined;
}

// Text as roff prints it: its escape character and hyphens escaped, no line
// taken for a request.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  std::string lines;
  for (std::size_t start = 0; start <= out.size();) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) lines += "\\&";
    lines += line + (end < out.size() ? "\n" : "");
    start = end + 1;
  }
  return lines;
}

// The commands that take an option.
std::vector<const Command*> TakingCommands(const Option& option) {
  std::vector<const Command*> taking;
  for (const Command* command : Commands())
    if (Takes(*command, option.Group)) taking.push_back(command);
  return taking;
}

std::string CommandNames(const std::vector<const Command*>& commands) {
  std::string names;
  for (const Command* command : commands)
    names += (names.empty() ? "" : " ") + std::string(command->Name);
  return names;
}

// An option's choices, blank between them: "crew u v placket".
std::string ChoiceList(const Option& option) {
  std::string words;
  for (std::string_view word : ChoicesOf(option))
    words += (words.empty() ? "" : " ") + std::string(word);
  return words;
}

bool TakesFile(const Option& option) { return option.ValueName.starts_with("FILE"); }

// The first line of an option's help, as a short description.
std::string FirstLine(const Option& option) {
  const std::string help = HelpOf(option);
  return help.substr(0, help.find('\n'));
}

// Without the characters a shell's quoting or zsh's descriptions would take.
std::string Plain(std::string_view text) {
  std::string plain;
  for (char c : text)
    if (c != '\'' && c != '"' && c != '[' && c != ']' && c != ':' && c != '\\' && c != '`' &&
        c != '$')
      plain += c;
  return plain;
}

}  // namespace

std::string ManualPage() {
  std::string page = ".TH PURLANE 1 \"\" \"Purlane " PURLANE_VERSION "\" \"User Commands\"\n";
  // Left-aligned and unhyphenated, so the options and commands read as typed.
  page += ".ad l\n.nh\n";
  page +=
      ".SH NAME\npurlane \\- machine\\-knitting instructions for a sweater\n"
      ".SH SYNOPSIS\n.B purlane\n";
  for (const Command* command : Commands())
    page += ".br\n.B purlane " + Roff(command->Name) + "\n" + Roff(command->Usage) + "\n";
  page += ".br\n.B purlane \\-\\-help\n.br\n.B purlane \\-\\-version\n";
  page +=
      ".SH DESCRIPTION\n"
      "Purlane designs sweaters for a domestic knitting machine and writes the\n"
      "knitting instructions for them. With no arguments it is the interactive\n"
      "program, its pages in the terminal; with a command it does one thing without\n"
      "the screen.\n"
      ".SH COMMANDS\n";
  for (const Command* command : Commands()) {
    page += ".TP\n.B " + Roff(command->Name) + "\n" + Roff(Joined(command->About)) + "\n";
    std::vector<std::string> groups;
    for (OptionGroup group : command->Groups) groups.emplace_back(GroupName(group));
    std::string listed = InWords(groups);
    if (const std::size_t last = listed.rfind(" or "); last != std::string::npos)
      listed.replace(last, 4, " and ");
    page += ".IP\nIts options, under OPTIONS: the " + Roff(listed) + " options.\n";
    for (const OwnOptionHelp& own : command->OwnHelp)
      page += ".RS\n.TP\n.B " + Roff(own.Name) + "\n" + Roff(Joined(own.Help)) + "\n.RE\n";
    if (!command->AfterOptions.empty())
      page += ".IP\n" + Roff(Joined(command->AfterOptions)) + "\n";
  }
  page += ".SH OPTIONS\n";
  for (std::size_t g = 0; g < kOptionGroups; ++g) {
    const auto group = static_cast<OptionGroup>(g);
    std::string options;
    for (const Option& option : Options()) {
      if (option.Group != group) continue;
      options += ".TP\n.B " + Roff(option.Name);
      if (!option.ValueName.empty()) options += " " + Roff(option.ValueName);
      options += "\n" + Roff(Joined(HelpOf(option))) + "\n";
    }
    if (options.empty()) continue;
    std::string name(GroupName(group));
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    std::vector<const Command*> taking;
    for (const Command* command : Commands())
      if (Takes(*command, group)) taking.push_back(command);
    page += ".SS " + name + " options (" + CommandNames(taking) + ")\n" + options;
  }
  page +=
      ".TP\n.B \\-\\-help\nthis help, the same as the page's options and commands\n"
      ".TP\n.B \\-\\-version\nthe version\n"
      ".SH EXIT STATUS\n"
      "0 when what was asked for was written; 1 when it could not be (the reason is\n"
      "on standard error); 2 for bad usage.\n"
      ".SH SEE ALSO\n"
      "The guide in the source's docs folder; Seamly2D's individual measurements\n"
      "files (.vit) for \\-\\-vit.\n";
  return page;
}

std::string BashCompletion() {
  std::string script =
      "# bash completion for purlane, made from its own tables of options and commands\n"
      "_purlane() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  case $prev in\n";
  for (const Option& option : Options()) {
    if (option.ValueName.empty()) continue;
    script += "    " + std::string(option.Name) + ") ";
    if (const std::string words = ChoiceList(option); !words.empty()) {
      script += "COMPREPLY=($(compgen -W '" + words + "' -- \"$cur\")); return;;\n";
    } else if (TakesFile(option)) {
      script += "COMPREPLY=($(compgen -f -- \"$cur\")); return;;\n";
    } else {
      script += "COMPREPLY=(); return;;\n";
    }
  }
  std::string commands;
  for (const Command* command : Commands())
    commands += (commands.empty() ? "" : " ") + std::string(command->Name);
  script +=
      "  esac\n"
      "  if [[ $COMP_CWORD -eq 1 ]]; then\n"
      "    COMPREPLY=($(compgen -W '" +
      commands +
      " --help --version' -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  case ${COMP_WORDS[1]} in\n";
  for (const Command* command : Commands()) {
    std::string options;
    for (const Option& option : Options())
      if (Takes(*command, option.Group))
        options += (options.empty() ? "" : " ") + std::string(option.Name);
    script += "    " + std::string(command->Name) + ") COMPREPLY=($(compgen -W '" + options +
              " --help' -- \"$cur\"));;\n";
  }
  script +=
      "  esac\n"
      "}\n"
      "complete -F _purlane purlane\n";
  return script;
}

std::string ZshCompletion() {
  std::string script =
      "#compdef purlane\n"
      "# zsh completion for purlane, made from its own tables of options and commands\n"
      "_purlane() {\n"
      "  local -a commands\n"
      "  commands=(\n";
  for (const Command* command : Commands())
    script += "    '" + std::string(command->Name) + ":" + Plain(command->Summary) + "'\n";
  script +=
      "  )\n"
      "  if (( CURRENT == 2 )); then\n"
      "    _describe command commands\n"
      "    _arguments '--help[the options and commands]' '--version[the version]'\n"
      "    return\n"
      "  fi\n"
      "  local command=$words[2]\n"
      "  shift words\n"
      "  (( CURRENT-- ))\n"
      "  case $command in\n";
  for (const Command* command : Commands()) {
    script += "    " + std::string(command->Name) + ")\n      _arguments";
    for (const Option& option : Options()) {
      if (!Takes(*command, option.Group)) continue;
      script += " \\\n        '" + std::string(option.Name) + "[" + Plain(FirstLine(option)) + "]";
      if (!option.ValueName.empty()) {
        std::string action;
        const std::vector<std::string_view> choices = ChoicesOf(option);
        for (std::string_view word : choices)
          action += (action.empty() ? "(" : " ") + std::string(word);
        if (!action.empty()) action += ")";
        if (TakesFile(option)) action = "_files";
        script += ":" + Plain(option.ValueName) + ":" + action;
      }
      script += "'";
    }
    script += " \\\n        '--help[the options and commands]'\n      ;;\n";
  }
  script +=
      "  esac\n"
      "}\n"
      "_purlane \"$@\"\n";
  return script;
}

std::string FishCompletion() {
  std::string commands;
  for (const Command* command : Commands())
    commands += (commands.empty() ? "" : " ") + std::string(command->Name);
  std::string script =
      "# fish completion for purlane, made from its own tables of options and commands\n"
      "complete -c purlane -f\n"
      "complete -c purlane -n __fish_use_subcommand -l help -d 'the options and commands'\n"
      "complete -c purlane -n __fish_use_subcommand -l version -d 'the version'\n";
  for (const Command* command : Commands())
    script += "complete -c purlane -n __fish_use_subcommand -a " + std::string(command->Name) +
              " -d '" + Plain(command->Summary) + "'\n";
  for (const Option& option : Options()) {
    const std::string taking = CommandNames(TakingCommands(option));
    if (taking.empty()) continue;
    script += "complete -c purlane -n '__fish_seen_subcommand_from " + taking + "' -l " +
              std::string(option.Name.substr(2));
    if (const std::string words = ChoiceList(option); !words.empty()) {
      script += " -x -a '" + words + "'";
    } else if (TakesFile(option)) {
      script += " -r -F";
    } else if (!option.ValueName.empty()) {
      script += " -x";
    }
    script += " -d '" + Plain(FirstLine(option)) + "'\n";
  }
  return script;
}

}  // namespace purlane
