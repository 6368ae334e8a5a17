#pragma once
// F4 with the writing itself passed in, so the screen side can be tried
// against any outcome.

#include <functional>

#include "app/services.h"
#include "writer/instructions.h"

namespace purlane {

using DocumentWriter = std::function<Outcome(const Design&)>;

inline constexpr std::string_view kWritingNotice = "Writing instructions...please wait.";

// Refuses a garment the writer cannot serve, else shows the notice while
// `write` runs and a message box when it fails.
void InstructionWriter(PageContext& context, const DocumentWriter& write);

}  // namespace purlane
