/*
 * Packs the framebuffer's pixels two to a byte and has libpng turn them into a PNG held in a
 * string. One EncodePng looks up the screen's own colours and passes them to the other, which
 * prepares the palette and rows before Encode runs. WritePng sends the finished string to a
 * stream, which stays untouched if encoding fails.
 */
#include "platform/graphics/png_encoder.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <vector>

namespace purlane {
namespace {

extern "C" void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  // The pointer is the string given to png_set_write_fn; libpng delivers the file in pieces, so
  // each is appended.
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// Given instead of null, for which libpng would use its own flush and treat the string as a C
// file.
extern "C" void FlushNothing(png_structp) {}

// Kept apart from anything with a destructor, since libpng leaves through
// longjmp on an error. Rows are 4-bit palette indices, two pixels a byte.
bool Encode(const png_color* palette, const std::vector<png_bytep>& rows, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call comes back here with setjmp returning nonzero, so this one
  // branch frees everything. Both pointers are set before it and not changed afterwards, so they
  // are still valid after the jump.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendPngBytes, FlushNothing);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, kGraphicsWidth, kGraphicsHeight, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, kGraphicsColours);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

OutcomeOf<std::string> EncodePng(const Framebuffer& screen) {
  PngColours shown{};
  for (int colour = 0; colour < kGraphicsColours; ++colour)
    shown[static_cast<std::size_t>(colour)] = screen.ColourRgb(colour);
  return EncodePng(screen, shown);
}

OutcomeOf<std::string> EncodePng(const Framebuffer& screen, const PngColours& colours) {
  std::array<png_color, kGraphicsColours> palette{};
  for (std::size_t colour = 0; colour < palette.size(); ++colour)
    palette[colour] = png_color{colours[colour].Red, colours[colour].Green, colours[colour].Blue};
  constexpr int kRowBytes = kGraphicsWidth / 2;
  std::vector<png_byte> packed(static_cast<std::size_t>(kRowBytes) * kGraphicsHeight);
  const std::vector<std::uint8_t>& pixels = screen.Pixels();
  for (std::size_t i = 0; i < packed.size(); ++i) {
    // The left pixel takes the high four bits, as PNG wants: colours 3 and 12 become 0x3C. The
    // width is even, so no byte spans two rows.
    packed[i] = static_cast<png_byte>((pixels[2 * i] << 4) | (pixels[2 * i + 1] & 15));
  }
  std::vector<png_bytep> rows;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    // These point into packed, which must not be resized before Encode is done.
    rows.push_back(packed.data() + static_cast<std::size_t>(y) * kRowBytes);
  }
  std::string out;
  if (!Encode(palette.data(), rows, &out))
    return Outcome::Failure("The picture cannot be made: PNG encoding failed.");
  return out;
}

Outcome WritePng(const Framebuffer& screen, std::ostream& out) {
  const OutcomeOf<std::string> bytes = EncodePng(screen);
  if (!bytes) return bytes.Status();
  out.write(bytes.Value().data(), static_cast<std::streamsize>(bytes.Value().size()));
  // Flushed before the test, so that a failure to write out buffered bytes is noticed too.
  out.flush();
  if (!out) return Outcome::Failure("the picture could not be written");
  return Outcome::Success();
}

}  // namespace purlane
