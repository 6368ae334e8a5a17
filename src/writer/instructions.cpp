/*
 * Turns the garment's output setting into a delivery, printer or file, and passes the document
 * writer on as a callback for DeliverDocument to run and page.
 */
#include "writer/instructions.h"

#include "writer/output.h"

namespace purlane {

Outcome DeliverInstructions(const Design& design, const Delivery& delivery,
                            const Platform& platform) {
  return DeliverDocument([&design](std::ostream& out) { WriteDocument(out, design); },
                         design.Garment.GarmentName.view(), delivery, platform);
}

Outcome WriteInstructions(const Design& design, const Platform& platform) {
  Delivery delivery;
  const std::string& destination = design.Garment.OutputFile.str();
  if (destination == kPrinterDestination) {
    delivery.Kind = DeliveryKind::Printer;
  } else if (destination.empty()) {
    // Refused before the document is written, so no destination is touched.
    return Outcome::Failure("Cannot write instructions: no file name is given for them.");
  } else {
    delivery.Path = destination;
  }
  return DeliverInstructions(design, delivery, platform);
}

}  // namespace purlane
