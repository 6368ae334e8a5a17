#pragma once
// Ways of showing the graphics screen, all behind one interface: a window on
// the desktop (graphics/window_view.h), the terminal itself
// (graphics/terminal_view.h), or none at all (MemoryPictureView below, for
// tests). Keys come back as the text console gives them, whichever way the
// picture is shown.

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/graphics/framebuffer.h"

namespace purlane {

class PictureView {
 public:
  virtual ~PictureView() = default;
  // Puts the screen as it is now in front of the user.
  virtual void Show(const Framebuffer& screen) = 0;
  // Shows the screen, then waits for one key.
  Keystroke ReadKey(const Framebuffer& screen) {
    Show(screen);
    return NextKey();
  }

 protected:
  virtual Keystroke NextKey() = 0;
};

// No view: a script of keys, and a copy of what was last shown. Running out of
// keys throws KeysExhausted, so a test fails instead of hanging.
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
