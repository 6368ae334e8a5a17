/*
 * Pads whole numbers, formats gauges, and writes single lines and underlined headings.
 */
#include "writer/format.h"

#include <cstdio>

#include "pattern/shaping.h"

namespace purlane {

std::string InWidth(int value, int width) {
  std::string digits = std::to_string(value);
  // Returning here also keeps the unsigned subtraction below from wrapping round when the number
  // is longer than the width.
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string GaugeText(Real gauge) {
  char buffer[64];
  // Six columns is a minimum: 100 gives "100.000", which takes seven.
  std::snprintf(buffer, sizeof buffer, "%6.3f", gauge);
  return buffer;
}

void WriteLine(std::ostream& out, std::string_view text) { out << text << '\n'; }

void WriteHeading(std::ostream& out, std::string_view heading, std::string_view note) {
  WriteCentredLine(out, heading, kDocumentWidth);
  WriteCentredLine(out, std::string(heading.size(), '-'), kDocumentWidth);
  if (!note.empty()) WriteCentredLine(out, note, kDocumentWidth);
  WriteLine(out);
}

}  // namespace purlane
