// Pictures as images in the terminal: a terminal of the test's own answers
// the questions as kitty, as an xterm with sixel graphics, or not at all; what
// the program sends is decoded and compared with the picture pixel by pixel.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "x_server.h"

namespace purlane::e2e {
namespace {

// The replies of a terminal of some kind to the questions it is asked.
struct Kind {
  std::string Name;
  std::string Kitty;       // to the kitty graphics query
  std::string Attributes;  // to DA1
  std::string CellSize;    // to CSI 16 t
  std::string Sixel;       // to XTSMGRAPHICS
};

const Kind kKitty = {"Kitty", "\033_Gi=31;OK\033\\", "\033[?62;22c", "\033[6;16;8t", ""};
const Kind kSixelXterm = {"SixelXterm", "", "\033[?63;1;2;4;6;9;15;22c", "\033[6;16;8t",
                          "\033[?2;0;1000;1000S"};
const Kind kSilent = {"Silent", "", "", "", ""};

// Answers each question as it comes; the questions can come split anywhere.
class FakeTerminal {
 public:
  explicit FakeTerminal(const Kind& kind) : kind_(kind) {}

  std::string Answer(std::string_view output) {
    seen_.append(output);
    struct Question {
      std::string_view Bytes;
      const std::string* Reply;
    };
    const Question questions[] = {{"\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\", &kind_.Kitty},
                                  {"\033[16t", &kind_.CellSize},
                                  {"\033[?2;1;0S", &kind_.Sixel},
                                  {"\033[c", &kind_.Attributes}};
    std::string reply;
    for (;;) {
      std::size_t first = std::string::npos;
      const Question* asked = nullptr;
      for (const Question& q : questions) {
        const std::size_t at = seen_.find(q.Bytes, scanned_);
        if (at < first) first = at, asked = &q;
      }
      if (asked == nullptr) break;
      reply += *asked->Reply;
      scanned_ = first + asked->Bytes.size();
    }
    // Keep only what may hold the start of a question.
    if (scanned_ + 64 < seen_.size()) {
      seen_.erase(0, seen_.size() - 64);
      scanned_ = 0;
    }
    return reply;
  }

 private:
  Kind kind_;
  std::string seen_;
  std::size_t scanned_ = 0;
};

Launch WithTerminal(Launch launch, const Kind& kind, int columns = 100, int rows = 40) {
  auto fake = std::make_shared<FakeTerminal>(kind);
  launch.Answer = [fake](std::string_view output) { return fake->Answer(output); };
  launch.Columns = columns;
  launch.Rows = rows;
  return launch;
}

Launch Probe() {
  Launch launch;
  launch.Program = PURLANE_PICTURE_PROBE;
  launch.Arguments = {"shown.png"};
  launch.Environment = {"DISPLAY=", "WAYLAND_DISPLAY="};
  return launch;
}

std::vector<unsigned char> Base64Decode(std::string_view text) {
  std::vector<unsigned char> out;
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    if (c >= '0' && c <= '9') value = c - '0' + 52;
    if (c == '+') value = 62;
    if (c == '/') value = 63;
    if (value < 0) continue;
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>((group >> bits) & 0xFF));
    }
  }
  return out;
}

// The kitty commands sent, each its keys and its payload.
struct KittyCommand {
  std::string Keys;
  std::string Payload;
};

std::vector<KittyCommand> KittyCommands(const std::string& output) {
  std::vector<KittyCommand> commands;
  for (std::size_t at = output.find("\033_G"); at != std::string::npos;
       at = output.find("\033_G", at + 1)) {
    const std::size_t end = output.find("\033\\", at);
    if (end == std::string::npos) break;
    const std::string body = output.substr(at + 3, end - at - 3);
    const std::size_t semicolon = body.find(';');
    commands.push_back({body.substr(0, semicolon),
                        semicolon == std::string::npos ? "" : body.substr(semicolon + 1)});
  }
  return commands;
}

bool Has(const std::string& keys, const std::string& key) {
  return ("," + keys + ",").find("," + key + ",") != std::string::npos;
}

