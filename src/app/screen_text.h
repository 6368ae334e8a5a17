#pragma once
// The fixed texts of the pages and windows. The page and window lists hold
// their items, so a page is drawn from data.

#include <cstdint>
#include <string_view>

namespace purlane {

inline constexpr int kScreenTextItems = 65;
inline constexpr int kLegalKeys = 9;

// Items 1 to 65 in table order; None ends a list. Window items are padded so
// that one window's items line up when each is centred.
enum class ScreenItem : std::int16_t {
  None = 0,
  SpareBlank1,  // items no page or window shows
  SpareBlank2,
  GarmentNameLabel,
  DesignerLabel,
  GarmentDateLabel,
  YarnLabel,
  MainTensionLabel,
  RibTensionLabel,
  StitchGaugeLabel,
  RowGaugeLabel,
  SizeLabel,
  SpareStandard,
  SpareCustom,
  MenItem,  // the size category window
  Men34,
  Men36,
  Men38,
  Men40,
  Men42,
  Men44,
  Men46,
  Men48,
  WomenItem,
  Women8,
  Women10,
  Women12,
  Women14,
  Women16,
  Women18,
  ChildItem,
  Child2,
  Child4,
  Child6,
  Child8,
  Child10,
  Child12,
  BodyStyleLabel,
  SetInSleevesItem,
  DroppedShoulderItem,
  SpareBlank3,
  NeckStyleLabel,
  CrewNeckItem,
  UNeckItem,
  PlacketNeckItem,
  VNeckItem,
  DestinationLabel,
  PrinterItem,
  FileItem,
  FileNameLabel,
  ChestLabel,
  ChestEaseLabel,
  BackShoulderWidthLabel,
  BackNeckWidthLabel,
  PlacketWidthLabel,
  BodyToUnderarmLabel,
  ArmholeDepthLabel,
  ShoulderSlopeLabel,
  WristCircumferenceLabel,
  SleeveUnderarmCircumferenceLabel,
  SleeveToUnderarmLabel,
  SleeveCapLabel,
  SpareCustom2,
  BackItem,  // the picture chooser
  FrontItem,
  SleeveItem,
  // The program's own items after the table's: further entries of its windows.
  RaglanSleevesItem,
};
static_assert(static_cast<int>(ScreenItem::SleeveItem) == kScreenTextItems);
// The table's items and the program's own after them.
inline constexpr int kAllScreenItems = static_cast<int>(ScreenItem::RaglanSleevesItem);

std::string_view ScreenText(ScreenItem item);

// The page on the screen; each page has its name on row 5.
enum class Page : std::uint8_t { GarmentInformation = 0, CurrentMeasurements = 1 };

std::string_view PageName(Page page);

// The footer entries, 1 to 9: key name, "=", what it does.
enum class LegalKey : std::uint8_t {
  Help = 1,
  CurrentMeasurements,
  DrawGarment,
  WriteInstructions,
  SaveMeasurements,
  RecallMeasurements,
  Quit,
  MoveCursor,
  GarmentInformation,
};

std::string_view LegalKeyText(LegalKey entry);
int LegalKeyColumn(LegalKey entry);
int LegalKeyRow(LegalKey entry);

}  // namespace purlane
