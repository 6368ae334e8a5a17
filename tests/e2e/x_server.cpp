/*
 * Runs a private Xvfb server for a test and works with its windows through command-line tools.
 * Start forks and executes a program, and RunCapture builds on it to collect a tool's output and
 * exit status, which the window calls then turn into an id, a picture or a yes or no. Screenshots
 * (XWD) and PNG files both end up as RgbPicture, so CompareScaled can set one against the other.
 * The server's process id and display name are the state these calls share: without a display name
 * from the constructor, the tools have nothing to connect to.
 */
#include "x_server.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace purlane::e2e {
namespace {

// Starts argv with standard output to `out` (or /dev/null) and standard error
// to /dev/null; keeps `keep` open in the child.
pid_t Start(const std::vector<std::string>& argv, int out, int keep = -1) {
  // In the parent this returns the child's id, or -1 when fork fails; XServer's checks for pid_ >
  // 0 then treat a failed start as no server.
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(out >= 0 ? out : null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  // The child would otherwise inherit the test's open descriptors. A long-lived child holding a
  // copy of some pipe's write end would keep that pipe's reader from ever seeing its end.
  for (int fd = 3; fd < 256; ++fd) {
    if (fd != keep) close(fd);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached when execvp fails. _exit skips the exit handlers and buffered output copied from the
  // test process, and RunCapture reports the 127 as a failed status.
  _exit(127);
}

// Reads four bytes, most significant first: 00 00 00 64 (hex) gives 100. Going through unsigned
// char keeps bytes of 0x80 and up from being sign-extended. The caller makes sure that at + 3 lies
// within the string.
std::uint32_t Big32(const std::string& b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// The 8-bit value of the bits of `mask` in `pixel`.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // An empty mask has no lowest set bit, so the shift loop below would find no end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // With mask 0xFF00 and pixel 0x123456 the shift is 8, the value 0x34 and the top 0xFF, giving
  // 0x34. Scaling by the top spreads narrower masks over 0 to 255 as well.
  const std::uint32_t value = (pixel & mask) >> shift;
  const std::uint32_t top = mask >> shift;
  return value * 255 / top;
}

// An XWD file (ZPixmap, true colour) as RGB.
std::optional<RgbPicture> DecodeXwd(const std::string& b) {
  // The fixed XWD header is 25 fields of four bytes, so every field read below lies within these
  // 100 bytes.
  if (b.size() < 100) return std::nullopt;
  const auto field = [&b](int index) { return Big32(b, static_cast<std::size_t>(index) * 4); };
  const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5),
                      byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12),
                      redMask = field(14), greenMask = field(15), blueMask = field(16),
                      colours = field(19);
  if (format != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32)) return std::nullopt;
  // The pixels follow the header, whose stated size includes the window name, and a colour table
  // of 12 bytes per entry.
  const std::size_t data = headerSize + static_cast<std::size_t>(colours) * 12;
  if (b.size() < data + static_cast<std::size_t>(bytesPerLine) * height) return std::nullopt;
  RgbPicture picture;
  picture.Width = static_cast<int>(width);
  picture.Height = static_cast<int>(height);
  const std::size_t bytes = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows are stepped by bytesPerLine, not width * bytes, because a row may end in padding.
      const std::size_t at = data + static_cast<std::size_t>(y) * bytesPerLine + x * bytes;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < bytes; ++i) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
        // Byte order 0 means least significant first: 56 34 12 00 gives 0x00123456. Otherwise the
        // first byte gets the highest shift.
        pixel |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytes - 1 - i));
      }
      picture.Pixels.push_back((Channel(pixel, redMask) << 16) | (Channel(pixel, greenMask) << 8) |
                               Channel(pixel, blueMask));
    }
  }
  return picture;
}

}  // namespace

namespace {

// Second half of both PNG readers; the image must come from a png_image_begin_read call that
// succeeded. The format is set before the buffer is sized because PNG_IMAGE_SIZE depends on it,
// and libpng converts the file's own format to three bytes a pixel.
std::optional<RgbPicture> FinishPng(png_image& image) {
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  RgbPicture picture;
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    picture.Pixels.push_back((static_cast<std::uint32_t>(rgb[i]) << 16) |
                             (static_cast<std::uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2]);
  }
  return picture;
}

}  // namespace

std::optional<RgbPicture> ReadPng(const std::filesystem::path& path) {
  png_image image{};
  // libpng refuses an image whose version is not set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  return FinishPng(image);
}

std::optional<RgbPicture> ReadPngBytes(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  return FinishPng(image);
}

std::string CompareScaled(const RgbPicture& picture, const RgbPicture& shown, int scale) {
  // Checking the sizes first keeps the divided coordinates below inside the picture. At scale 3,
  // shown columns 0 to 2 map to picture column 0 and column 3 to column 1.
  if (shown.Width != picture.Width * scale || shown.Height != picture.Height * scale) {
    std::ostringstream out;
    out << "shown " << shown.Width << " x " << shown.Height << ", expected "
        << picture.Width * scale << " x " << picture.Height * scale;
    return out.str();
  }
  for (int y = 0; y < shown.Height; ++y) {
    for (int x = 0; x < shown.Width; ++x) {
      if (shown.At(x, y) != picture.At(x / scale, y / scale)) {
        std::ostringstream out;
        out << std::hex << "shown pixel (" << std::dec << x << ", " << y << ") is " << std::hex
            << shown.At(x, y) << ", picture has " << picture.At(x / scale, y / scale);
        return out.str();
      }
    }
  }
  return "";
}

