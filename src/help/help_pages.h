#pragma once
// The ten help pages: a title page, then "Every Page", "Garment Information",
// "Measurements" and "Keystrokes for Editing".

#include <array>
#include <string_view>

namespace purlane {

inline constexpr int kHelpPageCount = 10;
inline constexpr int kHelpPageLines = 19;
// Every line is padded to this width, but for the two that HelpLineWidth names.
inline constexpr std::size_t kHelpLineWidth = 72;

using HelpPage = std::array<std::string_view, kHelpPageLines>;

// Numbered from 0: HelpPages[0][0] is the title line of page 1.
extern const std::array<HelpPage, kHelpPageCount> HelpPages;

// The width a stored line has: 71 for line 11 of pages 1 and 10, else 72.
// Pages and lines count from 1.
std::size_t HelpLineWidth(int page, int line);

}  // namespace purlane
