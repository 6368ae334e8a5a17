#pragma once
// How the document writes its lines and paragraphs; what it names (row
// counter readings, needle blocks, sequences) is pattern/knitting_words.h, its
// numbers and lengths pattern/numbers.h.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "garment/records.h"
#include "pattern/figures.h"
#include "pattern/knitting.h"
#include "pattern/knitting_words.h"
#include "pattern/needles.h"
#include "pattern/numbers.h"

namespace purlane {

// Every line of the document fits this many columns; headings and the title
// are centred in them.
inline constexpr int kDocumentWidth = 65;

// One whole line.
void WriteLine(std::ostream& out, std::string_view text = {});
// A paragraph broken at blanks so that no line passes the document's width. A
// word (a needle block, a sequence) is never split; the blanks at a break are
// dropped, and two blanks after a full stop survive inside a line.
void WriteParagraph(std::ostream& out, std::string_view text);
// (width - length) div 2 blanks, the text, no trailing blanks; an empty text
// gives an empty line.
void WriteCentredLine(std::ostream& out, std::string_view text, int width = kDocumentWidth);
// A section heading centred in the document's width, its underline of
// hyphens, an optional centred note such as "(make 2)", then an empty line.
void WriteHeading(std::ostream& out, std::string_view heading, std::string_view note = {});

}  // namespace purlane