// The last picture transmitted whole (a=T and its chunks), and its keys.
std::optional<RgbPicture> LastKittyPicture(const std::string& output, std::string* keys = nullptr) {
  std::optional<RgbPicture> last;
  std::string payload;
  std::string first;
  bool open = false;
  for (const KittyCommand& command : KittyCommands(output)) {
    if (Has(command.Keys, "a=T")) {
      open = true;
      payload.clear();
      first = command.Keys;
    }
    if (!open) continue;
    payload += command.Payload;
    if (Has(command.Keys, "m=0")) {
      open = false;
      const std::vector<unsigned char> png = Base64Decode(payload);
      last = ReadPngBytes(std::string(png.begin(), png.end()));
      if (keys != nullptr) *keys = first;
    }
  }
  return last;
}

// A sixel image, decoded: DCS ... q, then colours, sixels, repeats and newlines.
std::optional<RgbPicture> DecodeSixel(std::string_view data) {
  const std::size_t q = data.find('q');
  if (q == std::string_view::npos) return std::nullopt;
  std::vector<std::uint32_t> registers(256, 0);
  std::vector<std::vector<std::uint32_t>> rows;
  int x = 0, y = 0, width = 0, colour = 0;
  const auto number = [&data](std::size_t& i) {
    int n = 0;
    while (i < data.size() && data[i] >= '0' && data[i] <= '9') n = n * 10 + (data[i++] - '0');
    return n;
  };
  const auto put = [&](int bits, int times) {
    for (int t = 0; t < times; ++t, ++x) {
      for (int dot = 0; dot < 6; ++dot) {
        if (!(bits & (1 << dot))) continue;
        const std::size_t row = static_cast<std::size_t>(y + dot);
        if (rows.size() <= row) rows.resize(row + 1);
        if (rows[row].size() <= static_cast<std::size_t>(x)) rows[row].resize(x + 1, 0);
        rows[row][static_cast<std::size_t>(x)] = registers[static_cast<std::size_t>(colour)];
      }
    }
    width = std::max(width, x);
  };
  for (std::size_t i = q + 1; i < data.size();) {
    const char c = data[i++];
    if (c == '\033') break;
    if (c == '"') {  // raster attributes
      for (int n = 0; n < 4 && i < data.size(); ++n) {
        number(i);
        if (i < data.size() && data[i] == ';') ++i;
      }
    } else if (c == '#') {
      colour = number(i) & 255;
      if (i < data.size() && data[i] == ';') {
        std::vector<int> values;
        while (i < data.size() && data[i] == ';') values.push_back(number(++i));
        if (values.size() == 4 && values[0] == 2) {  // RGB in percent
          const auto channel = [](int percent) {
            return static_cast<std::uint32_t>((percent * 255 + 50) / 100);
          };
          registers[static_cast<std::size_t>(colour)] =
              channel(values[1]) << 16 | channel(values[2]) << 8 | channel(values[3]);
        }
      }
    } else if (c == '!') {
      const int times = number(i);
      if (i < data.size()) put(data[i++] - '?', times);
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      y += 6;
    } else if (c >= '?' && c <= '~') {
      put(c - '?', 1);
    }
  }
  RgbPicture picture;
  picture.Width = width;
  picture.Height = static_cast<int>(rows.size());
  for (auto& row : rows) {
    row.resize(static_cast<std::size_t>(width), 0);
    picture.Pixels.insert(picture.Pixels.end(), row.begin(), row.end());
  }
  return picture;
}

std::optional<RgbPicture> LastSixelPicture(const std::string& output) {
  const std::size_t start = output.rfind("\033P");
  if (start == std::string::npos) return std::nullopt;
  const std::size_t end = output.find("\033\\", start);
  if (end == std::string::npos) return std::nullopt;
  return DecodeSixel(std::string_view(output).substr(start, end - start + 2));
}

// Sixel colours are whole percents: each channel within a step of one.
std::string CompareNear(const RgbPicture& picture, const RgbPicture& shown) {
  if (shown.Width != picture.Width || shown.Height != picture.Height) {
    std::ostringstream out;
    out << "shown " << shown.Width << " x " << shown.Height << ", expected " << picture.Width
        << " x " << picture.Height;
    return out.str();
  }
  for (int y = 0; y < shown.Height; ++y) {
    for (int x = 0; x < shown.Width; ++x) {
      for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((shown.At(x, y) >> shift) & 0xFF);
        const int b = static_cast<int>((picture.At(x, y) >> shift) & 0xFF);
        if (std::abs(a - b) > 2) {
          std::ostringstream out;
          out << std::hex << "shown pixel (" << std::dec << x << ", " << y << ") is " << std::hex
              << shown.At(x, y) << ", picture has " << picture.At(x, y);
          return out.str();
        }
      }
    }
  }
  return "";
}

