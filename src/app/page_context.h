#pragma once
// What every page and service works with: the screen, the one session and the
// rest of the machine (clock, files, printer). What a page shows and where its
// cursor stands belong to the page itself.

#include <functional>

#include "pattern/session.h"
#include "platform/console.h"
#include "platform/platform.h"

namespace purlane {

struct PageContext {
  PageContext(Console& screen, Session& data, Platform system = MachinePlatform())
      : Screen(screen), Data(data), System(system) {}
  Console& Screen;
  Session& Data;
  Platform System;
};

// A service that has drawn over its page and goes on running (the picture
// chooser between pictures) asks the page to draw itself again with this.
using RedrawPage = std::function<void()>;

}  // namespace purlane
