#pragma once
// The output stage: the unpaged document laid out in pages and delivered to a
// file, the print spooler or a descriptor the caller already holds.

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/outcome.h"
#include "platform/platform.h"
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
  // File: where the pages go, as the knitter named it (and as messages name
  // it). A file is replaced whole; a device or FIFO is written into.
  std::string Path;
  // Descriptor: an open descriptor the pages are written to (not closed), and
  // how messages name it.
  int Fd = -1;
  std::string ShownName;
};

// Writes the unpaged document through `writeDocument` into memory, then pages
// it to the delivery through the platform's files or spooler. Every failure
// gives a message naming the file or printer and the reason; a destination
// file is then left as it was. The printer job is titled with the garment's
// name, or "Purlane".
using DocumentSource = std::function<void(std::ostream&)>;
Outcome DeliverDocument(const DocumentSource& writeDocument, std::string_view garmentName,
                        const Delivery& delivery, const Platform& platform);

// The design's document delivered as above.
Outcome DeliverInstructions(const Design& design, const Delivery& delivery,
                            const Platform& platform);

}  // namespace purlane
