#pragma once
// A memory console that keeps a copy of the screen each time a key is read, so
// a test can see what the knitter saw while the program waited.

#include <string>
#include <vector>

#include "testing/memory_console.h"

namespace purlane {

class ShotOnKey : public MemoryConsole {
 public:
  Keystroke ReadKey() override {
    shots.push_back(*this);
    return MemoryConsole::ReadKey();
  }
  std::vector<MemoryConsole> shots;
};

// A script item: a plain character string typed, or one extended key.
struct Stroke {
  Stroke(const char* typed) : plain(typed) {}                         // NOLINT: reads as a script
  Stroke(unsigned char scanCode) : extended(true), code(scanCode) {}  // NOLINT
  std::string plain;
  bool extended = false;
  unsigned char code = 0;
};

inline void Script(MemoryConsole& console, const std::vector<Stroke>& keys) {
  for (const Stroke& k : keys) {
    if (k.extended) {
      console.Press(k.code);
    } else {
      console.Type(k.plain);
    }
  }
}

}  // namespace purlane
