#pragma once
// The fixed texts of the pages and windows, looked up by number as the page
// lists hold them.

#include <string_view>

namespace purlane {

inline constexpr int kScreenTextItems = 65;
inline constexpr int kLegalKeys = 9;

// Item 1 to 65; window items are padded so that one window's items line up.
std::string_view ScreenText(int item);

// "Garment Information" for page 0, "Current Measurements" for page 1.
std::string_view PageName(int page);

// Footer entry 1 to 9: key name, "=", what it does; and where it stands.
std::string_view LegalKeyText(int entry);
int LegalKeyColumn(int entry);
int LegalKeyRow(int entry);

}  // namespace purlane
