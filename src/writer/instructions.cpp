#include "writer/instructions.h"

#include "writer/output.h"

namespace purlane {

std::optional<std::string> RefuseToWrite(const GarmentInfo& garment) {
  // The neckbands divide by both gauges; "!(x > 0)" also catches a NaN.
  bool stitch = !(garment.StitchGauge > 0);
  bool row = !(garment.RowGauge > 0);
  if (stitch && row)
    return "Cannot write instructions: the stitch and row gauges must be more than 0.";
  if (stitch) return "Cannot write instructions: the stitch gauge must be more than 0.";
  if (row) return "Cannot write instructions: the row gauge must be more than 0.";
  return std::nullopt;
}

WriteOutcome DeliverInstructions(Session& session, const Delivery& delivery) {
  if (auto refusal = RefuseToWrite(session.Garment)) return {false, *refusal};
  return DeliverDocument([&session](std::ostream& out) { WriteDocument(out, session); },
                         session.Garment.GarmentName.view(), delivery);
}

WriteOutcome WriteInstructions(Session& session) {
  Delivery delivery;
  const std::string& destination = session.Garment.OutputFile.str();
  if (destination == kPrinterDestination) {
    delivery.Kind = DeliveryKind::Printer;
  } else if (destination.empty()) {
    return {false, "Cannot write instructions: no file name is given for them."};
  } else {
    delivery.Path = destination;
    delivery.ShownName = destination;
  }
  return DeliverInstructions(session, delivery);
}

}  // namespace purlane
