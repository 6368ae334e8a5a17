#pragma once
// The document's last section: the finished measurements, as a short table.

#include <ostream>

#include "pattern/design.h"

namespace purlane {

// Its heading, a line on what the figures are, the table and a line on the
// seams; the same text ends the document and is what `purlane measurements`
// prints.
void WriteFinishedMeasurements(std::ostream& out, const Design& design);

}  // namespace purlane