// The image now shown matches the picture the probe saved.
std::string KittyShowsPicture(const Terminal& t) {
  const auto picture = ReadPng(t.Directory() / "shown.png");
  const auto shown = LastKittyPicture(t.Output());
  if (!picture || !shown) return "no picture";
  return CompareScaled(*picture, *shown, 1);
}

std::string SixelShowsPicture(const Terminal& t) {
  const auto picture = ReadPng(t.Directory() / "shown.png");
  const auto shown = LastSixelPicture(t.Output());
  if (!picture || !shown) return "no picture";
  return CompareNear(*picture, *shown);
}

// Whether `bytes` only move the cursor: no character, colour or erase.
bool OnlyCursorMoves(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\b') continue;
    if (bytes[i] != '\033' || i + 1 >= bytes.size() || bytes[i + 1] != '[') return false;
    i += 2;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
    if (i >= bytes.size() || std::string_view("HfABCDGd").find(bytes[i]) == std::string_view::npos)
      return false;
  }
  return true;
}

struct ImageCase {
  Kind Answers;
  std::string (*ShowsPicture)(const Terminal&);
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.Name; }
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.Answers.Name; }

class TerminalImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(TerminalImageTest, ThePictureIsSentPixelForPixelAndGoesWithTheView) {
  Terminal t(WithTerminal(Probe(), GetParam().Answers));
  const auto shows = [&] { return GetParam().ShowsPicture(t).empty(); };
  ASSERT_TRUE(t.WaitFor(shows)) << GetParam().ShowsPicture(t) << t.Stderr();
  // The texts are in the image, not on the text screen as well.
  EXPECT_EQ(t.Screen().find("return"), std::string::npos) << t.Screen();

  // The highlight moves: the picture is sent again as it is now.
  t.Type("i");
  ASSERT_TRUE(t.WaitFor([&] { return t.Stderr().find("key 0 105") != std::string::npos; }));
  ASSERT_TRUE(t.WaitFor(shows)) << GetParam().ShowsPicture(t);
  t.Settle();
  // It goes straight over the one before: the cells under it are not drawn
  // in between, which would wipe the picture first.
  const std::string& out = t.Output();
  const std::size_t again = out.rfind(GetParam().Answers.Name == "Kitty" ? "\033_Ga=d" : "\033P");
  ASSERT_NE(again, std::string::npos);
  const std::size_t before = out.rfind("\033\\", again - 1);
  ASSERT_NE(before, std::string::npos);
  const std::string between = out.substr(before + 2, again - before - 2);
  EXPECT_TRUE(OnlyCursorMoves(between)) << between;
  const std::size_t shown = t.Output().size();
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
  // Nothing of the picture stays: kitty deletes it; a sixel image goes with
  // the alternate screen it is on.
  if (GetParam().Answers.Name == "Kitty") {
    EXPECT_NE(t.Output().find("\033_Ga=d,d=I,q=2,i=4242\033\\", shown), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalImageTest,
                         ::testing::Values(ImageCase{kKitty, KittyShowsPicture},
                                           ImageCase{kSixelXterm, SixelShowsPicture}),
                         [](const auto& info) { return info.param.Answers.Name; });

TEST(TerminalImagesTest, KittyScalesThePictureIntoAWindowTooSmallForItsPixels) {
  // 80 x 25 cells of 8 x 16 pixels: 640 x 400, short of 480.
  Terminal t(WithTerminal(Probe(), kKitty, 80, 25));
  std::string keys;
  ASSERT_TRUE(t.WaitFor([&] { return LastKittyPicture(t.Output(), &keys).has_value(); }))
      << t.Stderr();
  // 400 / 480 of its size: 533 x 400 pixels, 66 x 25 cells.
  EXPECT_TRUE(Has(keys, "c=66") && Has(keys, "r=25")) << keys;
  EXPECT_EQ(KittyShowsPicture(t), "");
}

TEST(TerminalImagesTest, SixelWithoutTheRoomForThePictureGetsTheCells) {
  Terminal t(WithTerminal(Probe(), kSixelXterm, 80, 25));
  ASSERT_TRUE(t.WaitForText("return")) << t.Screen() << t.Stderr();
  EXPECT_EQ(t.Output().find("\033P"), std::string::npos);
}

TEST(TerminalImagesTest, ATerminalThatAnswersNothingGetsTheCellsWithinTheBound) {
  const auto start = std::chrono::steady_clock::now();
  Terminal t(WithTerminal(Probe(), kSilent, 80, 25));
  ASSERT_TRUE(t.WaitForText("Back  1 square = 1 inch", 3s)) << t.Screen() << t.Stderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);  // a second's bound, generously
  EXPECT_EQ(t.Output().find("\033_Ga=T"), std::string::npos);
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

// A window larger than 80 x 25 without images: the cells fill it, the
// picture's shape kept, and a change of size draws it again.
TEST(TerminalImagesTest, TheCellsUseTheWholeOfALargerWindow) {
  Launch launch = Probe();
  launch.Columns = 120;
  launch.Rows = 40;
  Terminal t(launch);
  // 120 x 37 cells: the text at (40, 200) comes to column 8, row 16.
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(8, 16, 23) == "Back  1 square = 1 inch"; }))
      << t.Screen() << t.Stderr();
  // The colour bars at the top reach the window's right edge.
  const char32_t corner = t.At(120, 1).Char;
  EXPECT_TRUE(corner > 0x2800 && corner <= 0x28FF) << t.Screen();
  EXPECT_EQ(t.Row(38).find_first_not_of(' '), std::string::npos) << t.Screen();

  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitFor([&] { return t.Text(6, 11, 23) == "Back  1 square = 1 inch"; }))
      << t.Screen();
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

