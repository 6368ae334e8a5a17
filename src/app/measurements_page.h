#pragma once
// The Current Measurements page: the twelve measurements, one a line, each
// edited as a number. MeasurementsPage (services.h) runs it.

#include "app/pages.h"

namespace purlane {

// The whole page.
void ShowMeasurementsPage(Pages& pages, PageStart start);

}  // namespace purlane
