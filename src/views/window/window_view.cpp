#include "views/window/window_view.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/cp437.h"
#include "platform/quiet_standard_error.h"
#include "platform/signals.h"
#include "platform/utf8.h"
#include "views/terminal_view.h"
#include "views/window/x_display.h"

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

// The functions of SDL2 and Xlib the window uses, found when the first window
// opens; their types are those the libraries' own headers declare.
// clang-format off
#define PURLANE_SDL_FUNCTIONS(F) \
  F(SDL_WasInit) F(SDL_SetHint) F(SDL_InitSubSystem) F(SDL_GetError) F(SDL_Quit) \
  F(SDL_FlushEvents) F(SDL_GetDisplayUsableBounds) F(SDL_GetDisplayBounds) \
  F(SDL_CreateWindow) F(SDL_GetWindowWMInfo) F(SDL_RaiseWindow) F(SDL_StartTextInput) \
  F(SDL_StopTextInput) F(SDL_DestroyWindow) F(SDL_GetWindowSurface) F(SDL_MapRGB) \
  F(SDL_LockSurface) F(SDL_UnlockSurface) F(SDL_UpdateWindowSurface) F(SDL_HideWindow) \
  F(SDL_WaitEventTimeout) F(SDL_GetCurrentVideoDriver)
#define PURLANE_X_FUNCTIONS(F) \
  F(XSetErrorHandler) F(XSetIOErrorHandler) F(XSetIOErrorExitHandler)
// clang-format on

#define PURLANE_POINTER(name) decltype(&::name) name = nullptr;
struct SdlFunctions {
  PURLANE_SDL_FUNCTIONS(PURLANE_POINTER)
};
struct XFunctions {
  PURLANE_X_FUNCTIONS(PURLANE_POINTER)
};
#undef PURLANE_POINTER

constexpr const char* kXLibrary = "libX11.so.6";

// Loaded once for the run and never unloaded: SDL leaves threads behind it.
const SdlFunctions* sdl = nullptr;
const XFunctions* xlib = nullptr;

template <typename Pointer>
bool Find(void* library, const char* name, Pointer& pointer) {
  void* symbol = dlsym(library, name);
  static_assert(sizeof pointer == sizeof symbol);
  std::memcpy(&pointer, &symbol, sizeof pointer);
  return symbol != nullptr;
}

// Opens `library` and finds every function of `Functions` in it; `what` names
// it in the reason when it cannot.
template <typename Functions, typename FindAll>
OutcomeOf<const Functions*> Load(const std::string& library, const char* what, FindAll findAll) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    return Outcome::Failure(std::string(what) + " cannot be loaded (" + Printable(dlerror()) + ")");
  static Functions functions;
  if (const char* missing = findAll(handle, functions); missing != nullptr) {
    dlclose(handle);
    return Outcome::Failure(std::string(what) + " cannot be loaded (" + Printable(library) +
                            " has no " + missing + ")");
  }
  return &functions;
}

