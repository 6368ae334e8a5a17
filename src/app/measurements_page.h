#pragma once
// The Current Measurements page: the twelve measurements, one a line, each
// edited as a number. MeasurementsPage (services.h) runs it.

#include "app/page_frame.h"

namespace purlane {

// What the page holds between keys: the line of the measurement being edited,
// from 1 (the chest, where every visit starts) to 12.
struct MeasurementsPageState {
  int Line = 1;
};

// The whole page, the cursor on the state's line.
void ShowMeasurementsPage(const PageContext& context, MeasurementsPageState& page);

// Steps the line by delta (-1, 0, +1) with wrap-around, draws the page name,
// labels and values, and leaves the cursor on the line's value.
void MoveLine(const PageContext& context, MeasurementsPageState& page, int delta);

}  // namespace purlane
