#include "platform/graphics/console_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/font.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;

std::string Glyph(const ConsoleFont& font, unsigned char code) {
  std::string rows;
  for (int row = 0; row < font.Height(); ++row) {
    for (int column = 0; column < font.Width(); ++column) {
      rows += font.PixelSet(code, column, row) ? '#' : '.';
    }
    rows += '\n';
  }
  return rows;
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  testing::WriteAll(path, std::string(bytes.begin(), bytes.end()));
}

std::string Rows(const std::string& row, int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += row + "\n";
  return rows;
}

// A PSF2 font of `count` glyphs 8 wide and 2 high; glyph g has rows g and 0xFF.
std::vector<std::uint8_t> SmallPsf2(std::uint32_t count, const std::vector<std::uint8_t>& table) {
  std::vector<std::uint8_t> b = {0x72, 0xB5, 0x4A, 0x86};
  const auto put = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put(0), put(32), put(table.empty() ? 0 : 1), put(count), put(2), put(2), put(8);
  for (std::uint32_t g = 0; g < count; ++g) {
    b.push_back(static_cast<std::uint8_t>(g));
    b.push_back(0xFF);
  }
  b.insert(b.end(), table.begin(), table.end());
  return b;
}

TEST(ConsoleFontTest, ThePictureFontIsEightByEightAndShowsTheProgramsCharacters) {
  const ConsoleFont& font = testing::Font();
  ASSERT_TRUE(font.Loaded());
  EXPECT_EQ(font.Width(), 8);
  EXPECT_EQ(font.Height(), 8);
  EXPECT_EQ(Glyph(font, ' '), Rows("........", 8));
  // Letters, digits and the marks of the figures all have glyphs, each its own.
  const std::string shown = "returnprintBackFrontSleeve0123456789.\"=/";
  for (unsigned char c : shown) {
    EXPECT_NE(Glyph(font, c), Glyph(font, ' ')) << c;
  }
  EXPECT_NE(Glyph(font, 'r'), Glyph(font, 'p'));
  // Code page 437 beyond ASCII finds its glyph through the font's Unicode table:
  // the full block is every pixel.
  EXPECT_EQ(Glyph(font, 0xDB), Rows("########", 8));
}

TEST(ConsoleFontTest, PlainAndCompressedPsf2FilesWithOrWithoutATable) {
  testing::ScratchFolder dir;
  // 'A' (0x41) is glyph 2; the block U+2588 (code page 437 0xDB) glyph 1; the
  // sequence after 0xFE belongs to glyph 2 but is not a character of its own.
  const std::vector<std::uint8_t> table = {0xFF, 0xE2, 0x96, 0x88, 0xFF,
                                           0x41, 0xFE, 0x42, 0x43, 0xFF};
  WriteBytes(dir.path() / "table.psf", SmallPsf2(3, table));
  {
    gzFile gz = gzopen((dir.path() / "table.psf.gz").c_str(), "wb");
    const std::vector<std::uint8_t> bytes = SmallPsf2(3, table);
    gzwrite(gz, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(gz);
  }
  for (const char* name : {"table.psf", "table.psf.gz"}) {
    ConsoleFont font;
    ASSERT_TRUE(font.Load(dir.path() / name).Ok()) << name;
    EXPECT_EQ(font.Height(), 2);
    EXPECT_EQ(Glyph(font, 'A'), "......#.\n########\n") << name;
    EXPECT_EQ(Glyph(font, 0xDB), ".......#\n########\n");
    EXPECT_EQ(Glyph(font, 'B'), "........\n........\n");  // not in the font
  }
  // No table: the glyphs are in code page 437 order.
  WriteBytes(dir.path() / "plain.psf", SmallPsf2(256, {}));
  ConsoleFont font;
  ASSERT_TRUE(font.Load(dir.path() / "plain.psf").Ok());
  EXPECT_EQ(Glyph(font, 'A'), ".#.....#\n########\n");
}

TEST(ConsoleFontTest, AMissingOrBrokenFileIsAFailureNamingIt) {
  testing::ScratchFolder dir;
  std::vector<std::uint8_t> cut = SmallPsf2(3, {});
  cut.resize(cut.size() - 1);
  std::vector<std::uint8_t> nonsense = SmallPsf2(3, {});
  nonsense[28] = 0;  // width 0
  WriteBytes(dir.path() / "cut.psf", cut);
  WriteBytes(dir.path() / "nonsense.psf", nonsense);
  WriteBytes(dir.path() / "text.psf", {'h', 'e', 'l', 'l', 'o'});
  WriteBytes(dir.path() / "psf1.psf", {0x36, 0x04, 0x00, 0x08, 0x00});
  WriteBytes(dir.path() / "empty.psf", {});
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"missing.psf.gz", "cannot open the font file"}, {"cut.psf", "ends before its glyphs"},
      {"nonsense.psf", "header makes no sense"},       {"text.psf", "not a PC screen font"},
      {"psf1.psf", "ends before its glyphs"},          {"empty.psf", "not a PC screen font"},
  };
  for (const auto& [name, reason] : cases) {
    ConsoleFont font;
    const Outcome loaded = font.Load(dir.path() / name);
    ASSERT_FALSE(loaded.Ok()) << name;
    EXPECT_NE(loaded.Message().find((dir.path() / name).string()), std::string::npos)
        << loaded.Message();
    EXPECT_NE(loaded.Message().find(reason), std::string::npos) << loaded.Message();
    EXPECT_FALSE(font.Loaded());
  }
}

}  // namespace
}  // namespace purlane
