#include "app/not_yet.h"
#include "app/services.h"

namespace purlane {

void MeasurementsPage(Pages& pages) {
  NotAvailableYet(pages, "The measurements page is not available yet.");
}

}  // namespace purlane
