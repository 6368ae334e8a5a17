#pragma once
// Questions to the terminfo database, kept apart from the console because
// <term.h> defines macros such as `lines` and `columns`.

#include <string>

namespace purlane {

// Empty when the screen can be drawn on terminal type `name`, else the reason
// why not. Unlike a failed newterm, asking leaves nothing allocated behind.
std::string TerminalTypeProblem(const char* name, int fd);

}  // namespace purlane
