#pragma once
// The console font the pictures are drawn in, read once for all the tests.

#include <stdexcept>

#include "platform/graphics/console_font.h"

namespace purlane::testing {

inline const ConsoleFont& Font() {
  static const ConsoleFont font = [] {
    ConsoleFont loaded;
    if (Outcome read = loaded.Load(kConsoleFontPath); !read) {
      throw std::runtime_error(read.Message());
    }
    return loaded;
  }();
  return font;
}

}  // namespace purlane::testing
