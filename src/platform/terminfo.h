#pragma once
// Questions to the terminfo database, kept apart from the console because
// <term.h> defines macros such as `lines` and `columns`.

#include <string>
#include <vector>

#include "platform/key_map.h"
#include "platform/outcome.h"

namespace purlane {

// Whether the screen can be drawn on terminal type `name`, and if not why not.
// Unlike a failed newterm, asking leaves nothing allocated behind.
Outcome TerminalTypeUsable(const char* name, int fd);

// Whether a file can still be opened to read a terminal's description: with
// no descriptor left (ulimit -n) the type would seem unknown.
Outcome DescriptionReadable();

// Why terminal type `name` could not be set up when its entry was not found:
// that it is not known, or that no file could be opened to read it.
std::string UnknownTerminal(const char* name);

// What the entry of terminal type `name` says its keys send, for the keys the
// program has a PC code for; nothing for an unknown type.
std::vector<KeySequence> TerminalKeySequences(const char* name, int fd);

}  // namespace purlane
