/*
 * Loads a PSF console font, plain or gzip-compressed, and tells whether a pixel of a code page 437
 * character is lit. Load reads the whole file, picks a parser by the leading magic bytes, then
 * copies the glyph bitmaps and builds a table from each of the 256 codes to a glyph index.
 * PixelSet works from that table and the bitmaps alone. A file that is refused leaves the font's
 * members as they were, because they are set only after parsing has succeeded.
 */
#include "platform/graphics/console_font.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace purlane {
namespace {

// Far more than any console font; a larger file is not one.
constexpr std::size_t kLargestFont = 4 << 20;

Outcome ReadWhole(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  // gzread reads a plain file as it is, so both kinds of font file work.
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    // Taken before the strings below are built, since that work may change errno.
    const std::string reason = std::strerror(errno);
    // The one font the program looks for: say where it comes from.
    const std::string from =
        path == kConsoleFontPath ? " (the console-setup-linux package installs it)" : "";
    return Outcome::Failure("cannot open the font file " + path.string() + ": " + reason + from);
  }
  std::uint8_t chunk[16384];
  int got = 0;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
    // The limit counts decompressed bytes and is checked after each chunk, so a small compressed
    // file cannot expand without bound: at most one chunk is held beyond it.
    if (bytes.size() > kLargestFont) break;
  }
  int code = Z_OK;
  const char* message = gzerror(file, &code);
  // Copied now because the message belongs to the gzFile, which gzclose frees.
  const std::string reason = got < 0 ? std::string(message) : "";
  gzclose(file);
  if (got < 0)
    return Outcome::Failure("cannot read the font file " + path.string() + ": " + reason);
  if (bytes.size() > kLargestFont) {
    return Outcome::Failure("the font file " + path.string() + " is too large for a console font");
  }
  return Outcome::Success();
}

// Little-endian: the bytes 72 B5 4A 86 give 0x864AB572. The top byte is widened to unsigned first,
// so that its high bit is not shifted into the sign of an int.
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Parsed {
  int Width = 0, Height = 0, BytesPerGlyph = 0, Count = 0;
  std::size_t GlyphOffset = 0;
  std::unordered_map<char32_t, int> Unicode;  // empty: code page 437 order
};

// Returns what is wrong with the file, or an empty string when it is usable. The caller must have
// checked that there are at least 4 bytes. With height 16 and 256 glyphs, the bitmaps take 4096
// bytes and the character table starts at 4100.
std::string ParsePsf1(const std::vector<std::uint8_t>& b, Parsed& f) {
  const int mode = b[2];
  f.Width = 8;
  f.Height = b[3];
  f.BytesPerGlyph = f.Height;
  f.Count = (mode & 1) ? 512 : 256;
  f.GlyphOffset = 4;
  const std::size_t tableAt = f.GlyphOffset + static_cast<std::size_t>(f.Count) * f.BytesPerGlyph;
  if (f.Height == 0 || b.size() < tableAt) return "it ends before its glyphs do";
  // Without a character table the map stays empty, and Load takes the glyphs in code order.
  if ((mode & 6) == 0) return "";
  // Per glyph: 16-bit characters up to 0xFFFF; 0xFFFE starts sequences, which
  // stand for combinations and are skipped.
  std::size_t at = tableAt;
  for (int glyph = 0; glyph < f.Count && at + 1 < b.size(); ++glyph) {
    bool sequence = false;
    while (at + 1 < b.size()) {
      const unsigned value = b[at] | (b[at + 1] << 8);
      at += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) sequence = true;
      // emplace keeps the first glyph listed for a character; later duplicates change nothing.
      if (!sequence) f.Unicode.emplace(static_cast<char32_t>(value), glyph);
    }
  }
  return "";
}

