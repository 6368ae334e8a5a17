#pragma once
// The console font of the pictures, read once for all the tests.

#include <stdexcept>

#include "platform/graphics/console_font.h"

namespace purlane::test {

inline const ConsoleFont& PictureFont() {
  static const ConsoleFont font = [] {
    ConsoleFont loaded;
    if (Outcome read = loaded.Load(kConsoleFontPath); !read) {
      throw std::runtime_error(read.Message());
    }
    return loaded;
  }();
  return font;
}

}  // namespace purlane::test
