#pragma once
// The command line's options, one row each: what --help, the manual page and
// the shell completions are made from, and what reads each value.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace purlane {

struct Request;

// The options that go together: a command takes some groups and refuses the
// rest. Every command takes the garment's.
enum class OptionGroup : std::uint8_t {
  Garment,      // the garment and its measurements
  Destination,  // --output, --printer
  Piece,        // --piece
  Export,       // --export-vit
  Yarn,         // the yarn estimate's swatch, yarn and packaging
  Knit,         // the knit-along's
  Sheet,        // a true-size picture's scale and paper
};
inline constexpr std::size_t kOptionGroups = 7;

// "garment", "destination", ...: a group's name for the manual and completions.
std::string_view GroupName(OptionGroup group);

struct Option;
// Reads the option's value and writes it where it goes, or says what the
// option takes.
using OptionTaker = Outcome (*)(const Option& option, std::string_view value, Request& r);

struct Option {
  std::string_view Name = {};       // "--name"
  std::string_view ValueName = {};  // "TEXT"; empty for an option without a value
  OptionGroup Group = OptionGroup::Garment;
  // Its lines in the help; {} stands for the figure or the choices.
  std::string_view Help = {};
  // The number the help names: the capacity of the field it sets, or a default.
  std::size_t Figure = 0;
  OptionTaker Take = nullptr;
  // What a text may hold, and in words for its message.
  bool (*Allowed)(char) = nullptr;
  std::string_view AllowedWords = {};
  // The words of a choice, when the value is one.
  std::vector<std::string_view> (*Choices)() = nullptr;
};

// Every option, in the order of the help.
std::span<const Option> Options();
const Option* FindOption(std::string_view name);

// The option's help with its figure or choices filled in; lines end in \n
// between them, not after the last.
std::string HelpOf(const Option& option);
// The words a choice takes ("set-in", "dropped"); none for other values.
std::vector<std::string_view> ChoicesOf(const Option& option);

}  // namespace purlane