std::string ParsePsf2(const std::vector<std::uint8_t>& b, Parsed& f) {
  if (b.size() < 32) return "its header is cut short";
  const std::uint32_t headerSize = Le32(&b[8]);
  const std::uint32_t flags = Le32(&b[12]);
  const std::uint32_t count = Le32(&b[16]);
  const std::uint32_t bytesPerGlyph = Le32(&b[20]);
  const std::uint32_t height = Le32(&b[24]);
  const std::uint32_t width = Le32(&b[28]);
  // These bounds also keep the sizes small enough for int: a glyph has at most 64 rows of 8 bytes.
  // Rows are padded to whole bytes, so a 12 x 24 glyph must take 24 * 2 = 48 bytes.
  if (width == 0 || height == 0 || width > 64 || height > 64 || count == 0 || count > 65536 ||
      bytesPerGlyph != height * ((width + 7) / 8)) {
    return "its header makes no sense";
  }
  const std::size_t tableAt = headerSize + static_cast<std::size_t>(count) * bytesPerGlyph;
  // The glyphs start where the header says it ends, so a header longer than the 32 bytes read here
  // is stepped over.
  if (headerSize < 32 || b.size() < tableAt) return "it ends before its glyphs do";
  f.Width = static_cast<int>(width);
  f.Height = static_cast<int>(height);
  f.BytesPerGlyph = static_cast<int>(bytesPerGlyph);
  f.Count = static_cast<int>(count);
  f.GlyphOffset = headerSize;
  if ((flags & 1) == 0) return "";
  // Per glyph: UTF-8 characters up to 0xFF; 0xFE starts sequences (skipped).
  const std::uint8_t* p = b.data() + tableAt;
  const std::uint8_t* const end = b.data() + b.size();
  for (int glyph = 0; glyph < f.Count && p < end; ++glyph) {
    bool sequence = false;
    while (p < end) {
      // Neither 0xFF nor 0xFE can occur in UTF-8, so both are tested before decoding.
      if (*p == 0xFF) {
        ++p;
        break;
      }
      if (*p == 0xFE) {
        sequence = true;
        ++p;
        continue;
      }
      const Utf8 character = DecodeUtf8(
          std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)));
      p += std::max<std::size_t>(character.length, 1);
      if (!sequence && character.state == Utf8::Complete) f.Unicode.emplace(character.code, glyph);
    }
  }
  return "";
}

}  // namespace

Outcome ConsoleFont::Load(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (Outcome read = ReadWhole(path, bytes); !read) return read;
  Parsed parsed;
  std::string problem;
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    problem = ParsePsf1(bytes, parsed);
  } else if (bytes.size() >= 4 && Le32(bytes.data()) == 0x864AB572) {
    problem = ParsePsf2(bytes, parsed);
  } else {
    problem = "it is not a PC screen font (PSF)";
  }
  if (!problem.empty()) {
    return Outcome::Failure("cannot use the font file " + path.string() + ": " + problem);
  }

  width_ = parsed.Width;
  height_ = parsed.Height;
  bytesPerRow_ = (parsed.Width + 7) / 8;
  glyphs_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(parsed.GlyphOffset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(
                                     parsed.GlyphOffset + static_cast<std::size_t>(parsed.Count) *
                                                              parsed.BytesPerGlyph));
  const auto find = [&](char32_t character) {
    const auto found = parsed.Unicode.find(character);
    return found == parsed.Unicode.end() ? -1 : found->second;
  };
  // Stands in for characters the font lacks: its replacement character, else its question mark,
  // else -1, which draws nothing.
  const int replacement = parsed.Unicode.empty() ? -1
                          : find(U'\uFFFD') >= 0 ? find(U'\uFFFD')
                                                 : find(U'?');
  for (int code = 0; code < 256; ++code) {
    if (parsed.Unicode.empty()) {
      // Glyph number and code are the same here; a font of fewer than 256 glyphs leaves the
      // remaining codes blank.
      cp437Glyphs_[static_cast<std::size_t>(code)] = code < parsed.Count ? code : -1;
      continue;
    }
    const int glyph = code == 0 || code == ' '
                          ? find(U' ')
                          : find(Cp437ToUnicode(static_cast<unsigned char>(code)));
    cp437Glyphs_[static_cast<std::size_t>(code)] = glyph >= 0 ? glyph : replacement;
  }
  return Outcome::Success();
}

// Columns and rows count from 0 at the top left. A position outside the cell, or a code without a
// glyph, reads as unlit.
bool ConsoleFont::PixelSet(unsigned char cp437, int column, int row) const {
  const int glyph = cp437Glyphs_[cp437];
  if (glyph < 0 || column < 0 || column >= width_ || row < 0 || row >= height_) return false;
  // For a 12 x 24 font, glyph 5 starts at 5 * 2 * 24 = 240; row 3, column 9 is 7 bytes further on,
  // at 247. The leftmost pixel is the highest bit, so column 9 is bit 6 of that byte.
  const std::size_t at = static_cast<std::size_t>(glyph) * static_cast<std::size_t>(bytesPerRow_) *
                             static_cast<std::size_t>(height_) +
                         static_cast<std::size_t>(row * bytesPerRow_ + column / 8);
  return (glyphs_[at] >> (7 - column % 8)) & 1;
}

}  // namespace purlane
