#pragma once
// A picture view for tests: no view at all, a script of keys, and a copy of
// what was last shown.

#include <deque>
#include <string_view>
#include <vector>

#include "views/picture_view.h"

namespace purlane {

// Running out of keys throws KeysExhausted, so a test fails instead of hanging.
class MemoryPictureView : public PictureView {
 public:
  void Show(const Framebuffer& screen) override;

  void Type(std::string_view plainKeys);  // each byte a plain key
  void Press(unsigned char scanCode);     // one extended key
  void Push(Keystroke key) { keys_.push_back(key); }
  std::size_t KeysLeft() const { return keys_.size(); }

  int Shown() const { return shown_; }  // how many times Show was called
  // The pixels at the last Show; empty before it.
  const std::vector<std::uint8_t>& LastShown() const { return last_; }

 protected:
  Keystroke NextKey() override;

 private:
  std::deque<Keystroke> keys_;
  std::vector<std::uint8_t> last_;
  int shown_ = 0;
};

}  // namespace purlane