std::string RunCapture(const std::vector<std::string>& argv, int* status) {
  int ends[2];
  if (pipe(ends) != 0) return "";
  const pid_t pid = Start(argv, ends[1]);
  // read reports the end when no write end is left open, so the parent must drop its own or the
  // loop below would not finish.
  close(ends[1]);
  std::string out;
  char buffer[65536];
  ssize_t n;
  // The output is drained before waitpid: a child that fills the pipe blocks until someone reads,
  // and waiting for it first would hang both.
  while ((n = read(ends[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<std::size_t>(n));
  close(ends[0]);
  int result = 0;
  waitpid(pid, &result, 0);
  // A program ended by a signal has no exit status; 128 makes it count as a failure.
  if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : 128;
  return out;
}

XServer::XServer() {
  int ends[2];
  if (pipe(ends) != 0) {
    problem_ = "no pipe for Xvfb";
    return;
  }
  // Xvfb picks a free display number itself and tells it through the pipe.
  pid_ = Start({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24",
                "-nolisten", "tcp"},
               -1, ends[1]);
  // With the parent's copy closed, an Xvfb that exits early ends the pipe, and the read below
  // breaks the loop instead of using up the ten seconds.
  close(ends[1]);
  std::string number;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd fd{ends[0], POLLIN, 0};
    // The short poll lets the deadline be checked while nothing arrives. The number is complete at
    // its line end: "7\n" becomes ":7".
    if (poll(&fd, 1, 100) <= 0) continue;
    char c;
    if (read(ends[0], &c, 1) != 1) break;
    number += c;
  }
  close(ends[0]);
  // The process id is kept here, so the destructor still ends and reaps the child, while the empty
  // display name makes Running() false.
  if (number.find('\n') == std::string::npos) {
    problem_ = "Xvfb did not start (is the xvfb package installed?)";
    return;
  }
  display_ = ":" + number.substr(0, number.find('\n'));
}

XServer::~XServer() { Stop(); }

void XServer::Pause() {
  if (pid_ > 0) kill(pid_, SIGSTOP);
}

void XServer::Resume() {
  if (pid_ > 0) kill(pid_, SIGCONT);
}

void XServer::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    kill(pid_, SIGCONT);  // a paused server takes the signal only once going again
    int status = 0;
    waitpid(pid_, &status, 0);
    // Makes a second Stop, as from the destructor after an explicit one, do nothing, and likewise
    // Pause and Resume, so no signal goes to a reused process id.
    pid_ = -1;
  }
}

std::optional<RgbPicture> XServer::Screenshot(unsigned long window) const {
  int status = 0;
  const std::string xwd =
      RunCapture({"xwd", "-silent", "-display", display_, "-id", std::to_string(window)}, &status);
  if (status != 0) return std::nullopt;
  return DecodeXwd(xwd);
}

unsigned long XServer::FindWindow(const std::string& prefix, int seconds) const {
  // xwininfo lists every window as: 0x400002 "Its name": ("res" "class") ...
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The test comes last, so the tree is searched at least once even with seconds at 0.
  do {
    std::istringstream tree(RunCapture({"xwininfo", "-display", display_, "-root", "-tree"}));
    for (std::string line; std::getline(tree, line);) {
      const std::size_t id = line.find("0x");
      // The space and opening quote tie the prefix to the start of a quoted string: "Gar" matches
      // "Garment" but not "My Garment".
      if (id != std::string::npos && line.find(" \"" + prefix, id) != std::string::npos) {
        return std::strtoul(line.c_str() + id, nullptr, 16);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return 0;
}

bool XServer::Exists(unsigned long window) const {
  int status = 0;
  RunCapture({"xwininfo", "-display", display_, "-id", std::to_string(window)}, &status);
  return status == 0;
}

bool XServer::Keys(unsigned long window, const std::vector<std::string>& keys) const {
  // The focus change is waited for (--sync) before the keys go out, since they are typed into the
  // focused window; the delay between them is 30 ms.
  std::vector<std::string> argv = {"env",    "DISPLAY=" + display_,  "xdotool", "windowfocus",
                                   "--sync", std::to_string(window), "key",     "--delay",
                                   "30"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  int status = 0;
  RunCapture(argv, &status);
  return status == 0;
}

bool XServer::Close(unsigned long window) const {
  int status = 0;
  RunCapture({"env", "DISPLAY=" + display_, PURLANE_X_CLOSE, std::to_string(window)}, &status);
  return status == 0;
}

ScopedDisplay::ScopedDisplay(const std::string& display) {
  // The values are copied into strings because setenv and unsetenv may invalidate what getenv
  // returned. A variable that was not set leaves its optional empty, which differs from one set to
  // nothing.
  if (const char* d = std::getenv("DISPLAY")) display_ = d;
  if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland_ = w;
  // A program that prefers Wayland would otherwise open on the desktop's own session and not on
  // the given display.
  unsetenv("WAYLAND_DISPLAY");
  if (display.empty()) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", display.c_str(), 1);
  }
}

ScopedDisplay::~ScopedDisplay() {
  if (display_) {
    setenv("DISPLAY", display_->c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  // No else is needed: the constructor has already cleared the variable.
  if (wayland_) setenv("WAYLAND_DISPLAY", wayland_->c_str(), 1);
}

}  // namespace purlane::e2e
