#include "writer/instructions.h"

#include "writer/output.h"

namespace purlane {

Outcome CheckWritable(const GarmentInfo& garment) {
  // The neckbands divide by both gauges; "!(x > 0)" also catches a NaN.
  bool stitch = !(garment.StitchGauge > 0);
  bool row = !(garment.RowGauge > 0);
  if (stitch && row)
    return Outcome::Failure(
        "Cannot write instructions: the stitch and row gauges must be more than 0.");
  if (stitch)
    return Outcome::Failure("Cannot write instructions: the stitch gauge must be more than 0.");
  if (row) return Outcome::Failure("Cannot write instructions: the row gauge must be more than 0.");
  return Outcome::Success();
}

Outcome DeliverInstructions(Session& session, const Delivery& delivery, const Platform& platform) {
  if (Outcome writable = CheckWritable(session.Garment); !writable) return writable;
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
