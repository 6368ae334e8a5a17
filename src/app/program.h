#pragma once

#include "app/page_context.h"

namespace purlane {

// The interactive program on the terminal, as it runs with no arguments.
// Returns the exit status.
int RunInteractive();

// The interactive run on a console: start-up, the Garment Information page
// until F10, shut-down.
void RunGarmentPages(Console& console, Session& session,
                     const Platform& platform = MachinePlatform());

// The starting garment, with the clock's date.
void StartupService(PageContext& context);
void ShutdownService(PageContext& context);

}  // namespace purlane
