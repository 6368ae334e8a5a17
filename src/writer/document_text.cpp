#include "writer/document_text.h"

namespace purlane {

void WriteLine(std::ostream& out, std::string_view text) { out << text << '\n'; }

void WriteParagraph(std::ostream& out, std::string_view text) {
  constexpr auto kWidth = static_cast<std::size_t>(kDocumentWidth);
  std::string line;
  std::size_t i = 0;
  // Each pass takes a run of blanks and the word after it. The blanks count towards the width: 58
  // columns, two blanks and a word of five make 65 and still fit. A word longer than the width
  // stands whole on its own line.
  while (i < text.size()) {
    const std::size_t gapStart = i;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::string_view gap = text.substr(gapStart, i - gapStart);
    const std::size_t wordStart = i;
    while (i < text.size() && text[i] != ' ') ++i;
    const std::string_view word = text.substr(wordStart, i - wordStart);
    // Only trailing blanks were left, and they are dropped.
    if (word.empty()) break;
    if (line.empty()) {
      line.append(word);
    } else if (line.size() + gap.size() + word.size() <= kWidth) {
      line.append(gap).append(word);
    } else {
      WriteLine(out, line);
      line.assign(word);
    }
  }
  // The last line is still held here; an empty text gives one empty line.
  WriteLine(out, line);
}

void WriteCentredLine(std::ostream& out, std::string_view text, int width) {
  const int length = static_cast<int>(text.size());
  // An empty text gives an empty line, not a line of blanks.
  if (length > 0 && length < width)
    out << std::string(static_cast<std::size_t>((width - length) / 2), ' ');
  WriteLine(out, text);
}

void WriteHeading(std::ostream& out, std::string_view heading, std::string_view note) {
  WriteCentredLine(out, heading);
  // As long as the heading, so it gets the same indent.
  WriteCentredLine(out, std::string(heading.size(), '-'));
  if (!note.empty()) WriteCentredLine(out, note);
  WriteLine(out);
}

}  // namespace purlane
