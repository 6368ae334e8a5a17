#include "app/screen_text.h"

#include <array>
#include <stdexcept>

namespace purlane {

namespace {

constexpr std::array<std::string_view, kScreenTextItems> kItems = {
    " ",                                 // 1
    " ",                                 // 2
    "Name of Garment:",                  // 3
    "Designer:",                         // 4
    "Date:",                             // 5
    "Yarn:",                             // 6
    "Main Tension:",                     // 7
    "Rib Tension:",                      // 8
    "Stitch Gauge:",                     // 9
    "Row Gauge:",                        // 10
    "Size:",                             // 11
    "Standard",                          // 12
    "Custom",                            // 13
    "Men's  ",                           // 14
    "34",                                // 15
    "36",                                // 16
    "38",                                // 17
    "40",                                // 18
    "42",                                // 19
    "44",                                // 20
    "46",                                // 21
    "48",                                // 22
    "Women's",                           // 23
    " 8",                                // 24
    "10",                                // 25
    "12",                                // 26
    "14",                                // 27
    "16",                                // 28
    "18",                                // 29
    "Child's",                           // 30
    " 2",                                // 31
    " 4",                                // 32
    " 6",                                // 33
    " 8",                                // 34
    "10",                                // 35
    "12",                                // 36
    "Body Style:",                       // 37
    " Set-in Sleeves ",                  // 38
    "Dropped Shoulder",                  // 39
    " ",                                 // 40
    "Neck Style:",                       // 41
    "      Crew neck       ",            // 42
    "  U-neck (deep crew)  ",            // 43
    "Crew Neck with Placket",            // 44
    "        V-neck        ",            // 45
    "Where to put the instructions:",    // 46
    "Printer",                           // 47
    "File   ",                           // 48
    "                      Filename:",   // 49
    "Chest (without ease):",             // 50
    "Chest Ease:",                       // 51
    "Back Shoulder Width:",              // 52
    "Back Neck Width:",                  // 53
    "Placket Width:",                    // 54
    "Body to Underarm (without rib):",   // 55
    "Armhole Depth:",                    // 56
    "Shoulder Slope:",                   // 57
    "Wrist Circumference:",              // 58
    "Sleeve Circumference at Underarm",  // 59
    "Sleeve to Underarm (without rib)",  // 60
    "Sleeve Cap:",                       // 61
    "Custom",                            // 62
    " Back ",                            // 63
    " Front",                            // 64
    "Sleeve",                            // 65
};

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

void CheckRange(int n, int last, const char* what) {
  if (n < 1 || n > last) throw std::out_of_range(what);
}

}  // namespace

std::string_view ScreenText(int item) {
  CheckRange(item, kScreenTextItems, "screen text item");
  return kItems[static_cast<std::size_t>(item - 1)];
}

std::string_view PageName(int page) {
  return page == 1 ? "Current Measurements" : "Garment Information";
}

std::string_view LegalKeyText(int entry) {
  CheckRange(entry, kLegalKeys, "footer entry");
  return kLegalKeyTexts[static_cast<std::size_t>(entry - 1)];
}

// Three columns of three entries each.
int LegalKeyColumn(int entry) {
  CheckRange(entry, kLegalKeys, "footer entry");
  constexpr int kColumns[] = {1, 26, 53};
  return kColumns[(entry - 1) / 3];
}

int LegalKeyRow(int entry) { return 23 + (entry - 1) % 3; }

}  // namespace purlane
