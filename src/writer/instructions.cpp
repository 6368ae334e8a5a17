#include "writer/instructions.h"

#include "pattern/knittable.h"
#include "writer/output.h"

namespace purlane {

Outcome CheckWritable(const Session& session) {
  return CheckKnittable(session.Garment, session.Sizes);
}

Outcome DeliverInstructions(Session& session, const Delivery& delivery, const Platform& platform) {
  if (Outcome writable = CheckWritable(session); !writable) return writable;
  return DeliverDocument([&session](std::ostream& out) { WriteDocument(out, session); },
                         session.Garment.GarmentName.view(), delivery, platform);
}

Outcome WriteInstructions(Session& session, const Platform& platform) {
  Delivery delivery;
  const std::string& destination = session.Garment.OutputFile.str();
  if (destination == kPrinterDestination) {
    delivery.Kind = DeliveryKind::Printer;
  } else if (destination.empty()) {
    return Outcome::Failure("Cannot write instructions: no file name is given for them.");
  } else {
    delivery.Path = destination;
  }
  return DeliverInstructions(session, delivery, platform);
}

}  // namespace purlane
