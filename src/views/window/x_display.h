#pragma once
// Whether an X display is there before SDL is let near it: a server that is
// stopped, or a host that takes the connection and says nothing, would
// otherwise hold the program for good.

#include <chrono>
#include <string>

#include "platform/console.h"
#include "platform/outcome.h"

namespace purlane {

using SteadyClock = std::chrono::steady_clock;

// Whether the X display answers within two seconds. A display of this machine
// that has no server fails at once, and is left to SDL to say so.
Outcome XDisplayAnswers(const std::string& display, Console* console);

}  // namespace purlane
