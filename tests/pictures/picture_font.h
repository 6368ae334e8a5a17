#pragma once
// The font every picture test draws with: the program's own.

#include <gtest/gtest.h>

#include "pictures/drawing_services.h"

namespace purlane::testing {

inline const ConsoleFont& Font() {
  std::string why;
  const ConsoleFont* font = PictureFont(why);
  if (font == nullptr) throw std::runtime_error("no font for pictures: " + why);
  return *font;
}

}  // namespace purlane::testing
