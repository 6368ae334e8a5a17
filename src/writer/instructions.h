#pragma once
// The instructions document: written unpaged to a stream, then paged and
// delivered to the chosen file or the printer.

#include <ostream>

#include "pattern/session.h"
#include "platform/outcome.h"
#include "platform/platform.h"

namespace purlane {

// Header, abbreviations, then every section; runs the pattern calculation into
// session.Figures after the header, as each document is written afresh.
void WriteDocument(std::ostream& out, Session& session);

// Whether a document can be written for this garment: refused, with the reason,
// when its gauges or measurements give figures no piece can be knitted from
// (CheckKnittable). Checked before anything is written.
Outcome CheckWritable(const Session& session);

// The whole of F4 without the screen: the document paged to OutputFile (replaced
// atomically) or to the spooler when it is "PRINTER". On failure the message for
// the knitter names the file or printer and the reason; nothing else changed.
Outcome WriteInstructions(Session& session, const Platform& platform);

}  // namespace purlane
