#pragma once
// Questions to the terminfo database, kept apart from the console because
// <term.h> defines macros such as `lines` and `columns`.

namespace purlane {

// Whether terminfo describes the terminal type `name`. Unlike a failed
// newterm, asking leaves nothing allocated behind.
bool KnownTerminalType(const char* name, int fd);

}  // namespace purlane
