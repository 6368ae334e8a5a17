#pragma once
// What both pages share: the frame around them and the column of labels
// beside the column of values.

#include <cstdint>
#include <span>
#include <string_view>

#include "app/page_context.h"
#include "app/screen_text.h"
#include "screen/colours.h"

namespace purlane {

inline constexpr int kLabelEndColumn = 38;
inline constexpr int kValueColumn = 41;

// (25 - count) div 2 + 1: row 7 for twelve fields.
int FirstFieldRow(int count);

// The one-line notice of row 3.
inline constexpr std::string_view kPageNotice =
    "Design a sweater; F4 writes the knitting instructions.";

// The footer entries a page offers.
std::span<const LegalKey> LegalKeysOf(Page page);

// Clears the screen; title, notice, date, rules and the page's footer.
void PageFrame(const PageContext& context, Page page);

// Where a page drawn in full puts the cursor: on its first field, or on the
// field that was current before.
enum class PageStart : std::uint8_t { FirstField, SameField };

// The page's name on row 5; then `line` (from 1) stepped by delta (-1, 0, +1)
// with wrap-around over `count` lines.
void StepPageLine(Console& console, Page page, int& line, int delta, int count);

// A label ending in kLabelEndColumn, a value from kValueColumn.
void DrawLabel(Console& console, int row, std::string_view label, ColourScheme colours);
void DrawValue(Console& console, int row, std::string_view value, ColourScheme colours);

}  // namespace purlane
