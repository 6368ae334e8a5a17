#include "app/not_yet.h"
#include "app/services.h"

namespace purlane {

void ShowHelp(Pages& pages) { NotAvailableYet(pages, "Help is not available yet."); }

}  // namespace purlane
