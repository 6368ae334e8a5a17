/*
 * Keys queue up at the back and are taken from the front, while each Show overwrites the one saved
 * copy of the pixels.
 */
#include "testing/memory_picture_view.h"

#include "testing/memory_console.h"

namespace purlane {

void MemoryPictureView::Show(const Framebuffer& screen) {
  last_ = screen.Pixels();
  ++shown_;
}

void MemoryPictureView::Type(std::string_view plainKeys) {
  // Read as unsigned, bytes above 127 do not turn negative.
  for (unsigned char c : plainKeys) keys_.push_back(Keystroke{false, c});
}

void MemoryPictureView::Press(unsigned char scanCode) {
  keys_.push_back(Keystroke{true, scanCode});
}

Keystroke MemoryPictureView::NextKey() {
  if (keys_.empty()) throw KeysExhausted();
  const Keystroke key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace purlane
