#pragma once
// The instructions document: written unpaged to a stream, then paged and
// delivered to the chosen file or the printer.

#include <optional>
#include <ostream>
#include <string>

#include "pattern/session.h"

namespace purlane {

// Header, abbreviations, then every section; runs the pattern calculation into
// session.Figures after the header, as each document is written afresh.
void WriteDocument(std::ostream& out, Session& session);

// Why no document can be written for this garment (zero or negative gauges),
// or nothing when it can. Checked before anything is written.
std::optional<std::string> RefuseToWrite(const GarmentInfo& garment);

// The whole of F4 without the screen: the document paged to OutputFile (replaced
// atomically) or to the spooler when it is "PRINTER". On failure the message for
// the knitter names the file or printer and the reason; nothing else changed.
struct WriteOutcome {
  bool Ok = true;
  std::string Message;
};
WriteOutcome WriteInstructions(Session& session);

}  // namespace purlane
