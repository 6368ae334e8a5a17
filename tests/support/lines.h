#pragma once
// Document text for tests, line by line.

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "pattern/design.h"
#include "writer/passages.h"

namespace purlane::testing {

using Lines = std::vector<std::string>;

// Splits a document into its lines; a last line without a break still counts.
inline Lines SplitLines(const std::string& text) {
  Lines lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// What a writer puts on a fresh stream.
inline std::string TextOf(const std::function<void(std::ostream&)>& write) {
  std::ostringstream out;
  write(out);
  return out.str();
}

// The same as lines. Also used to capture what a shaping service writes, so
// that a test can place it among the section's own lines without depending on
// the service's wording.
inline Lines LinesOf(const std::function<void(std::ostream&)>& write) {
  return SplitLines(TextOf(write));
}

// What the shaping services write for the lower back or front, by the
// garment's body style.
inline Lines LowerBodyLines(const Design& design, Piece piece) {
  return LinesOf([&](std::ostream& out) {
    WriteBodyStart(out, design);
    if (design.Garment.BodyStyle == BodyStyle::DroppedShoulder) {
      WriteDroppedBody(out, design);
    } else {
      WriteSetInBody(out, design, piece);
    }
  });
}

// Joins blocks of expected lines in order.
inline Lines Join(std::initializer_list<Lines> blocks) {
  Lines all;
  for (const Lines& block : blocks) all.insert(all.end(), block.begin(), block.end());
  return all;
}

// The index of the first line that begins with `prefix`, or the number of
// lines when there is none.
inline std::size_t IndexOf(const Lines& lines, const std::string& prefix, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) return i;
  }
  return lines.size();
}

// The first line that begins with `prefix`, or an empty text.
inline std::string LineStarting(const Lines& lines, const std::string& prefix) {
  const std::size_t i = IndexOf(lines, prefix);
  return i < lines.size() ? lines[i] : std::string();
}

// The paragraph whose first line begins with `prefix`, its lines joined by
// single spaces (a wrap drops the second space after a full stop), so that a
// phrase reads the same wherever it wraps; an empty text when there is none.
inline std::string ParagraphStarting(const Lines& lines, const std::string& prefix) {
  std::string text;
  for (std::size_t i = IndexOf(lines, prefix); i < lines.size() && !lines[i].empty(); ++i)
    text += (text.empty() ? "" : " ") + lines[i];
  return text;
}

// The `after`-th line after the first that begins with `prefix`; a readable
// stand-in when there is none.
inline std::string LineAfter(const Lines& lines, const std::string& prefix, std::size_t after = 0) {
  const std::size_t i = IndexOf(lines, prefix) + after;
  return i < lines.size() ? lines[i] : "<no line " + prefix + ">";
}

// Every text ends in a line break: sections write whole lines only.
inline bool EndsWithLineBreak(const std::string& text) {
  return text.empty() || text.back() == '\n';
}

}  // namespace purlane::testing
