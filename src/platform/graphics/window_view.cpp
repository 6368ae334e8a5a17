#include "platform/graphics/window_view.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/cp437.h"
#include "platform/graphics/terminal_view.h"
#include "platform/utf8.h"

// Xlib names its status codes as macros; ours is Outcome::Success.
#undef Success

// The desktop's libraries keep some memory for the life of the process; the
// leak checker of the test builds is not to count that against the program.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libSDL2\nleak:libX11.so\nleak:libxcb.so\n";
}

namespace purlane {
namespace {

const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// An X error (a request about a window that has just gone) would otherwise
// end the program on the spot, the terminal left as it was.
extern "C" int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The connection to the X server went (the server ended, the network broke):
// the window is taken as closed, and no other is opened in this run.
std::atomic<bool> gDisplayLost = false;

extern "C" void NoteDisplayLost(Display*, void*) { gDisplayLost = true; }
extern "C" int QuietDisplayLost(Display*) { return 0; }  // Xlib's own would end the program

// How long a display on another host may take to answer.
constexpr int kRemoteDisplayMilliseconds = 2000;

// Whether an X display on another host answers within a moment. Opening one
// that does not would wait for the network to give up, minutes; a display on
// this machine (":0", "unix:0") answers or fails at once and is not tried here.
Outcome RemoteDisplayAnswers(const std::string& display) {
  std::string host = display.substr(0, display.rfind(':'));
  if (const std::size_t slash = host.find('/'); slash != std::string::npos) {
    if (host.compare(0, slash, "unix") == 0) return Outcome::Success();
    host.erase(0, slash + 1);
  }
  if (host.empty() || host == "unix" || display.rfind(':') == std::string::npos)
    return Outcome::Success();
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  const int number = std::atoi(display.c_str() + display.rfind(':') + 1);
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0) {
    return Outcome::Failure("the display " + Printable(display) +
                            " names a host that is not known");
  }
  bool answers = false;
  for (addrinfo* a = found; a != nullptr && !answers; a = a->ai_next) {
    const int fd =
        socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      answers = true;
    } else if (errno == EINPROGRESS) {
      pollfd wait{fd, POLLOUT, 0};
      int error = 0;
      socklen_t length = sizeof error;
      answers = poll(&wait, 1, kRemoteDisplayMilliseconds) == 1 &&
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    close(fd);
  }
  freeaddrinfo(found);
  if (!answers) return Outcome::Failure("the display " + Printable(display) + " does not answer");
  return Outcome::Success();
}

// Scan codes the terminal gives for the keys that have one.
int ScanCodeOf(SDL_Keycode key, Uint16 modifiers) {
  if (key >= SDLK_F1 && key <= SDLK_F10) return Key::F1 + static_cast<int>(key - SDLK_F1);
  switch (key) {
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return (modifiers & KMOD_CTRL) != 0 ? Key::CtrlEnd : Key::End;
    case SDLK_PAGEUP: return Key::PgUp;
    case SDLK_PAGEDOWN: return Key::PgDn;
    case SDLK_INSERT: return Key::Ins;
    case SDLK_DELETE: return Key::Del;
    default: return -1;
  }
}

// How long a wait for the window's events lasts before the console has its turn.
constexpr int kConsoleTurn = 50;

bool IsModifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_MODE: return true;
    default: return false;
  }
}

}  // namespace

struct WindowPictureView::State {
  SDL_Window* window = nullptr;
  Console* console = nullptr;
  int scale = 1;
  bool closed = false;
  std::deque<Keystroke> pending;
  std::vector<std::uint8_t> pixels;  // as last shown
  std::array<Rgb, kGraphicsColours> colours{};
  char takenAltDigit = 0;  // an Alt+digit just taken as a function key

  ~State() {
    // With the display gone, tearing down would talk to it and end the
    // program; what is left of it is left.
    if (gDisplayLost) return;
    // The input context goes before its window, or it would talk to a window
    // that is no longer there.
    SDL_StopTextInput();
    if (window != nullptr) SDL_DestroyWindow(window);
    // The desktop's connection stays for the next picture: SDL's teardown can
    // still talk to the window just destroyed, and an X error then ends the
    // program with Xlib's default handler back in place.
  }

