// The output stage against a real terminal emulator (libvterm): whatever the
// screens and in whatever order, the bytes it sends make the terminal show
// exactly the screen asked for, with the cursor where asked, for each kind of
// terminal the program meets.

#include "platform/terminal_output.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/terminfo.h"

namespace purlane {
namespace {

// Cells go into TerminalOutput::Update, the bytes it appends go into Emulator::Feed, and
// ExpectShown compares what the emulator then holds with the cells. The output stage and the
// emulator both carry state from one update to the next, so each batch of bytes must be fed once
// and in order, and Reset must give the size before the first Update. One test drives this with
// random screens from Screens; the others start from BluePage and change a few cells, which lets
// them check the bytes as well.
constexpr int kColumns = 80;
constexpr int kRows = 25;

// A terminal emulator fed what the output stage sends.
class Emulator {
 public:
  // libvterm takes rows before columns, here and in VTermPos, the reverse of the order used in
  // this class.
  Emulator(int columns, int rows) : vt_(vterm_new(rows, columns)), columns_(columns) {
    // Has to be set before the first Feed, or the three bytes of a rule character would be read as
    // three characters.
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  // A copy would free the same terminal a second time.
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  TerminalCell At(int column, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    TerminalCell out;
    // A cell nothing was written to holds 0 and counts as a blank, so that it compares equal to
    // the space the tests ask for.
    out.Char = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    // -1 stands for the terminal's default colour, other values for a place in its palette.
    out.Look.Foreground = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ? -1 : cell.fg.indexed.idx;
    out.Look.Background = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) ? -1 : cell.bg.indexed.idx;
    out.Look.Bold = cell.attrs.bold != 0;
    out.Look.Blink = cell.attrs.blink != 0;
    out.Look.Reverse = cell.attrs.reverse != 0;
    return out;
  }

  VTermPos Cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }

  int Columns() const { return columns_; }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int columns_;
};

TerminalStrings Strings(const char* term) {
  std::optional<TerminalStrings> strings = TerminalStrings::Load(term, -1);
  // Throwing makes GoogleTest fail the test with this message, and spares the callers a check for
  // an empty result.
  if (!strings) throw std::runtime_error(std::string("no terminfo entry for ") + term);
  return *strings;
}

// Screens as the pages make them: runs of text, rules and blanks in a few
// looks, changed a little or a lot from one to the next.
class Screens {
 public:
  Screens(const TerminalStrings& strings, unsigned seed) : strings_(strings), random_(seed) {}

  // Draws only looks the terminal's entry has room for. With 16 colours or more the foreground is
  // 0 to 15 and bold is left out; with 8 to 15 it is 0 to 7 and may be bold; with fewer, the
  // colours keep their defaults and reverse and bold take their place.
  TerminalLook AnyLook() {
    TerminalLook look;
    if (strings_.Colours >= 8) {
      const int colours = strings_.Colours >= 16 ? 16 : 8;
      look.Foreground = static_cast<short>(Below(colours));
      look.Background = static_cast<short>(Below(8));
      look.Bold = strings_.Colours < 16 && Below(3) == 0;
    } else {
      look.Reverse = Below(3) == 0;
      look.Bold = Below(3) == 0;
    }
    look.Blink = Below(8) == 0;
    return look;
  }

  void Change(std::vector<TerminalCell>& cells, int columns, int rows) {
    // One change in four is large, with 60 pieces; the others have 1 to 4. Pieces may overlap, and
    // the later one wins.
    const int pieces = Below(4) == 0 ? 60 : 1 + Below(4);
    for (int i = 0; i < pieces; ++i) {
      const int row = Below(rows);
      const int column = Below(columns);
      // Keeps the piece within its row: at column 79 of 80 Below(1) is 0, so the length is 1.
      const int length = 1 + Below(columns - column);
      const TerminalLook look = AnyLook();
      static constexpr char32_t kRules[] = {U' ', U'═', U'─', U'║', U'█', U'⠿'};
      const bool rule = Below(2) == 0;
      const char32_t ruled = kRules[Below(6)];
      for (int c = column; c < column + length; ++c) {
        // A rule is one character all along, which a terminal may be able to repeat; text picks
        // each letter anew from a, b and c, so short runs turn up by chance too.
        const char32_t shown = rule ? ruled : static_cast<char32_t>(U'a' + Below(3));
        cells[static_cast<std::size_t>(row * columns + c)] = TerminalCell{shown, look};
      }
    }
  }

