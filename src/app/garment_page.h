#pragma once
// The Garment Information page: twelve fields, the first eight typed into, the
// last four opening a window. MainLoop (main_loop.h) runs it.

#include <cstdint>
#include <string_view>

#include "app/page_frame.h"

namespace purlane {

// The fields of the page, top to bottom.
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

// The row a field stands on.
int RowOfField(GarmentField field);

// What the page holds between keys: the field the cursor is on, kept across
// the services.
struct GarmentPageState {
  GarmentField CurrentField = GarmentField::GarmentName;
};

// The labels of the page, top to bottom.
std::span<const ScreenItem> GarmentPageLabels();

// The whole page.
void ShowGarmentPage(const PageContext& context, GarmentPageState& page, PageStart start);

// Steps the current field by delta (-1, 0, +1) with wrap-around, draws the
// page name, labels and values, and leaves the cursor on the field.
void MoveField(const PageContext& context, GarmentPageState& page, int delta);

// The values of the window fields as the page shows them.
std::string_view BodyStyleText(BodyStyle bodyStyle);
std::string_view NeckStyleText(NeckStyle neckStyle);

}  // namespace purlane
