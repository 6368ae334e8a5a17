#pragma once
// The instructions document: written unpaged to a stream, then paged and
// delivered to the chosen file or the printer.

#include <ostream>

#include "pattern/design.h"
#include "platform/outcome.h"
#include "platform/platform.h"

namespace purlane {

// Header, abbreviations, then every section.
void WriteDocument(std::ostream& out, const Design& design);

// The whole of F4 without the screen: the document paged to OutputFile (replaced
// atomically) or to the spooler when it is "PRINTER". On failure the message for
// the knitter names the file or printer and the reason; nothing else changed.
Outcome WriteInstructions(const Design& design, const Platform& platform);

}  // namespace purlane
