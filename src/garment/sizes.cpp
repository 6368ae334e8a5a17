#include "garment/sizes.h"

#include <string>

namespace purlane {

// Columns in the order of Measurements: chest, ease, back shoulder width,
// shoulder width, back neck width, placket width, body to underarm, armhole
// depth, shoulder slope, wrist, sleeve at underarm, sleeve to underarm, cap.
const std::array<SizeTable, 20> kSizeTables{{
    {"M34", {34, 1.5, 14.5, 4.75, 5, 1.25, 15.5, 8, 1.25, 8.25, 14.5, 18, 5.5}},
    {"M36", {36, 1.5, 15, 5, 5, 1.25, 15.5, 8.25, 1.25, 8.5, 15, 18, 5.75}},
    {"M38", {38, 1.5, 15.5, 5, 5.5, 1.25, 16.5, 8.5, 1.5, 8.75, 15.75, 18.25, 6}},
    {"M40", {40, 1.5, 16, 5.25, 5.5, 1.25, 17, 8.75, 1.5, 9.25, 16.5, 18.75, 6}},
    {"M42", {42, 1.5, 16.5, 5.25, 6, 1.25, 17.75, 8.75, 1.5, 9.75, 17, 19, 6.25}},
    {"M44", {44, 1.5, 17, 5.5, 6, 1.25, 18.25, 9, 1.5, 10.25, 17.75, 19, 6.25}},
    {"M46", {46, 1.5, 17.5, 5.75, 6, 1.25, 18.75, 9.25, 1.5, 10.75, 18.75, 19.5, 6.75}},
    {"M48", {48, 1.5, 18, 5.75, 6.5, 1.25, 19.25, 9.5, 1.5, 11, 19.25, 19.5, 7}},
    {"W 8", {30, 1.5, 12.25, 4, 4.25, 1, 14, 6.75, 1, 7.25, 13, 15.5, 5}},
    {"W10", {32, 1.5, 12.5, 4, 4.5, 1, 14.75, 7, 1, 7.25, 13.25, 16, 5}},
    {"W12", {34, 1.5, 13.25, 4.375, 4.5, 1, 15, 7.25, 1, 7.75, 13.75, 16.5, 5.25}},
    {"W14", {36, 1.5, 13.5, 4.375, 4.75, 1, 15.5, 7.5, 1, 8, 14.75, 16.75, 5.75}},
    {"W16", {38, 1.5, 14, 4.5, 5, 1, 16, 7.75, 1.25, 8.25, 15, 17, 6}},
    {"W18", {40, 1.5, 14.75, 4.75, 5.25, 1, 16.5, 8, 1.25, 8.5, 15.5, 17, 6.25}},
    {"C 2", {22, 1.5, 7.75, 2.125, 3.5, 0.75, 7.25, 4.75, 0.375, 6.5, 10.25, 8.75, 3}},
    {"C 4", {23, 1.5, 8.75, 2.25, 4.25, 0.75, 8, 5.25, 0.375, 6.75, 10.5, 10, 3.5}},
    {"C 6", {24, 1.5, 9.75, 2.75, 4.25, 0.75, 9, 5.75, 0.5, 7, 11, 11.25, 3.75}},
    {"C 8", {26, 1.5, 10.5, 3.125, 4.25, 0.75, 10.5, 6.25, 0.5, 7.25, 11.25, 13.25, 4}},
    {"C10", {28, 1.5, 11.25, 3.5, 4.25, 0.75, 11.5, 6.75, 0.75, 7.5, 11.75, 14.5, 4.5}},
    {"C12", {30, 1.5, 11.5, 3.5, 4.5, 0.75, 12.75, 6.75, 0.75, 7.75, 12.25, 16, 5}},
}};

void ApplyStandardSize(GarmentInfo& garment, Measurements& sizes, Real& setInBackShoulderWidth,
                       Real& setInShoulderWidth, char letter, std::string_view itemText) {
  std::string code(1, letter);
  code += itemText;
  garment.SizeCode = code;  // the field keeps three characters
  for (const SizeTable& table : kSizeTables) {
    if (table.Code.front() == letter && table.Code == garment.SizeCode.view()) {
      sizes = table.Values;
      break;
    }
  }
  // Recorded even for a code that matched nothing, so a later choice of set-in
  // sleeves brings back the shoulders that are in force now.
  setInBackShoulderWidth = sizes.BackShoulderWidth;
  setInShoulderWidth = sizes.ShoulderWidth;
}

std::string SizeText(std::string_view code) {
  if (code.empty()) return "";
  std::string_view rest = code.substr(1);
  switch (code.front()) {
    case 'W': return "Women's " + std::string(rest);
    case 'M': return "Men's " + std::string(rest);
    case 'C': return "Child's " + std::string(rest);
    default: return code == kCustomSizeCode ? "*** custom ***" : "";
  }
}

}  // namespace purlane
