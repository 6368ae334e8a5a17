#pragma once

#include "app/page_context.h"

namespace purlane {

// The whole program: with no arguments the interactive one, otherwise the
// command line. Returns the exit status.
int RunProgram(int argc, char** argv);

// The interactive run on a console: start-up, the Garment Information page
// until F10, shut-down.
void RunGarmentPages(Console& console, Session& session,
                     const Platform& platform = MachinePlatform());

// The starting garment, with the clock's date.
void StartupService(PageContext& context);
void ShutdownService(PageContext& context);

}  // namespace purlane