  void Paint() {
    if (closed || gDisplayLost || pixels.empty()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    const int bytes = surface->format->BytesPerPixel;
    std::array<Uint32, kGraphicsColours> mapped{};
    for (std::size_t c = 0; c < mapped.size(); ++c) {
      mapped[c] = SDL_MapRGB(surface->format, colours[c].Red, colours[c].Green, colours[c].Blue);
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int width = std::min(surface->w, kGraphicsWidth * scale);
    const int height = std::min(surface->h, kGraphicsHeight * scale);
    for (int y = 0; y < height; ++y) {
      auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                  static_cast<std::ptrdiff_t>(y) * surface->pitch;
      const std::uint8_t* source =
          pixels.data() + static_cast<std::ptrdiff_t>(y / scale) * kGraphicsWidth;
      for (int x = 0; x < width; ++x) {
        // Little-endian: the low bytes of the mapped value are the pixel's.
        std::memcpy(row + static_cast<std::ptrdiff_t>(x) * bytes, &mapped[source[x / scale] & 15],
                    static_cast<std::size_t>(bytes));
      }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
  }

  void Close() {
    closed = true;
    SDL_HideWindow(window);
  }

  void QueueText(std::string_view text) {
    while (!text.empty()) {
      const Utf8 character = DecodeUtf8(text);
      const int code = character.state == Utf8::Complete ? UnicodeToCp437(character.code) : -1;
      pending.push_back(code > 0 ? Keystroke{false, static_cast<unsigned char>(code)}
                                 : Keystroke{false, Key::Unknown});
      text.remove_prefix(std::min(text.size(), std::max<std::size_t>(character.length, 1)));
    }
  }

  // Turns one event into the keys it stands for, if any.
  void Take(const SDL_Event& event) {
    // The text of an Alt+digit comes as the very next event; the digit was
    // taken as a function key already.
    const char altDigit = takenAltDigit;
    takenAltDigit = 0;
    if (event.type == SDL_TEXTINPUT && altDigit != 0 && event.text.text[0] == altDigit &&
        event.text.text[1] == '\0') {
      return;
    }
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      Close();
      return;
    }
    if (event.type == SDL_WINDOWEVENT) {
      Paint();  // exposed, restored, moved: drawing again costs little
      return;
    }
    if (event.type == SDL_TEXTINPUT) {
      QueueText(event.text.text);
      return;
    }
    if (event.type != SDL_KEYDOWN) return;
    const SDL_Keycode key = event.key.keysym.sym;
    const Uint16 modifiers = event.key.keysym.mod;
    if (IsModifier(key)) return;
    if (const int scanCode = ScanCodeOf(key, modifiers); scanCode >= 0) {
      // With Shift, Ctrl or Alt these keys have no code of the PC's but Ctrl-End,
      // as on the terminal: they beep.
      const bool plain = (modifiers & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) == 0;
      pending.push_back(Keystroke{true, plain || scanCode == Key::CtrlEnd
                                            ? static_cast<unsigned char>(scanCode)
                                            : Key::Unknown});
    } else if ((modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_CTRL) == 0 && key >= SDLK_0 &&
               key <= SDLK_9) {
      // Alt+1 ... Alt+0 are F1 ... F10, as on the terminal.
      const int digit = static_cast<int>(key - SDLK_0);
      pending.push_back(Keystroke{true, static_cast<unsigned char>(Key::F1 + (digit + 9) % 10)});
      takenAltDigit = static_cast<char>('0' + digit);
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
      pending.push_back(Keystroke{false, Key::Enter});
    } else if (key == SDLK_ESCAPE) {
      pending.push_back(Keystroke{false, Key::Esc});
    } else if (key == SDLK_BACKSPACE) {
      pending.push_back(Keystroke{false, Key::Backspace});
    } else if (key == SDLK_TAB) {
      pending.push_back(Keystroke{false, Key::Tab});
    } else if ((modifiers & KMOD_CTRL) != 0 && key >= SDLK_a && key <= SDLK_z) {
      pending.push_back(Keystroke{false, static_cast<unsigned char>(key - SDLK_a + 1)});
    } else if (key >= 32 && key < 127) {
      // A character: it arrives as text input, in the keyboard's layout.
    } else if ((key & SDLK_SCANCODE_MASK) != 0 && event.key.keysym.scancode >= SDL_SCANCODE_KP_1 &&
               event.key.keysym.scancode <= SDL_SCANCODE_KP_PERIOD) {
      // The keypad's digits come as text with Num Lock; without it they have
      // keycodes of their own above.
    } else {
      pending.push_back(Keystroke{true, Key::Unknown});  // no PC code: beeps
    }
  }
};

WindowPictureView::WindowPictureView(std::unique_ptr<State> state) : state_(std::move(state)) {}

WindowPictureView::~WindowPictureView() = default;

OutcomeOf<std::unique_ptr<WindowPictureView>> WindowPictureView::Open(const std::string& title,
                                                                      Console* console) {
  const char* x11 = Variable("DISPLAY");
  const char* wayland = Variable("WAYLAND_DISPLAY");
  if (x11 == nullptr && wayland == nullptr)
    return Outcome::Failure("no display is set (DISPLAY or WAYLAND_DISPLAY)");
  if (gDisplayLost) return Outcome::Failure("the connection to the display was lost");
  bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  Outcome tried = Outcome::Success();  // the last display that failed, and why
  for (const auto& [driver, display] : {std::pair{"x11", x11}, std::pair{"wayland", wayland}}) {
    if (started) break;
    if (display == nullptr) continue;
    if (driver == std::string("x11")) {
      tried = RemoteDisplayAnswers(display);
      if (!tried) continue;
    }
    // Set for each try, since SDL_Quit forgets them. The terminal's own signal
    // handlers must stay in place while the window is open; pixels go straight
    // to the window, with no graphics driver to set up and no window made anew
    // behind our back; and only a desktop will do, never the bare console.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      started = true;
      if (driver == std::string("x11")) XSetErrorHandler(IgnoreXError);
      break;
    }
    tried = Outcome::Failure("the display " + Printable(display) + " cannot be opened (" +
                             SDL_GetError() + ")");
    SDL_Quit();
  }
  if (!started) return tried ? Outcome::Failure("no display can be opened") : tried;

  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what is left of an earlier window
  auto state = std::make_unique<State>();
  state->console = console;
  SDL_Rect usable{0, 0, kGraphicsWidth, kGraphicsHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  state->scale = std::max(1, std::min(usable.w / kGraphicsWidth, usable.h / kGraphicsHeight));
  state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kGraphicsWidth * state->scale, kGraphicsHeight * state->scale,
                                   SDL_WINDOW_SHOWN);
  if (state->window == nullptr)
    return Outcome::Failure(std::string("the picture window cannot be opened (") + SDL_GetError() +
                            ")");
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(state->window, &info) && info.subsystem == SDL_SYSWM_X11) {
    // Instead of Xlib's default, which ends the program on the spot.
    XSetIOErrorHandler(QuietDisplayLost);
    XSetIOErrorExitHandler(info.info.x11.display, NoteDisplayLost, nullptr);
  }
  SDL_RaiseWindow(state->window);
  SDL_StartTextInput();
  return std::unique_ptr<WindowPictureView>(new WindowPictureView(std::move(state)));
}

