#include "writer/instructions.h"

// Placeholder until the output stage lands.
namespace purlane {

std::optional<std::string> RefuseToWrite(const GarmentInfo&) { return std::nullopt; }
WriteOutcome WriteInstructions(Session&) { return {false, "Writing instructions is not available yet."}; }

}  // namespace purlane