// F3 in the program: the replies never reach the keys, the box answers its
// keys, and the page comes back with no image on it.
class ProgramImageTest : public ::testing::TestWithParam<Kind> {};

TEST_P(ProgramImageTest, TheBoxTakesItsKeysAndNoReplyReachesTheKeys) {
  Launch launch;
  launch.Environment = {"DISPLAY=", "WAYLAND_DISPLAY="};
  Terminal t(WithTerminal(launch, GetParam()));
  ASSERT_TRUE(t.WaitForText("Legal Keystrokes")) << t.Screen();
  t.Press("F3");
  ASSERT_TRUE(t.WaitForText("Sleeve")) << t.Screen();
  t.Press("Enter");
  if (GetParam().Name == "Kitty") {
    ASSERT_TRUE(t.WaitFor([&] { return LastKittyPicture(t.Output()).has_value(); })) << t.Screen();
  } else if (GetParam().Name == "SixelXterm") {
    ASSERT_TRUE(t.WaitFor([&] { return LastSixelPicture(t.Output()).has_value(); })) << t.Screen();
  } else {
    ASSERT_TRUE(t.WaitForText("return", 3s)) << t.Screen();
  }
  t.Settle();
  t.Press("Down");  // to "print"
  t.Press("Up");    // and back
  t.Press("Esc");   // returns
  ASSERT_TRUE(t.WaitForText("Sleeve")) << t.Screen();
  t.Press("Esc");  // closes the list
  t.Settle();
  t.Type("Aran");
  ASSERT_TRUE(t.WaitForText("Aran")) << t.Screen();
  t.Settle();
  // The page holds what was typed and nothing of any reply.
  const std::string screen = t.Screen();
  for (const char* reply : {"Aran;", "Aran[", "OK", "Gi=", "[?", "22c", "6;16", "1000S"})
    EXPECT_EQ(screen.find(reply), std::string::npos) << reply << "\n" << screen;
  // The image went before the page came back: deleted, or cleared with the
  // screen it was on.
  if (GetParam().Name == "Kitty") {
    const std::size_t placed = t.Output().rfind("a=T");
    ASSERT_NE(placed, std::string::npos);
    EXPECT_NE(t.Output().find("\033_Ga=d,d=I,q=2,i=4242\033\\", placed), std::string::npos);
  } else if (GetParam().Name == "SixelXterm") {
    const std::size_t placed = t.Output().rfind("\033P");
    ASSERT_NE(placed, std::string::npos);
    EXPECT_NE(t.Output().find("\033[2J", placed), std::string::npos);
  }
  t.Press("F10");
  EXPECT_EQ(t.WaitForExit(), 0) << t.Stderr();
  EXPECT_EQ(t.Restoration(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, ProgramImageTest,
                         ::testing::Values(kKitty, kSixelXterm, kSilent),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace purlane::e2e
