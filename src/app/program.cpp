#include "app/program.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/main_loop.h"
#include "app/starting_garment.h"
#include "platform/files.h"
#include "platform/terminal_console.h"
#include "screen/colours.h"

namespace purlane {

void StartupService(PageContext& context) {
  const CalendarDate today = context.System.Calendar.Today();
  SetStartingGarment(context.Data, today.Year, today.Month, today.Day);
}

// Leaves a blank screen behind rather than half a page.
void ShutdownService(PageContext& context) {
  SelectColours(context.Screen, ColourScheme::NormalText);
  context.Screen.Clear();
}

void RunGarmentPages(Console& console, Session& session, const Platform& platform) {
  session.Title = kTitle;
  PageContext context(console, session, platform);
  StartupService(context);
  GarmentPageState page;
  MainLoop(context, page);
  ShutdownService(context);
}

int RunInteractive() {
  // Declared outside the block so that the text outlives the console, whose destruction at the
  // closing brace must come before the message is printed.
  std::string failure;
  {
    OutcomeOf<std::unique_ptr<TerminalConsole>> opened = TerminalConsole::Open();
    // No console is held here, so the message can be printed at once.
    if (!opened) {
      std::fprintf(stderr, "purlane: %s\n", opened.Message().c_str());
      return 1;
    }
    std::unique_ptr<TerminalConsole> console = std::move(opened).Value();
    try {
      Session session;
      RunGarmentPages(*console, session);
      return 0;
    } catch (const std::exception& e) {
      // Copied because the exception object is gone once the handler ends.
      failure = e.what();
    } catch (...) {
      failure = "an unexpected failure";
    }
  }  // the console is gone and the terminal restored before the message
  std::fprintf(stderr, "purlane: %s\n", failure.c_str());
  return 1;
}

}  // namespace purlane
