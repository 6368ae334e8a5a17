#pragma once
// The help viewer F1 opens on both pages.

#include <optional>

#include "platform/console.h"

namespace purlane {

// The page the help shows after `key` on `page` (pages count from 1), 0 when
// the key leaves the help; none when the key means nothing there, such as
// "next" on the last page.
std::optional<int> HelpPageAfter(int page, const Keystroke& key);

// Shows the help from page 1 until Esc. The screen is left for the caller to
// redraw; nothing else changes.
void ShowHelp(Console& console);

}  // namespace purlane
