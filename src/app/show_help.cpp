/*
 * Passes the page's help request on with just its screen.
 */
#include "help/show_help.h"

#include "app/services.h"

namespace purlane {

void ShowHelp(PageContext& context) { ShowHelp(context.Screen); }

}  // namespace purlane
