#include "app/not_yet.h"
#include "app/services.h"

namespace purlane {

Keystroke SaveMeasurements(Pages& pages) {
  NotAvailableYet(pages, "Saving measurements is not available yet.");
  return {false, Key::Esc};
}

Keystroke RecallMeasurements(Pages& pages) {
  NotAvailableYet(pages, "Recalling measurements is not available yet.");
  return {false, Key::Esc};
}

}  // namespace purlane
