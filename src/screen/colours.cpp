/*
 * Turns a named colour scheme into a pair of colour numbers and applies the pair to a console.
 */
#include "screen/colours.h"

namespace purlane {

namespace {
// Sits above the four colour bits: 12 + 16 is 28, whose low four bits are still 12.
constexpr int kBlink = 16;
}  // namespace

ColourPair ColoursOf(ColourScheme pair) {
  switch (pair) {
    case ColourScheme::FrameText: return {0, 6};
    case ColourScheme::KeyText: return {0, 14};
    case ColourScheme::Highlight: return {1, 14};
    case ColourScheme::PageNameText: return {0, 11};
    case ColourScheme::AlertText: return {0, 12 + kBlink};
    case ColourScheme::Reverse: return {7, 0};
    case ColourScheme::LabelText: return {0, 2};
    case ColourScheme::NormalText: return {0, 7};
    case ColourScheme::ValueText: return {0, 10};
    case ColourScheme::TitleText: return {0, 1};
    case ColourScheme::WindowText: return {1, 14};
  }
  // Reached only by a value outside the enumerators; the result equals NormalText.
  return {0, 7};
}

void SelectColours(Console& console, ColourScheme pair) {
  const ColourPair colours = ColoursOf(pair);
  console.SetBackground(colours.Background);
  console.SetForeground(colours.Foreground);
}

}  // namespace purlane
