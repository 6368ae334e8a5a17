#pragma once
// A real X server for end-to-end tests of the picture window: Xvfb on a
// display number of its own, ended with the test; window screenshots (xwd)
// read back to RGB; PNG files read back the same way; keys and a close
// request sent to a window.
//
//   purlane::e2e::XServer x;                  // Xvfb, 1280 x 1024 x 24
//   ASSERT_TRUE(x.Running()) << x.Problem();
//   ScopedDisplay display(x.Display());       // DISPLAY for what starts now
//   ... x.Screenshot(window), x.Keys(window, {"Down", "Return"}), x.Close(window)

#include <sys/types.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace purlane::e2e {

struct RgbPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, row by row
  std::uint32_t At(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(x)];
  }
};

// A PNG file as RGB; nothing when it cannot be read.
std::optional<RgbPicture> ReadPng(const std::filesystem::path& path);
std::optional<RgbPicture> ReadPngBytes(const std::string& bytes);

// The first picture shown `scale` times larger, pixel for pixel: empty when
// they agree, otherwise where they differ first.
std::string CompareScaled(const RgbPicture& picture, const RgbPicture& shown, int scale);

// Runs a program (no shell) and gives what it wrote to standard output; the
// exit status in `status`.
std::string RunCapture(const std::vector<std::string>& argv, int* status = nullptr);

class XServer {
 public:
  XServer();    // starts Xvfb and waits until it answers (at most 10 s)
  ~XServer();   // ends it
  void Stop();  // ends it now, as when a desktop goes away
  // Stops it (SIGSTOP) until the end or Resume: connections are taken, and
  // nothing answers them.
  void Pause();
  void Resume();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Running() const { return pid_ > 0 && !display_.empty(); }
  const std::string& Problem() const { return problem_; }
  const std::string& Display() const { return display_; }  // ":N"

  // The first window whose name starts with `prefix`, waiting for it at most
  // `seconds`; 0 when none came.
  unsigned long FindWindow(const std::string& prefix, int seconds = 10) const;
  // Whether the window is still there.
  bool Exists(unsigned long window) const;
  // A screenshot of the window; nothing when xwd fails.
  std::optional<RgbPicture> Screenshot(unsigned long window) const;
  // Types keys (xdotool names: Down, Return, r, F3 ...) into the window.
  bool Keys(unsigned long window, const std::vector<std::string>& keys) const;
  // Asks the window to close, as its close button does.
  bool Close(unsigned long window) const;

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string problem_;
};

// Sets DISPLAY (and clears WAYLAND_DISPLAY) for the programs started while it
// lives; an empty value unsets DISPLAY.
class ScopedDisplay {
 public:
  explicit ScopedDisplay(const std::string& display);
  ~ScopedDisplay();
  ScopedDisplay(const ScopedDisplay&) = delete;
  ScopedDisplay& operator=(const ScopedDisplay&) = delete;

 private:
  std::optional<std::string> display_;
  std::optional<std::string> wayland_;
};

// Variables set or cleared for the programs the test starts, put back after.
// Each setting "NAME=VALUE" sets a variable, a bare "NAME" clears it.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const std::vector<std::string>& settings) {
    for (const std::string& setting : settings) {
      const std::size_t equals = setting.find('=');
      const std::string name = setting.substr(0, equals);
      const char* old = std::getenv(name.c_str());
      saved_.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (equals == std::string::npos)
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), setting.substr(equals + 1).c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace purlane::e2e
