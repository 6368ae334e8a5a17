// A small program on the picture views, so they can be tested through a real
// terminal and a real X server apart from the garment pictures. It draws a test
// picture (the sixteen colours, lines, text and a small highlighted box) and
// shows it the way the program would: in a window when a display is set, in
// the terminal otherwise. On standard error it says which view it took and
// each key it read.
//   picture_probe [--font FILE] [--sdl LIBRARY] [PICTURE.png]
//   "i" inverts the box's inside (the highlight moves) and writes the PNG
//   again; F10 ends with status 0; so does the second key after the window
//   was closed.

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/graphics/png_encoder.h"
#include "platform/terminal_console.h"
#include "views/window/window_view.h"

namespace {

using namespace purlane;

constexpr int kBoxX = 480, kBoxY = 400;

void DrawTestPicture(Framebuffer& screen) {
  for (int colour = 0; colour < 16; ++colour) {
    screen.SetColour(colour);
    screen.Bar(colour * 40, 0, colour * 40 + 39, 31);
  }
  screen.SetColour(15);
  screen.Line(20, 60, 300, 300);
  screen.Line(300, 300, 600, 60);
  screen.SetColour(11);
  screen.Rectangle(40, 320, 200, 380);
  screen.SetColour(14);
  screen.Text(40, 200, "Back  1 square = 1 inch");
  // A box with two choices, the first highlighted by inversion.
  screen.SetPaletteEntry(10, 10);
  screen.SetColour(10);
  screen.Rectangle(kBoxX, kBoxY, kBoxX + 65, kBoxY + 25);
  screen.Text(kBoxX + 8, kBoxY + 4, "return");
  screen.Text(kBoxX + 8, kBoxY + 14, "print");
  for (int y = kBoxY + 1; y <= kBoxY + 12; ++y) {
    for (int x = kBoxX + 1; x <= kBoxX + 64; ++x) {
      screen.PutPixel(x, y, screen.GetPixel(x, y) == 0 ? 15 : 0);
    }
  }
}

bool Save(const Framebuffer& screen, const std::string& path) {
  if (path.empty()) return true;
  std::ofstream out(path, std::ios::binary);
  return WritePng(screen, out).Ok();
}

}  // namespace

int main(int argc, char** argv) {
  std::string fontPath = kConsoleFontPath;
  std::string picturePath;
  std::string sdlLibrary = WindowPictureView::kSdlLibrary;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--font" && i + 1 < argc) {
      fontPath = argv[++i];
    } else if (argument == "--sdl" && i + 1 < argc) {
      sdlLibrary = argv[++i];
    } else {
      picturePath = argument;
    }
  }
  auto opened = TerminalConsole::Open();
  if (!opened) {
    std::fprintf(stderr, "picture_probe: %s\n", opened.Message().c_str());
    return 1;
  }
  auto console = std::move(opened).Value();
  ConsoleFont font;
  if (Outcome loaded = font.Load(fontPath); !loaded) {
    console.reset();
    std::fprintf(stderr, "picture_probe: %s\n", loaded.Message().c_str());
    return 2;
  }
  Framebuffer screen(font);
  DrawTestPicture(screen);
  if (!Save(screen, picturePath)) return 4;

  ChosenPictureView chosen = OpenPictureView(*console, "Purlane picture probe", sdlLibrary);
  std::unique_ptr<PictureView> view = std::move(chosen.View);
  auto* window = dynamic_cast<WindowPictureView*>(view.get());
  if (window != nullptr) {
    std::fprintf(stderr, "view window %d %lu\n", window->Scale(), window->WindowId());
  } else {
    std::fprintf(stderr, "view terminal %s\n", chosen.Window.Message().c_str());
  }
  for (;;) {
    const Keystroke key = view->ReadKey(screen);
    std::fprintf(stderr, "key %d %d\n", key.Extended ? 1 : 0, key.Char);
    if (key.Extended && key.Char == Key::F10) return 0;
    if (window != nullptr && window->Closed()) {
      const Keystroke after = view->ReadKey(screen);
      std::fprintf(stderr, "closed, then key %d %d\n", after.Extended ? 1 : 0, after.Char);
      return 0;
    }
    if (!key.Extended && key.Char == 'i') {
      const Image inside = screen.GetImage(kBoxX + 1, kBoxY + 1, kBoxX + 63, kBoxY + 24);
      screen.PutImage(kBoxX + 1, kBoxY + 1, inside, PutMode::Invert);
      if (!Save(screen, picturePath)) return 4;
    }
  }
}