void WindowPictureView::Show(const Framebuffer& screen) {
  State& s = *state_;
  s.pixels = screen.Pixels();
  for (int c = 0; c < kGraphicsColours; ++c)
    s.colours[static_cast<std::size_t>(c)] = screen.ColourRgb(c);
  s.Paint();
}

int WindowPictureView::Scale() const { return state_->scale; }

bool WindowPictureView::Closed() const { return state_->closed; }

unsigned long WindowPictureView::WindowId() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(state_->window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}

Keystroke WindowPictureView::NextKey() {
  State& s = *state_;
  while (s.pending.empty() && !s.closed) {
    if (gDisplayLost) {
      s.closed = true;  // nothing to hide any more
      break;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kConsoleTurn) != 0) s.Take(event);
    // The terminal has its turn: its signals are acted on, and a key typed
    // there answers as well as one typed in the window.
    if (s.pending.empty() && s.console != nullptr && s.console->KeyWaiting()) {
      return s.console->ReadKey();
    }
  }
  if (!s.pending.empty()) {
    const Keystroke key = s.pending.front();
    s.pending.pop_front();
    return key;
  }
  return Keystroke{false, Key::Esc};
}

ChosenPictureView OpenPictureView(Console& console, const std::string& title) {
  OutcomeOf<std::unique_ptr<WindowPictureView>> window = WindowPictureView::Open(title, &console);
  if (window) return {std::move(window).Value(), Outcome::Success()};
  const bool displaySet = Variable("DISPLAY") != nullptr || Variable("WAYLAND_DISPLAY") != nullptr;
  return {std::make_unique<TerminalPictureView>(console),
          displaySet ? Outcome::Failure(window.Message()) : Outcome::Success()};
}

}  // namespace purlane
