#pragma once
// Services that arrive in later steps say so instead of doing nothing.

#include <string_view>

#include "app/pages.h"
#include "screen/primitives.h"

namespace purlane {

inline void NotAvailableYet(Pages& pages, std::string_view what) { MessageBox(pages.Screen, what); }

}  // namespace purlane
