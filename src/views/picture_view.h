#pragma once
// Ways of showing the graphics screen, all behind one interface: a window on
// the desktop (views/window/window_view.h), the terminal itself
// (views/terminal_view.h), or none at all (testing/memory_picture_view.h, for
// tests). Keys come back as the text console gives them, whichever way the
// picture is shown.

#include <memory>
#include <string>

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

}  // namespace purlane
