#include "app/not_yet.h"
#include "app/services.h"

namespace purlane {

Keystroke ShowGarmentPictures(Pages& pages) {
  NotAvailableYet(pages, "Garment pictures are not available yet.");
  return PlainKey(Key::Esc);
}

}  // namespace purlane
