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
#include "platform/platform.h"
#include "screen/character_set.h"

namespace purlane {

inline constexpr int kLabelEndColumn = 38;
inline constexpr int kValueColumn = 41;
// Gauges and measurements: two decimals in five columns.
inline constexpr int kNumberWidth = 5;

// The fields of the Garment Information page, top to bottom.
enum class GarmentField : std::int16_t {
  GarmentName = 1,
  Designer,
  GarmentDate,
  Yarn,
  MainTension,
  RibTension,
  StitchGauge,
  RowGauge,
  Size,  // from here on each field opens a window instead of being typed into
  BodyStyle,
  NeckStyle,
  Destination,
};
inline constexpr int kGarmentFields = 12;

constexpr bool IsWindowField(GarmentField field) { return field >= GarmentField::Size; }

// The fields of the Current Measurements page, top to bottom.
enum class MeasurementField : std::int16_t {
  Chest = 1,
  ChestEase,
  BackShoulderWidth,
  BackNeckWidth,
  PlacketWidth,
  BodyToUnderarm,
  ArmholeDepth,
  ShoulderSlope,
  WristCircumference,
  SleeveUnderarmCircumference,
  SleeveToUnderarm,
  SleeveCap,
};
inline constexpr int kMeasurementFields = 12;

// Slots numbered from 1, as the page lists are.
template <typename T, int N, typename Index = int>
class OneBased {
 public:
  static constexpr int kSize = N;
  T& operator[](Index i) { return items_.at(Slot(i)); }
  const T& operator[](Index i) const { return items_.at(Slot(i)); }
  void Fill(T value) { items_.fill(value); }

 private:
  static std::size_t Slot(Index i) { return static_cast<std::size_t>(static_cast<int>(i) - 1); }
  std::array<T, N> items_{};
};

// A page or window uses the leading slots up to the first None.
using ItemList = OneBased<ScreenItem, kScreenTextItems>;
int ItemCount(const ItemList& list);

// The screen in use, the session it shows, the rest of the machine (clock,
// files, printer), and what is on the screen now.
struct Pages {
  Pages(Console& console, Session& session, Platform platform = MachinePlatform())
      : Screen(console), Data(session), System(platform) {}
  Console& Screen;
  Session& Data;
  Platform System;
  Page ActivePage = Page::GarmentInformation;
  GarmentField CurrentField = GarmentField::GarmentName;         // kept across services
  MeasurementField MeasurementsField = MeasurementField::Chest;  // Chest on every visit
  ItemList FieldLabelList;
  ItemList WindowItemList;
  OneBased<bool, kLegalKeys, LegalKey> LegalKeyFlags;
};

void ClearPageLists(Pages& pages);

// Clears the lists, then makes `page` the active one with its labels and its
// footer entries.
void SetPageLists(Pages& pages, Page page);

// (25 - count) div 2 + 1: row 7 for twelve fields.
int FirstFieldRow(int count);

// The one-line notice of row 3.
inline constexpr std::string_view kPageNotice =
    "Design a sweater; F4 writes the knitting instructions.";

// Clears the screen; title, notice, date, rules and the footer of the page.
void PageFrame(Pages& pages);

// Where a page drawn in full puts the cursor: on its first field, or on the
// field that was current before.
enum class PageStart : std::uint8_t { FirstField, SameField };

// The whole Garment Information page.
void ShowGarmentPage(Pages& pages, PageStart start);

// Steps `field` by delta (-1, 0, +1) with wrap-around, draws the page name,
// labels and values of the field's page, and leaves the cursor on the field.
void MoveField(Pages& pages, GarmentField& field, int delta);
void MoveField(Pages& pages, MeasurementField& field, int delta);

// The two halves of a page body; `current` counts from 1 down the page.
void DrawFieldLabels(Pages& pages, int column, int firstRow, int count, int current, Page page);
void DrawFieldValues(Pages& pages, int column, int firstRow, int count, int current, Page page);

// The values of the window fields as the page shows them.
std::string_view BodyStyleText(BodyStyle bodyStyle);
std::string_view NeckStyleText(NeckStyle neckStyle);

// The measurement a field of the Current Measurements page shows.
Real& MeasurementOfField(Measurements& sizes, MeasurementField field);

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