  // From 0 to n - 1, so n must be at least 1.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  // Held by reference: the strings must outlive this object.
  const TerminalStrings& strings_;
  std::mt19937 random_;
};

// Every cell as wanted; of a blank only its background shows, except under
// the cursor.
void ExpectShown(const Emulator& e, const std::vector<TerminalCell>& wanted, int rows, int column,
                 int row) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < e.Columns(); ++c) {
      const TerminalCell& want = wanted[static_cast<std::size_t>(r * e.Columns() + c)];
      const TerminalCell shown = e.At(c, r);
      ASSERT_EQ(shown.Char, want.Char) << "column " << c << " row " << r;
      if (want.Char == U' ' && !want.Look.Reverse && (c != column || r != row)) {
        ASSERT_EQ(shown.Look.Background, want.Look.Background) << "column " << c << " row " << r;
        ASSERT_FALSE(shown.Look.Reverse) << "column " << c << " row " << r;
      } else {
        ASSERT_EQ(shown.Look, want.Look) << "column " << c << " row " << r;
      }
    }
  }
  EXPECT_EQ(e.Cursor().col, column);
  EXPECT_EQ(e.Cursor().row, row);
}

class TerminalOutputOn : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalOutputOn, ShowsEveryScreenExactly) {
  const TerminalStrings strings = Strings(GetParam());
  for (const int columns : {kColumns, 100}) {
    SCOPED_TRACE(testing::Message() << columns << " columns");
    Emulator e(columns, kRows);
    TerminalOutput output(strings);
    output.Reset(columns, kRows);
    Screens screens(strings, 7);
    std::vector<TerminalCell> wanted(static_cast<std::size_t>(columns * kRows),
                                     TerminalCell{U' ', screens.AnyLook()});
    for (int update = 0; update < 300; ++update) {
      SCOPED_TRACE(testing::Message() << "update " << update);
      if (update > 0) screens.Change(wanted, columns, kRows);
      // At updates 50, 150 and 250. The emulator is not cleared, so the next Update has to bring
      // the screen right whatever is still on it.
      if (update % 100 == 50) output.Reset(columns, kRows);  // as after a suspension
      const int column = screens.Below(columns);
      const int row = screens.Below(kRows);
      std::string bytes;
      output.Update(wanted, column, row, bytes);
      e.Feed(bytes);
      ExpectShown(e, wanted, kRows, column, row);
      // A fatal failure in ExpectShown leaves just that function; without this the remaining
      // updates would run on a screen already wrong.
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalOutputOn,
                         ::testing::Values("xterm-256color", "xterm", "linux", "vt100"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

// Tests edit cells, the screen wanted, and then call Update, which also shows the bytes to the
// emulator before returning them. The emulator can't be copied or moved, so it is held by pointer,
// which lets BluePage return the whole.
struct Drawn {
  std::unique_ptr<Emulator> emulator;
  std::unique_ptr<TerminalOutput> output;
  std::vector<TerminalCell> cells;
  std::string Update(int column, int row) {
    std::string bytes;
    output->Update(cells, column, row, bytes);
    emulator->Feed(bytes);
    return bytes;
  }
};

// An 80 x 25 screen in white on blue, drawn once.
Drawn BluePage(const char* term) {
  Drawn d{std::make_unique<Emulator>(kColumns, kRows),
          std::make_unique<TerminalOutput>(Strings(term)),
          std::vector<TerminalCell>(kColumns * kRows, TerminalCell{U' ', TerminalLook{7, 4}})};
  d.output->Reset(kColumns, kRows);
  d.Update(0, 0);
  return d;
}

TEST(TerminalOutput, ATypedCharacterInTheSameColoursIsOneByte) {
  Drawn d = BluePage("xterm-256color");
  // Puts the cursor where the x will go. Writing it then moves the cursor to column 11, just where
  // the next call wants it, so no bytes for moving are needed.
  d.Update(10, 5);
  d.cells[5 * kColumns + 10].Char = U'x';
  EXPECT_EQ(d.Update(11, 5), "x");
  d.cells[5 * kColumns + 11].Char = U'y';
  EXPECT_EQ(d.Update(12, 5), "y");
  EXPECT_EQ(d.Update(12, 5), "") << "nothing changed";
}

// No character is repeated with REP, which many terminals that offer it
// honour for ASCII only, or not at all.
TEST(TerminalOutput, ARuleIsWrittenOutWholeNeverRepeated) {
  for (const char* term : {"xterm-256color", "linux"}) {
    SCOPED_TRACE(term);
    Drawn d = BluePage(term);
    for (int c = 10; c < 50; ++c) d.cells[3 * kColumns + c].Char = U'═';
    for (int c = 10; c < 50; ++c) d.cells[4 * kColumns + c].Char = U'-';
    const std::string bytes = d.Update(0, 0);
    EXPECT_EQ(bytes.find("b"), std::string::npos) << bytes;
    ExpectShown(*d.emulator, d.cells, kRows, 0, 0);
  }
}

TEST(TerminalOutput, RepeatIsOfferedForAsciiOnly) {
  const TerminalStrings strings = Strings("xterm-256color");
  EXPECT_EQ(strings.Repeat(U'═', 5), "");
  EXPECT_EQ(strings.Repeat(U'x', 2), "x\033[1b");
  EXPECT_EQ(Strings("vt100").Repeat(U'x', 5), "");
}

TEST(TerminalOutput, ColoursSetTogetherGoInOneSequence) {
  Drawn d = BluePage("xterm-256color");
  d.cells[2 * kColumns + 3] = TerminalCell{U'x', TerminalLook{0, 7}};
  EXPECT_EQ(d.Update(4, 2), "\033[3;4H\033[30;47mx");
  ExpectShown(*d.emulator, d.cells, kRows, 4, 2);
}

TEST(TerminalOutput, JoinAttributesKeepsAResetAReset) {
  const auto joined = [](std::string out, std::string_view next) {
    JoinAttributes(out, next);
    return out;
  };
  EXPECT_EQ(joined("\033[1m", "\033[31m"), "\033[1;31m");
  EXPECT_EQ(joined("\033(B\033[m", "\033[37m"), "\033(B\033[0;37m");
  EXPECT_EQ(joined("\033[1m", "\033(B\033[m"), "\033[1m\033(B\033[m");
  EXPECT_EQ(joined("\033[?25l", "\033[31m"), "\033[?25l\033[31m");
  EXPECT_EQ(joined("", "\033[31m"), "\033[31m");
}

// Blanks after text in another foreground keep the pen's: only their
// background shows. Under the cursor the foreground is as asked.
TEST(TerminalOutput, BlanksKeepThePensForegroundSaveUnderTheCursor) {
  Drawn d = BluePage("xterm-256color");
  for (int c = 0; c < 10; ++c) d.cells[6 * kColumns + c] = TerminalCell{U'a', TerminalLook{14, 4}};
  for (int c = 10; c < 30; ++c) d.cells[6 * kColumns + c] = TerminalCell{U' ', TerminalLook{0, 2}};
  const std::string bytes = d.Update(0, 0);
  EXPECT_EQ(bytes.find("\033[30m"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find(";30"), std::string::npos) << bytes;
  ExpectShown(*d.emulator, d.cells, kRows, 0, 0);

  d.cells[9 * kColumns + 40] = TerminalCell{U' ', TerminalLook{0, 2}};
  d.Update(40, 9);
  EXPECT_EQ(d.emulator->At(40, 9).Look, (TerminalLook{0, 2})) << "the cursor's cell";
}

TEST(TerminalOutput, ACoveredCellStaysUntilUncovered) {
  Drawn d = BluePage("xterm-256color");
  // A picture over two cells, drawn by someone else.
  d.output->Cover(5, 2, 2, 1);
  // The terminal counts from 1, so 3;6 is row 2, column 5, the first covered cell.
  d.emulator->Feed("\033[3;6H\033[0mPP");
  // These bytes went past the output stage, moving the cursor and resetting the colours. Without
  // this call the next Update would build on a position and look that no longer hold.
  d.output->ForgetPenAndCursor();
  d.cells[2 * kColumns + 5].Char = U'q';
  d.cells[2 * kColumns + 8].Char = U'r';
  d.Update(0, 0);
  EXPECT_EQ(d.emulator->At(5, 2).Char, U'P');
  EXPECT_EQ(d.emulator->At(6, 2).Char, U'P');
  EXPECT_EQ(d.emulator->At(8, 2).Char, U'r');
  // Column 6 was never changed in cells, yet the terminal shows a P there. Uncovering must
  // therefore get a cell drawn again even if its wanted content is the same as before.
  d.output->Uncover(5, 2);
  d.output->Uncover(6, 2);
  d.Update(0, 0);
  ExpectShown(*d.emulator, d.cells, kRows, 0, 0);
}

}  // namespace
}  // namespace purlane
