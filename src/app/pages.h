#pragma once
// What both pages share: the page state, the frame, the column of labels
// beside the column of values, the field cursor and the number field.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/screen_text.h"
#include "pattern/session.h"
#include "platform/console.h"
#include "screen/character_set.h"

namespace purlane {

inline constexpr std::uint8_t kGarmentPage = 0;
inline constexpr std::uint8_t kMeasurementsPage = 1;

inline constexpr int kLabelEndColumn = 38;
inline constexpr int kValueColumn = 41;
inline constexpr int kEditFields = 8;  // fields 1 to 8 are typed into
inline constexpr int kGarmentFields = 12;

// Slots numbered from 1, as the page lists are.
template <typename T, int N>
class OneBased {
 public:
  static constexpr int kSize = N;
  T& operator[](int i) { return items_.at(static_cast<std::size_t>(i - 1)); }
  const T& operator[](int i) const { return items_.at(static_cast<std::size_t>(i - 1)); }
  void Fill(T value) { items_.fill(value); }

 private:
  std::array<T, N> items_{};
};

// ScreenText item numbers; a page or window uses the leading non-zero slots.
using ItemList = OneBased<std::int16_t, kScreenTextItems>;
int ItemCount(const ItemList& list);

// The screen in use, the session it shows, and what is on the screen now.
struct Pages {
  Pages(Console& console, Session& session) : Screen(console), Data(session) {}
  Console& Screen;
  Session& Data;
  std::uint8_t ActivePage = kGarmentPage;
  int CurrentField = 1;       // of the Garment Information page; kept across services
  int MeasurementsField = 1;  // of the Current Measurements page; 1 on every visit
  ItemList FieldLabelList;
  ItemList WindowItemList;
  OneBased<bool, kLegalKeys> LegalKeyFlags;
};

void ClearPageLists(Pages& pages);

// (25 - count) div 2 + 1: row 7 for twelve fields.
int FirstFieldRow(int count);

// The one-line notice of row 3.
inline constexpr std::string_view kPageNotice =
    "Design a sweater; F4 writes the knitting instructions.";

// Clears the screen; title, notice, date, rules and the footer of the page.
void PageFrame(Pages& pages);

// The whole Garment Information page; `first` starts again at field 1.
void ShowGarmentPage(Pages& pages, bool first);

// Steps `field` by delta (-1, 0, +1) with wrap-around, draws the page name,
// labels and values, and leaves the cursor on the field.
void MoveField(Pages& pages, int& field, int delta, std::uint8_t page);

void DrawFieldLabels(Pages& pages, int column, int firstRow, int count, int current,
                     std::uint8_t page);
void DrawFieldValues(Pages& pages, int column, int firstRow, int count, int current,
                     std::uint8_t page);

// The values of the window fields as the page shows them.
std::string SizeText(std::string_view sizeCode);
std::string_view BodyStyleText(BodyStyle bodyStyle);
std::string_view NeckStyleText(NeckStyle neckStyle);

// The measurement shown on row `field` (1 to 12) of the Current Measurements page.
Real& MeasurementOfField(Measurements& sizes, int field);

// Two decimals, rounded half away from zero, right-aligned in five columns
// and wider when the number needs it.
std::string NumberText(Real value);

// Leading blanks, then digits with at most one point; anything else is 0.
Real ReadNumber(std::string_view text);

// Edits a number in five columns at (x, y) and reads it back from the text,
// whatever key ended editing. On the measurements page a changed text makes
// the size custom.
Keystroke NumberField(Pages& pages, Real& value, int x, int y, const CharacterSet& extendedExits,
                      const CharacterSet& exits);

}  // namespace purlane
