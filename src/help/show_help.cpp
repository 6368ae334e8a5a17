/*
 * Shows the help pages on the console and moves between them by keystroke until a key leaves.
 * ShowHelp draws the frame once, then reads a key, asks HelpPageAfter which page it leads to, and
 * calls DrawPage only when the page changes. The current page is a local of ShowHelp;
 * HelpPageAfter merely computes. DrawPage does not redraw the footer keys, so DrawFrame, which
 * clears the screen, has to come first.
 */
#include "help/show_help.h"

#include <optional>
#include <string>

#include "help/help_pages.h"
#include "screen/colours.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

// The 72-column page sits in the middle of the screen, above a footer in the
// style of the pages' Legal Keystrokes.
constexpr int kPageColumn = (kScreenColumns - static_cast<int>(kHelpLineWidth)) / 2 + 1;
// The 19 lines fill rows 2 to 20, which leaves row 21 blank above the rule.
constexpr int kPageRow = 2;
constexpr int kRuleRow = 22;
constexpr int kKeysRow = 23;

struct FooterEntry {
  std::string_view Keys;
  std::string_view Meaning;
};

// Spelled out by character so that the arrow glyph can stand among them. The '\0' is needed
// because the string_view made from the array measures up to it.
constexpr char kDown[] = {
    'P', 'g', 'D', 'n', ' ', Glyph::ArrowDown, ' ', 'E', 'n', 't', 'e', 'r', ' ', 'S',
    'p', 'a', 'c', 'e', '\0'};
constexpr char kUp[] = {'P', 'g', 'U', 'p', ' ', Glyph::ArrowUp, '\0'};
constexpr FooterEntry kFooter[] = {
    {kDown, "=next"}, {kUp, "=previous"}, {"Home", "=first"}, {"End", "=last"}, {"Esc", "=leave"}};
constexpr std::string_view kFooterGap = "  ";

std::size_t FooterWidth() {
  std::size_t width = 0;
  for (const FooterEntry& entry : kFooter) width += entry.Keys.size() + entry.Meaning.size();
  // Gaps stand only between entries: five entries have four gaps, 8 columns in all.
  return width + kFooterGap.size() * (std::size(kFooter) - 1);
}

void DrawFrame(Console& console) {
  SelectColours(console, ColourScheme::NormalText);
  console.Clear();
  SelectColours(console, ColourScheme::FrameText);
  console.MoveTo(1, kRuleRow);
  console.Write(std::string(kScreenColumns, Glyph::Horizontal));
  console.MoveTo(static_cast<int>(kScreenColumns - FooterWidth()) / 2 + 1, kKeysRow);
  bool first = true;
  for (const FooterEntry& entry : kFooter) {
    if (!first) console.Write(kFooterGap);
    first = false;
    SelectColours(console, ColourScheme::KeyText);
    console.Write(entry.Keys);
    SelectColours(console, ColourScheme::FrameText);
    console.Write(entry.Meaning);
  }
}

void DrawPage(Console& console, int page) {
  // Pages count from 1 and the array from 0, so page must lie between 1 and kHelpPageCount.
  const HelpPage& lines = HelpPages[static_cast<std::size_t>(page - 1)];
  for (int line = 1; line <= kHelpPageLines; ++line) {
    SelectColours(console, line == 1 ? ColourScheme::PageNameText : ColourScheme::NormalText);
    console.MoveTo(kPageColumn, kPageRow + line - 1);
    // A short stored line still covers the longer one of the page before.
    console.Write(PadRight(lines[static_cast<std::size_t>(line - 1)], kHelpLineWidth));
  }
  SelectColours(console, ColourScheme::FrameText);
  const std::string where =
      " page " + std::to_string(page) + " of " + std::to_string(kHelpPageCount) + " ";
  console.MoveTo(1, kRuleRow);
  // The whole rule is drawn again because the captions differ in length: " page 10 of 10 " would
  // otherwise leave an end showing beside " page 9 of 10 ".
  console.Write(std::string(kScreenColumns, Glyph::Horizontal));
  console.MoveTo(CentreColumn(where), kRuleRow);
  console.Write(where);
  console.MoveTo(kScreenColumns, kKeysRow);
}

}  // namespace

std::optional<int> HelpPageAfter(int page, const Keystroke& key) {
  // Both are none at their end of the pages, so a key that would run past it counts as
  // meaningless.
  const std::optional<int> next = page < kHelpPageCount ? std::optional(page + 1) : std::nullopt;
  const std::optional<int> previous = page > 1 ? std::optional(page - 1) : std::nullopt;
  // Plain and extended keys are looked up apart, so a typed character is not taken for a movement
  // key that shares its code.
  if (!key.Extended) {
    switch (key.Char) {
      case Key::Esc: return 0;
      case Key::Enter:
      case ' ': return next;
      default: return std::nullopt;
    }
  }
  switch (key.Char) {
    case Key::PgDn:
    case Key::Down: return next;
    case Key::PgUp:
    case Key::Up: return previous;
    // Home on page 1 still returns 1, not none, so ShowHelp neither beeps nor redraws.
    case Key::Home: return 1;
    case Key::End: return kHelpPageCount;
    default: return std::nullopt;
  }
}

void ShowHelp(Console& console) {
  DrawFrame(console);
  int page = 1;
  DrawPage(console, page);
  for (;;) {
    const std::optional<int> next = HelpPageAfter(page, ReadKeystroke(console));
    if (!next) {
      Beep(console);
      continue;
    }
    // Leaving is tested before the number is used as a page, since 0 is no page that DrawPage
    // could index.
    if (*next == 0) return;
    if (*next == page) continue;
    page = *next;
    DrawPage(console, page);
  }
}

}  // namespace purlane
