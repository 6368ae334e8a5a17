#pragma once
// The number and line formats shared by every section of the document, so
// that a block, a width or a heading reads the same wherever it appears.

#include <ostream>
#include <string>
#include <string_view>

#include "garment/records.h"
#include "pattern/figures.h"
#include "pattern/notation.h"

namespace purlane {

// Headings and the title are centred in this many columns.
inline constexpr int kDocumentWidth = 65;

// Right-aligned in `width` columns; a longer number is written whole.
std::string InWidth(int value, int width);

// Three decimals in six columns: 5.5 gives " 5.500".
std::string GaugeText(Real gauge);

// One whole line.
void WriteLine(std::ostream& out, std::string_view text = {});

// A section heading centred in the document's 65 columns, its underline of
// hyphens, an optional centred note such as "(make 2)", then an empty line.
void WriteHeading(std::ostream& out, std::string_view heading, std::string_view note = {});

}  // namespace purlane
