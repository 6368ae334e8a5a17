#pragma once
// The output stage: the unpaged document laid out in pages and delivered to a
// file, the print spooler or a stream the caller already holds.

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "writer/instructions.h"

namespace purlane {

inline constexpr int kPageBodyLines = 58;
inline constexpr std::size_t kPageLineWidth = 80;

// Pages of two empty lines, the header (8 blanks, the name, blanks to column 70,
// "page " and the number), two empty lines, up to 58 body lines of 8 blanks and
// the first 80 characters of a document line, then a form feed and a line
// break. Reads one line at a time; an empty document gives no page.
void PaginateDocument(std::istream& in, std::ostream& out, std::string_view garmentName);

// The page header line, without its line break.
std::string PageHeader(std::string_view garmentName, int page);

enum class DeliveryKind { File, Printer, Descriptor };

struct Delivery {
  DeliveryKind Kind = DeliveryKind::File;
  // File: where the pages go; any path. The file is replaced whole, and the
  // unpaged document is written in the same folder.
  std::string Path;
  // How the file is named in messages, e.g. the name typed on the page.
  std::string ShownName;
  // Descriptor: an open descriptor the pages are written to (not closed).
  int Fd = -1;
};

// Writes the unpaged document through `writeDocument` into an unnamed
// temporary file, then pages it to the delivery. Every failure gives a message
// naming the file or printer and the reason; a destination file is then left as
// it was and no temporary file remains. The printer is `lp` on PATH, run
// without a shell with the garment's name (or "Purlane") as the job title.
using DocumentSource = std::function<void(std::ostream&)>;
WriteOutcome DeliverDocument(const DocumentSource& writeDocument, std::string_view garmentName,
                             const Delivery& delivery);

// RefuseToWrite, then WriteDocument delivered as above.
WriteOutcome DeliverInstructions(Session& session, const Delivery& delivery);

}  // namespace purlane