#define PURLANE_FIND(name) \
  if (!Find(handle, #name, functions.name)) return #name;

Outcome LoadSdl(const std::string& library) {
  if (sdl != nullptr) return Outcome::Success();
  OutcomeOf<const SdlFunctions*> loaded =
      Load<SdlFunctions>(library, "SDL2", [](void* handle, SdlFunctions& functions) -> const char* {
        PURLANE_SDL_FUNCTIONS(PURLANE_FIND)
        return nullptr;
      });
  if (!loaded) return Outcome::Failure(loaded.Message());
  sdl = loaded.Value();
  return Outcome::Success();
}

Outcome LoadXlib() {
  if (xlib != nullptr) return Outcome::Success();
  OutcomeOf<const XFunctions*> loaded =
      Load<XFunctions>(kXLibrary, "Xlib", [](void* handle, XFunctions& functions) -> const char* {
        PURLANE_X_FUNCTIONS(PURLANE_FIND)
        return nullptr;
      });
  if (!loaded) return Outcome::Failure(loaded.Message());
  xlib = loaded.Value();
  return Outcome::Success();
}
#undef PURLANE_FIND

// An X error (a request about a window that has just gone) would otherwise
// end the program on the spot, the terminal left as it was.
extern "C" int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The connection to the X server went (the server ended, the network broke,
// it stopped answering): the window is taken as closed, and no other is
// opened in this run.
std::atomic<bool> gDisplayLost = false;

extern "C" void NoteDisplayLost(Display*, void*) { gDisplayLost = true; }
extern "C" int QuietDisplayLost(Display*) { return 0; }  // Xlib's own would end the program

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
  std::string display;  // the X display the window is on; empty for Wayland
  int scale = 1;
  bool closed = false;
  std::deque<Keystroke> pending;
  std::vector<std::uint8_t> pixels;  // as last shown
  std::array<Rgb, kGraphicsColours> colours{};
  char takenAltDigit = 0;  // an Alt+digit just taken as a function key

  // Whether the display still answers, before a request that waits for its
  // reply: one from a stopped server would never come. One that does not is
  // taken as lost.
  bool Answering() {
    if (gDisplayLost) return false;
    if (!display.empty() && !XDisplayAnswers(display, console)) gDisplayLost = true;
    return !gDisplayLost;
  }

  ~State() {
    QuietStandardError quiet;
    // With the display gone, tearing down would talk to it and end the
    // program, or wait for it without end; what is left of it is left.
    if (!Answering()) return;
    // The input context goes before its window, or it would talk to a window
    // that is no longer there.
    sdl->SDL_StopTextInput();
    if (window != nullptr) sdl->SDL_DestroyWindow(window);
    // The desktop's connection stays for the next picture: SDL's teardown can
    // still talk to the window just destroyed, and an X error then ends the
    // program with Xlib's default handler back in place.
  }

  void Paint() {
    if (closed || pixels.empty() || !Answering()) return;
    SDL_Surface* surface = sdl->SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    const int bytes = surface->format->BytesPerPixel;
    std::array<Uint32, kGraphicsColours> mapped{};
    for (std::size_t c = 0; c < mapped.size(); ++c) {
      mapped[c] =
          sdl->SDL_MapRGB(surface->format, colours[c].Red, colours[c].Green, colours[c].Blue);
    }
    if (SDL_MUSTLOCK(surface)) sdl->SDL_LockSurface(surface);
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
    if (SDL_MUSTLOCK(surface)) sdl->SDL_UnlockSurface(surface);
    sdl->SDL_UpdateWindowSurface(window);
  }

  void Close() {
    closed = true;
    if (Answering()) sdl->SDL_HideWindow(window);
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
                                                                      Console* console,
                                                                      const std::string& library) {
  const char* x11 = Variable("DISPLAY");
  const char* wayland = Variable("WAYLAND_DISPLAY");
  if (x11 == nullptr && wayland == nullptr)
    return Outcome::Failure("no display is set (DISPLAY or WAYLAND_DISPLAY)");
  if (gDisplayLost) return Outcome::Failure("the connection to the display was lost");
  QuietStandardError quiet;
  // The X display is asked first, before anything (SDL included) talks to it.
  Outcome tried = Outcome::Success();  // the last display that failed, and why
  if (x11 != nullptr) tried = XDisplayAnswers(x11, console);
  const bool xAnswers = x11 != nullptr && tried;
  if (!xAnswers && wayland == nullptr) return tried;
  if (Outcome loaded = LoadSdl(library); !loaded) return loaded;

  std::string onX;  // the X display the window goes on
  bool started = sdl->SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (started && std::string(sdl->SDL_GetCurrentVideoDriver()) == "x11") {
    // The connection of the windows before is to a server that has stopped.
    if (!xAnswers) {
      gDisplayLost = true;
      return tried;
    }
    onX = x11;
  }
  for (const auto& [driver, display] : {std::pair{"x11", x11}, std::pair{"wayland", wayland}}) {
    if (started) break;
    if (display == nullptr) continue;
    const bool x = driver == std::string("x11");
    if (x && !xAnswers) continue;
    if (x) {
      if (Outcome loaded = LoadXlib(); !loaded) {
        tried = loaded;
        continue;
      }
    }
    // Set for each try, since SDL_Quit forgets them. The terminal's own signal
    // handlers must stay in place while the window is open; pixels go straight
    // to the window, with no graphics driver to set up and no window made anew
    // behind our back; and only a desktop will do, never the bare console.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      started = true;
      if (x) {
        xlib->XSetErrorHandler(IgnoreXError);
        onX = display;
      }
      break;
    }
    tried = Outcome::Failure("the display " + Printable(display) + " cannot be opened (" +
                             sdl->SDL_GetError() + ")");
    sdl->SDL_Quit();
  }
  if (!started) return tried ? Outcome::Failure("no display can be opened") : tried;

  sdl->SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what is left of an earlier window
  auto state = std::make_unique<State>();
  state->console = console;
  state->display = onX;
  SDL_Rect usable{0, 0, kGraphicsWidth, kGraphicsHeight};
  if (sdl->SDL_GetDisplayUsableBounds(0, &usable) != 0) sdl->SDL_GetDisplayBounds(0, &usable);
  state->scale = std::max(1, std::min(usable.w / kGraphicsWidth, usable.h / kGraphicsHeight));
  state->window = sdl->SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kGraphicsWidth * state->scale,
                                        kGraphicsHeight * state->scale, SDL_WINDOW_SHOWN);
  if (state->window == nullptr)
    return Outcome::Failure(std::string("the picture window cannot be opened (") +
                            sdl->SDL_GetError() + ")");
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl->SDL_GetWindowWMInfo(state->window, &info) && info.subsystem == SDL_SYSWM_X11) {
    // Instead of Xlib's default, which ends the program on the spot.
    xlib->XSetIOErrorHandler(QuietDisplayLost);
    xlib->XSetIOErrorExitHandler(info.info.x11.display, NoteDisplayLost, nullptr);
  }
  sdl->SDL_RaiseWindow(state->window);
  sdl->SDL_StartTextInput();
  return std::unique_ptr<WindowPictureView>(new WindowPictureView(std::move(state)));
}

void WindowPictureView::Show(const Framebuffer& screen) {
  QuietStandardError quiet;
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
  if (!sdl->SDL_GetWindowWMInfo(state_->window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}

Keystroke WindowPictureView::NextKey() {
  State& s = *state_;
  while (s.pending.empty() && !s.closed) {
    if (gDisplayLost) {
      s.closed = true;  // nothing to hide any more
      break;
    }
    {
      QuietStandardError quiet;
      SDL_Event event;
      if (sdl->SDL_WaitEventTimeout(&event, kConsoleTurn) != 0) s.Take(event);
    }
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

ChosenPictureView OpenPictureView(Console& console, const std::string& title,
                                  const std::string& library) {
  OutcomeOf<std::unique_ptr<WindowPictureView>> window =
      WindowPictureView::Open(title, &console, library);
  if (window) return {std::move(window).Value(), Outcome::Success()};
  const bool displaySet = Variable("DISPLAY") != nullptr || Variable("WAYLAND_DISPLAY") != nullptr;
  return {OpenTerminalPictureView(console),
          displaySet ? Outcome::Failure(window.Message()) : Outcome::Success()};
}

}  // namespace purlane
