/*
 * Builds the byte strings that put a picture on a terminal, and sends nothing itself. A PNG
 * becomes base64 cut into kitty chunks under one fixed image id, which the removal names again. A
 * framebuffer goes through libsixel with its own palette, the encoder's output gathering in a
 * string.
 */
#include "views/terminal_images.h"

#include <sixel/sixel.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace purlane {
namespace {

// The protocol's largest payload in one escape sequence.
constexpr std::size_t kKittyChunk = 4096;

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for every three bytes begun: 4 bytes take (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1)
      group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    // Without the unsigned cast a byte such as 0xFF could sign-extend and overwrite the bits of
    // the bytes before it.
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    // Padding fills the last group: "M" alone gives "TQ==".
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

// libsixel hands each piece of output to this callback; `out` is the string given to
// sixel_output_new.
extern "C" int AppendSixel(char* data, int size, void* out) {
  static_cast<std::string*>(out)->append(data, static_cast<std::size_t>(size));
  return 0;
}

struct SixelFree {
  void operator()(sixel_dither_t* dither) const { sixel_dither_unref(dither); }
  void operator()(sixel_output_t* output) const { sixel_output_unref(output); }
};

}  // namespace

std::string KittyPicture(const std::string& png, int columns, int rows) {
  const std::string payload = Base64(png);
  // q=2: no answer, which would reach the keys; C=1: the cursor stays put.
  std::string keys = "a=T,f=100,t=d,q=2,C=1,i=" + std::to_string(kKittyPictureId);
  if (columns > 0 && rows > 0)
    keys += ",c=" + std::to_string(columns) + ",r=" + std::to_string(rows);
  std::string out;
  std::size_t at = 0;
  // Runs once even for an empty payload, so a closing m=0 is still sent.
  do {
    const std::string_view chunk = std::string_view(payload).substr(at, kKittyChunk);
    // Only the first chunk carries the keys; each says whether more follow.
    out += "\033_G" + (at == 0 ? keys + "," : std::string("q=2,"));
    // Advanced before the test below, so m=0 falls on the last chunk: 5000 digits go as 4096 with
    // m=1, then 904 with m=0.
    at += chunk.size();
    out += at < payload.size() ? "m=1;" : "m=0;";
    out += chunk;
    out += "\033\\";
  } while (at < payload.size());
  return out;
}

std::string KittyRemove() {
  return "\033_Ga=d,d=I,q=2,i=" + std::to_string(kKittyPictureId) + "\033\\";
}

OutcomeOf<std::string> SixelPicture(const Framebuffer& screen) {
  std::array<unsigned char, 3 * kGraphicsColours> palette{};
  for (int colour = 0; colour < kGraphicsColours; ++colour) {
    const Rgb rgb = screen.ColourRgb(colour);
    palette[static_cast<std::size_t>(3 * colour)] = rgb.Red;
    palette[static_cast<std::size_t>(3 * colour + 1)] = rgb.Green;
    palette[static_cast<std::size_t>(3 * colour + 2)] = rgb.Blue;
  }
  const auto failed = Outcome::Failure("The picture cannot be made: sixel encoding failed.");
  sixel_dither_t* newDither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&newDither, kGraphicsColours, nullptr))) return failed;
  const std::unique_ptr<sixel_dither_t, SixelFree> dither(newDither);
  sixel_dither_set_palette(dither.get(), palette.data());
  sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);
  // Declared before the output object, which keeps its address, so that it is destroyed after it.
  std::string out;
  sixel_output_t* newOutput = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&newOutput, AppendSixel, &out, nullptr))) return failed;
  const std::unique_ptr<sixel_output_t, SixelFree> output(newOutput);
  // The encoder takes a non-const pointer, so it gets a copy.
  std::vector<unsigned char> pixels(screen.Pixels().begin(), screen.Pixels().end());
  if (SIXEL_FAILED(sixel_encode(pixels.data(), kGraphicsWidth, kGraphicsHeight, 8, dither.get(),
                                output.get()))) {
    return failed;
  }
  return out;
}

}  // namespace purlane
