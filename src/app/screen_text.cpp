#include "app/screen_text.h"

#include <array>
#include <stdexcept>

#include "garment/measurement_table.h"

namespace purlane {

namespace {

// In the order of ScreenItem, the measurement labels (ChestLabel to
// SleeveCapLabel) apart: they are those of the measurement table.
constexpr std::array kItemsBeforeLabels = {
    " ",                                // SpareBlank1
    " ",                                // SpareBlank2
    "Name of Garment:",                 // GarmentNameLabel
    "Designer:",                        // DesignerLabel
    "Date:",                            // GarmentDateLabel
    "Yarn:",                            // YarnLabel
    "Main Tension:",                    // MainTensionLabel
    "Rib Tension:",                     // RibTensionLabel
    "Stitch Gauge:",                    // StitchGaugeLabel
    "Row Gauge:",                       // RowGaugeLabel
    "Size:",                            // SizeLabel
    "Standard",                         // SpareStandard
    "Custom",                           // SpareCustom
    "Men's  ",                          // MenItem
    "34",                               // Men34
    "36",                               // Men36
    "38",                               // Men38
    "40",                               // Men40
    "42",                               // Men42
    "44",                               // Men44
    "46",                               // Men46
    "48",                               // Men48
    "Women's",                          // WomenItem
    " 8",                               // Women8
    "10",                               // Women10
    "12",                               // Women12
    "14",                               // Women14
    "16",                               // Women16
    "18",                               // Women18
    "Child's",                          // ChildItem
    " 2",                               // Child2
    " 4",                               // Child4
    " 6",                               // Child6
    " 8",                               // Child8
    "10",                               // Child10
    "12",                               // Child12
    "Body Style:",                      // BodyStyleLabel
    " Set-in Sleeves ",                 // SetInSleevesItem
    "Dropped Shoulder",                 // DroppedShoulderItem
    " ",                                // SpareBlank3
    "Neck Style:",                      // NeckStyleLabel
    "      Crew neck       ",           // CrewNeckItem
    "  U-neck (deep crew)  ",           // UNeckItem
    "Crew Neck with Placket",           // PlacketNeckItem
    "        V-neck        ",           // VNeckItem
    "Where to put the instructions:",   // DestinationLabel
    "Printer",                          // PrinterItem
    "File   ",                          // FileItem
    "                      Filename:",  // FileNameLabel
};
constexpr std::array kItemsAfterLabels = {
    "Custom",  // SpareCustom2
    " Back ",  // BackItem
    " Front",  // FrontItem
    "Sleeve",  // SleeveItem
};
static_assert(kItemsBeforeLabels.size() + 1 == static_cast<std::size_t>(ScreenItem::ChestLabel));

constexpr std::array<std::string_view, kScreenTextItems> kItems = [] {
  std::array<std::string_view, kScreenTextItems> items{};
  std::size_t n = 0;
  for (std::string_view text : kItemsBeforeLabels) items[n++] = text;
  for (int line = 1; line <= kMeasurementCount; ++line) items[n++] = MeasurementOnLine(line).Label;
  for (std::string_view text : kItemsAfterLabels) items[n++] = text;
  return items;
}();
static_assert(kItemsBeforeLabels.size() + kMeasurementCount + kItemsAfterLabels.size() ==
              kItems.size());

// In the order of LegalKey.
constexpr std::array<std::string_view, kLegalKeys> kLegalKeyTexts = {
    "F1=help",
    "F2=current measurements",
    "F3=draw garment",
    "F4=write instructions",
    "F5=save measurements",
    "F6=recall measurements",
    "F10=quit the program",
    "\x18\x19\x1a\x1b=move cursor",
    "<esc>=garment information",
};

std::size_t IndexOf(int n, int last, const char* what) {
  if (n < 1 || n > last) throw std::out_of_range(what);
  return static_cast<std::size_t>(n - 1);
}

std::size_t IndexOf(LegalKey entry) {
  return IndexOf(static_cast<int>(entry), kLegalKeys, "footer entry");
}

}  // namespace

// Padded as the entries of their windows are.
constexpr std::array<std::string_view, kAllScreenItems - kScreenTextItems> kAddedItems = {
    " Raglan Sleeves ",  // RaglanSleevesItem
};

std::string_view ScreenText(ScreenItem item) {
  const int n = static_cast<int>(item);
  if (n > kScreenTextItems)
    return kAddedItems[IndexOf(n - kScreenTextItems, kAllScreenItems - kScreenTextItems,
                               "screen text item")];
  return kItems[IndexOf(n, kScreenTextItems, "screen text item")];
}

std::string_view PageName(Page page) {
  return page == Page::CurrentMeasurements ? "Current Measurements" : "Garment Information";
}

std::string_view LegalKeyText(LegalKey entry) { return kLegalKeyTexts[IndexOf(entry)]; }

// Three columns of three entries each, from row 23 down.
int LegalKeyColumn(LegalKey entry) {
  constexpr int kColumns[] = {1, 26, 53};
  return kColumns[IndexOf(entry) / 3];
}

int LegalKeyRow(LegalKey entry) { return 23 + static_cast<int>(IndexOf(entry) % 3); }

}  // namespace purlane
