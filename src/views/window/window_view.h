#pragma once
// The picture in a window of its own on the desktop, through SDL2: 640 x 480
// scaled up by the largest whole factor that fits the screen, so every pixel
// stays square and sharp. SDL2 (and the little of Xlib the window needs) is
// loaded when the first window opens, so a run that opens none, and a machine
// without SDL2, never loads it.
//
// Keys typed in the window arrive as the same Keystroke values the terminal
// gives (Up, Down, F1 ... F10, Enter, Esc, letters in code page 437 ...).
// Closing the window (its close button, or the desktop asking it to go) is
// answered as Esc, the key that says "return"; from then on every key read
// gives Esc at once, so no loop waits on a window that is gone.

#include <memory>
#include <string>

#include "platform/outcome.h"
#include "views/picture_view.h"

namespace purlane {

class WindowPictureView : public PictureView {
 public:
  // Opens the window when a display is set (DISPLAY or WAYLAND_DISPLAY),
  // answers within two seconds and SDL2 loads (from `library`, the first time
  // one loads in the run); otherwise says why not. While it waits for the
  // display or for a key in the window, the console the program runs on (when
  // given) is watched too: its signals and resizes are seen to at once, and
  // keys typed there answer like the window's own. What the desktop's
  // libraries print stays off the terminal.
  static OutcomeOf<std::unique_ptr<WindowPictureView>> Open(
      const std::string& title, Console* console = nullptr,
      const std::string& library = kSdlLibrary);
  static constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
  ~WindowPictureView() override;  // closes the window
  WindowPictureView(const WindowPictureView&) = delete;
  WindowPictureView& operator=(const WindowPictureView&) = delete;

  void Show(const Framebuffer& screen) override;
  int Scale() const;               // window pixels per picture pixel, each way
  bool Closed() const;             // the user closed the window
  unsigned long WindowId() const;  // the desktop's id of the window (X11), or 0

 protected:
  Keystroke NextKey() override;

 private:
  struct State;
  explicit WindowPictureView(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The way to show pictures here: the window when a display is set and opens,
// otherwise the terminal view on `console`. When a display is set but the
// window could not be opened, `Window` says why.
struct ChosenPictureView {
  std::unique_ptr<PictureView> View;
  Outcome Window = Outcome::Success();
};
ChosenPictureView OpenPictureView(Console& console, const std::string& title,
                                  const std::string& library = WindowPictureView::kSdlLibrary);

}  // namespace purlane
