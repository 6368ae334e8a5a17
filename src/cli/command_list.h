#pragma once
// The commands, each defined in its own file.

#include "cli/commands.h"

namespace purlane {

extern const Command kInstructionsCommand;
extern const Command kPictureCommand;
extern const Command kPlanCommand;
extern const Command kMeasurementsCommand;
extern const Command kYarnCommand;
extern const Command kKnitCommand;

}  // namespace purlane
