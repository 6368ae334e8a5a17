#pragma once
// A memory console that keeps a copy of the screen each time a key is read, so
// a test can see what the knitter saw while the program waited.

#include <vector>

#include "platform/memory_console.h"

namespace purlane {

class ShotOnKey : public MemoryConsole {
 public:
  Keystroke ReadKey() override {
    shots.push_back(*this);
    return MemoryConsole::ReadKey();
  }
  std::vector<MemoryConsole> shots;
};

}  // namespace purlane
