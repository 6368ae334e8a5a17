#pragma once
// The manual page and the shell completions, made from the same two tables as
// --help (the options and the commands), so that none of them can say
// something the program does not do.

#include <string>

namespace purlane {

// purlane(1), in the man macros.
std::string ManualPage();

// For bash (bash-completion's folder), zsh (site-functions) and fish
// (vendor_completions.d).
std::string BashCompletion();
std::string ZshCompletion();
std::string FishCompletion();

}  // namespace purlane
