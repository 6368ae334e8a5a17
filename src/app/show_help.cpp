#include "help/show_help.h"

#include "app/services.h"

namespace purlane {

void ShowHelp(Pages& pages) { ShowHelp(pages.Screen); }

}  // namespace purlane
