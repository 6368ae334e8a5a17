// A small program on the terminal console, so the console can be tested through
// a real terminal apart from the pages. It draws every code page 437 character,
// every colour and two rules, then shows each key it reads.
//   F10 ends with status 0; "x" throws (status 3); "r" draws the same screen
//   again; "b" rings the bell and holds for 62 ms; "w" shows "busy", flushes
//   and works for a second without reading keys.

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/terminal_console.h"

namespace {

void Draw(purlane::Console& console, const std::string& lastKey) {
  console.SetBackground(0);
  console.SetForeground(7);
  console.Clear();
  for (int code = 0; code < 256; ++code) {
    console.MoveTo(1 + code % 32, 1 + code / 32);
    console.Write(std::string(1, static_cast<char>(code)));
  }
  for (int background = 0; background < 8; ++background) {
    console.SetBackground(background);
    for (int foreground = 0; foreground < 16; ++foreground) {
      const std::string letter(1, static_cast<char>('A' + foreground));
      console.SetForeground(foreground);
      console.MoveTo(1 + foreground, 10 + background);
      console.Write(letter);
      console.SetForeground(16 + foreground);
      console.MoveTo(21 + foreground, 10 + background);
      console.Write(letter);
    }
  }
  // Rules of box-drawing characters, as long as the frames of the pages.
  console.SetBackground(1);
  console.SetForeground(14);
  console.MoveTo(1, 18);
  console.Write(std::string(40, '\xCD'));
  console.SetBackground(0);
  console.SetForeground(7);
  console.Write(std::string(39, '\xC4'));
  console.MoveTo(1, 20);
  console.Write(lastKey);
  console.MoveTo(80, 25);
  console.Write("#");
  console.MoveTo(5, 22);
}

}  // namespace

int main() {
  try {
    auto opened = purlane::TerminalConsole::Open();
    if (!opened) {
      std::fprintf(stderr, "terminal_probe: %s\n", opened.Message().c_str());
      return 1;
    }
    auto console = std::move(opened).Value();
    std::string lastKey = "ready";
    for (;;) {
      Draw(*console, lastKey);
      const purlane::Keystroke key = console->ReadKey();
      if (key.Extended && key.Char == purlane::Key::F10) return 0;
      if (!key.Extended && key.Char == 'x') throw std::runtime_error("asked to fail");
      if (!key.Extended && key.Char == 'b') {
        console->Bell();
        console->Wait(62);
      }
      if (!key.Extended && key.Char == 'w') {
        console->MoveTo(1, 21);
        console->Write("busy");
        console->Flush();
        std::this_thread::sleep_for(std::chrono::seconds(1));
      }
      if (key.Extended || key.Char != 'r') {
        lastKey =
            "key " + std::to_string(key.Extended ? 1 : 0) + " " + std::to_string(key.Char) + "    ";
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "terminal_probe: %s\n", e.what());
    return 3;
  }
}
