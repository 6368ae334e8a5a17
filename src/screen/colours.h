#pragma once
// The named colour pairs every text screen is drawn in.

#include <cstdint>

#include "platform/console.h"

namespace purlane {

enum class ColourScheme : std::uint8_t {
  FrameText,
  KeyText,
  Highlight,
  PageNameText,
  AlertText,
  Reverse,
  LabelText,
  NormalText,
  ValueText,
  TitleText,
  WindowText,
};

struct ColourPair {
  int Background = 0;
  int Foreground = 7;  // 16 or more: the low four bits, blinking
};

ColourPair ColoursOf(ColourScheme pair);

// Background first, then foreground: the foreground decides the blink.
void SelectColours(Console& console, ColourScheme pair);

}  // namespace purlane
