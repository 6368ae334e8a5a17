// Bytes from the keyboard to PC keys, as the terminals send them.

#include "platform/key_map.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/terminfo.h"

namespace purlane {

// Runs byte strings through KeyMap::First and checks the key it gives and how many bytes that key
// takes. First returns no value while the input could still be the start of something longer;
// MoreBytes tells it whether to wait or to decide now. The tables of KeyCase go through ExpectKey,
// while tests about broken, cut or endless input state the length themselves, since the key takes
// less than the input there. A string sequence too long for one read sets StringGoesOn, and from
// then on the bytes go to KeyMap::RestOfString until it reports the end.
void PrintTo(const Keystroke& key, std::ostream* out) {
  *out << (key.Extended ? "extended " : "plain ") << static_cast<int>(key.Char);
}

namespace {

using namespace std::string_literals;

constexpr Keystroke Extended(unsigned char scanCode) { return {true, scanCode}; }
constexpr Keystroke Plain(unsigned char code) { return {false, code}; }
// What the tables expect for an escape sequence that stands for no key here. A lone character
// without a key is Plain(Key::Unknown) instead, so the two kinds of unknown stay apart.
constexpr Keystroke kUnknown = Extended(Key::Unknown);

struct KeyCase {
  const char* name;
  // The whole sequence, since ExpectKey takes its size as the expected length. A literal without
  // the s suffix would stop at its first NUL, which is why Ctrl-Space is written with one.
  std::string bytes;
  Keystroke key;
};

// Checks that `bytes` are read as `key`, whole, also when more keys follow at
// once, and that any shorter start of them waits for the rest.
void ExpectKey(const KeyMap& map, const KeyCase& c) {
  SCOPED_TRACE(c.name);
  // The two tails are a plain character and the start of another escape sequence. A reader that
  // looked too far ahead would take bytes from them, and one that waited for silence would return
  // no value.
  for (const std::string& input : {c.bytes, c.bytes + "z", c.bytes + "\033[A"}) {
    const std::optional<KeyRead> read = map.First(input, MoreBytes::MayCome);
    // Guards the two reads below. On failure it leaves this function alone, so the caller's loop
    // still goes on to its next case.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Key, c.key);
    EXPECT_EQ(read->Length, c.bytes.size());
  }
  // One byte has no shorter start to try, and characters of several bytes are left out here. For
  // F6, ESC [ 1 7 ~, the loop tries the first 1, 2, 3 and 4 bytes, and each must give no value, or
  // a slow line would split the key in two.
  if (c.bytes.size() > 1 && c.bytes[0] == '\033') {
    for (std::size_t length = 1; length < c.bytes.size(); ++length) {
      EXPECT_FALSE(map.First(c.bytes.substr(0, length), MoreBytes::MayCome).has_value()) << length;
    }
  }
}

// The keys the program acts on, as each family of terminals sends them.
struct TerminalCase {
  const char* term;
  std::vector<KeyCase> keys;
};

void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.term; }

// The first list is taken by value, so the shared table it is copied from stays as it was. The
// tables are built at start-up in the order they are defined, so a table passed to Join must stand
// above the one that uses it.
std::vector<KeyCase> Join(std::vector<KeyCase> keys, const std::vector<KeyCase>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// What all three send alike (the VT220 calls its keys Insert Here, Remove, Prev
// and Next Screen, and its Backspace Delete).
const std::vector<KeyCase> kAlike = {
    {"F6", "\033[17~", Extended(Key::F6)},    {"F7", "\033[18~", Extended(Key::F7)},
    {"F8", "\033[19~", Extended(Key::F8)},    {"F9", "\033[20~", Extended(Key::F9)},
    {"F10", "\033[21~", Extended(Key::F10)},  {"F11", "\033[23~", Extended(Key::F11)},
    {"F12", "\033[24~", Extended(Key::F12)},  {"Up", "\033[A", Extended(Key::Up)},
    {"Down", "\033[B", Extended(Key::Down)},  {"Right", "\033[C", Extended(Key::Right)},
    {"Left", "\033[D", Extended(Key::Left)},  {"Ins", "\033[2~", Extended(Key::Ins)},
    {"Del", "\033[3~", Extended(Key::Del)},   {"PgUp", "\033[5~", Extended(Key::PgUp)},
    {"PgDn", "\033[6~", Extended(Key::PgDn)}, {"Backspace", "\177", Plain(Key::Backspace)},
    {"Enter", "\r", Plain(Key::Enter)},
};

// What xterm has from the VT220: PF1 to PF4 as F1 to F4, and the cursor keys
// and the keypad in application mode.
const std::vector<KeyCase> kVtFamily =
    Join(kAlike, {
                     {"F1 or PF1", "\033OP", Extended(Key::F1)},
                     {"F2 or PF2", "\033OQ", Extended(Key::F2)},
                     {"F3 or PF3", "\033OR", Extended(Key::F3)},
                     {"F4 or PF4", "\033OS", Extended(Key::F4)},
                     {"Up in cursor key mode", "\033OA", Extended(Key::Up)},
                     {"Down in cursor key mode", "\033OB", Extended(Key::Down)},
                     {"Right in cursor key mode", "\033OC", Extended(Key::Right)},
                     {"Left in cursor key mode", "\033OD", Extended(Key::Left)},
                     {"keypad Enter", "\033OM", Plain(Key::Enter)},
                 });

// An octal escape ends after three digits, so "\0331" is ESC followed by the character 1, not one
// larger number. Alt with a digit stands for the function key of that number, and 0 comes after 9
// as F10.
const TerminalCase kXterm = {
    "xterm-256color",
    Join(kVtFamily,
         {
             {"F5", "\033[15~", Extended(Key::F5)},
             {"Home", "\033[H", Extended(Key::Home)},
             {"End", "\033[F", Extended(Key::End)},
             {"Home in cursor key mode", "\033OH", Extended(Key::Home)},
             {"End in cursor key mode", "\033OF", Extended(Key::End)},
             {"Ctrl-End", "\033[1;5F", Extended(Key::CtrlEnd)},
             {"keypad 5", "\033[E", Extended(Key::KeypadCentre)},
             {"Tab", "\t", Plain(Key::Tab)},
             {"Alt+1", "\0331", Extended(Key::F1)},
             {"Alt+9", "\0339", Extended(Key::F9)},
             {"Alt+0", "\0330", Extended(Key::F10)},
         }),
};

// The keypad sends ESC O and a letter 64 above the character meant: p is 112, and 112 - 64 = 48 is
// the character 0; n is 110 and gives 46, the point. These keys are typed text, hence Plain and
// not Extended.
const TerminalCase kVt220 = {
    "vt220",
    Join(kVtFamily,
         {
             {"Find", "\033[1~", Extended(Key::Home)},
             {"Select", "\033[4~", Extended(Key::End)},
             {"keypad 0", "\033Op", Plain('0')},
             {"keypad 7", "\033Ow", Plain('7')},
             {"keypad 9", "\033Oy", Plain('9')},
             {"keypad point", "\033On", Plain('.')},
             {"keypad minus", "\033Om", Plain('-')},
         }),
};

// F1 to F5 have a second [ where other control sequences could already end, as [ lies in the range
// of final bytes. The map has to wait for one more byte: ending at ESC [ [ would leave the A of F1
// to be typed as a letter.
const TerminalCase kLinux = {
    "linux",
    Join(kAlike,
         {
             {"F1", "\033[[A", Extended(Key::F1)},
             {"F2", "\033[[B", Extended(Key::F2)},
             {"F3", "\033[[C", Extended(Key::F3)},
             {"F4", "\033[[D", Extended(Key::F4)},
             {"F5", "\033[[E", Extended(Key::F5)},
             {"Home", "\033[1~", Extended(Key::Home)},
             {"End", "\033[4~", Extended(Key::End)},
             {"keypad 5", "\033[G", Extended(Key::KeypadCentre)},
             {"Ctrl-H", "\b", Plain(Key::Backspace)},
             {"Ctrl-J", "\n", Plain(Key::Enter)},
             {"Alt+5", "\0335", Extended(Key::F5)},
         }),
};

class TerminalKeyMap : public ::testing::TestWithParam<TerminalCase> {};

// TERM is often not quite the terminal: the keys are known without its entry,
// and its entry, when added, says the same.
TEST_P(TerminalKeyMap, EachKeyIsItsPcKeyWithOrWithoutTheTerminalsEntry) {
  // The lookup is given /dev/null and not the terminal the tests happen to run in, so the result
  // doesn't hang on where they are started.
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  const std::vector<KeySequence> own = TerminalKeySequences(GetParam().term, devNull);
  close(devNull);
  // A plain expectation, so that with a missing entry the test fails but the keys known without it
  // are still checked below.
  EXPECT_FALSE(own.empty()) << "no terminfo entry for " << GetParam().term;
  for (const KeyMap& map : {KeyMap(), KeyMap(own)}) {
    for (const KeyCase& c : GetParam().keys) ExpectKey(map, c);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeyMap, ::testing::Values(kXterm, kVt220, kLinux),
                         [](const auto& info) {
                           std::string name = info.param.term;
                           // A test name in GoogleTest may hold only letters, digits and
                           // underscores, so the hyphen of xterm-256color has to go.
                           std::erase(name, '-');
                           return name;
                         });

TEST(KeyMap, CharactersAreTheirCodePage437Bytes) {
  const KeyMap map;
  // The length expected is that of the UTF-8 form, the key that of code page 437: e acute is two
  // bytes that become the one code 130. Different input may end in the same key, as Ctrl-A and the
  // smiling face are both code 1.
  for (const KeyCase& c : std::vector<KeyCase>{
           {"letter", "a", Plain('a')},
           {"tilde", "~", Plain('~')},
           {"blank", " ", Plain(' ')},
           {"Ctrl-A", "\001", Plain(1)},
           {"Ctrl-Space", "\0"s, Plain(Key::Unknown)},
           {"e acute", "\u00e9", Plain(130)},
           {"pound sign", "\u00a3", Plain(156)},
           {"box corner", "\u2554", Plain(201)},
           {"smiling face", "\u263a", Plain(1)},
           {"euro sign, not in code page 437", "\u20ac", Plain(Key::Unknown)},
           {"a CJK character", "\u6bdb", Plain(Key::Unknown)},
           {"a character outside the first plane", "\U0001f9f6", Plain(Key::Unknown)},
       }) {
    ExpectKey(map, c);
  }
}

// Bytes are taken up to the first one that cannot go on the character. 0xC0 starts no valid
// character, so it goes alone and 0xAF is left to be read next. After 0xED only 0x80 to 0x9F may
// follow, so 0xA0 ends that case at 1. 0xE2 0x82 is a good start of three bytes; z breaks it, so 2
// are taken and z remains a key of its own.
TEST(KeyMap, BrokenUtf8IsUnknownAndTakesOnlyItsOwnBytes) {
  const KeyMap map;
  struct Case {
    const char* name;
    std::string input;
    // What the first key takes; the input is longer than this in each case.
    std::size_t length;
  };
  for (const Case& c : std::vector<Case>{
           {"a continuation byte alone", "\x80z", 1},
           {"a byte no character starts with", "\xffz", 1},
           {"an overlong slash", "\xc0\xaf", 1},
           {"a surrogate", "\xed\xa0\x80", 1},
           {"a character cut short by the next", "\xe2\x82z", 2},
       }) {
    SCOPED_TRACE(c.name);
    const std::optional<KeyRead> read = map.First(c.input, MoreBytes::MayCome);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Key, Plain(Key::Unknown));
    EXPECT_EQ(read->Length, c.length);
  }
  // The rest of a character may still come; once nothing more will, it is unknown.
  EXPECT_FALSE(map.First("\xe2\x82", MoreBytes::MayCome).has_value());
  // With nothing more to come, both bytes go as one key, not as one unknown key each.
  EXPECT_EQ(map.First("\xe2\x82", MoreBytes::WillNotCome)->Length, 2u);
}

// Shift-F1, mouse reports, a terminal's answers to queries: taken whole, one
// unknown key each, never text in a field.
TEST(KeyMap, UnknownSequencesAreTakenWholeAsOneUnknownKey) {
  const KeyMap map;
  // An X10 mouse report is ESC [ M and three raw bytes, six in all. Its M is no end, and the three
  // bytes may be anything, even 0xFF and 0x80, which are not UTF-8. The replies that end in ST
  // need care too: the ESC of ST is not yet the end, so ExpectKey's shorter starts demand a wait
  // until the backslash is there.
  for (const KeyCase& c : std::vector<KeyCase>{
           {"Shift-F1", "\033[1;2P", kUnknown},
           {"Ctrl-Left", "\033[1;5D", kUnknown},
           {"Shift-Tab", "\033[Z", kUnknown},
           {"F5 with Shift", "\033[15;2~", kUnknown},
           {"an old xterm's Shift-F1", "\033O2P", kUnknown},
           {"device attributes reply", "\033[?1;2c", kUnknown},
           {"cursor position reply", "\033[25;80R", kUnknown},
           {"SGR mouse report", "\033[<0;10;5M", kUnknown},
           {"SGR mouse release", "\033[<0;10;5m", kUnknown},
           {"urxvt mouse report", "\033[32;10;5M", kUnknown},
           {"X10 mouse report", "\033[M !!", kUnknown},
           {"X10 mouse report far right", "\033[M#\xff\x80", kUnknown},
           {"focus in", "\033[I", kUnknown},
           {"start of a bracketed paste", "\033[200~", kUnknown},
           {"colour reply ending in ST", "\033]11;rgb:0000/0000/0000\033\\", kUnknown},
           {"colour reply ending in BEL", "\033]11;rgb:0000/0000/0000\a", kUnknown},
           {"terminal version reply", "\033P>|xterm(388)\033\\", kUnknown},
           {"Alt+a", "\033a", kUnknown},
           {"Alt+Enter", "\033\r", kUnknown},
           {"Alt+e acute", "\033\u00e9", kUnknown},
       }) {
    ExpectKey(map, c);
  }
}

TEST(KeyMap, WhatIsLeftWhenNothingMoreComes) {
  const KeyMap map;
  struct Case {
    const char* name;
    std::string input;
    Keystroke key;
    // For these cases it equals the size of the input: with no more bytes to come, what is left
    // goes as one key. Otherwise the tail of a cut sequence, such as 1;5, would be typed.
    std::size_t length;
  };
  for (const Case& c : std::vector<Case>{
           {"ESC alone is Esc", "\033", Plain(Key::Esc), 1},
           {"a sequence cut short is one unknown key", "\033[1;5", kUnknown, 5},
           {"the start of a Linux console F1", "\033[[", kUnknown, 3},
           {"ESC O alone", "\033O", kUnknown, 2},
           {"a reply without its end", "\033]11;rgb:00", kUnknown, 11},
       }) {
    SCOPED_TRACE(c.name);
    // The same bytes are asked about twice, and only the second argument differs. ESC [ 1 ; 5
    // could still become Ctrl-End with an F, so the first call has to wait and the second has to
    // settle for an unknown key of 5 bytes.
    EXPECT_FALSE(map.First(c.input, MoreBytes::MayCome).has_value());
    const std::optional<KeyRead> read = map.First(c.input, MoreBytes::WillNotCome);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Key, c.key);
    EXPECT_EQ(read->Length, c.length);
  }
}

TEST(KeyMap, ABrokenSequenceEndsBeforeTheByteThatBreaksIt) {
  const KeyMap map;
  struct Case {
    const char* name;
    std::string input;
    Keystroke key;
    std::size_t length;
  };
  for (const Case& c : std::vector<Case>{
           {"Esc twice", "\033\033", Plain(Key::Esc), 1},
           {"Esc, then a key", "\033\033[A", Plain(Key::Esc), 1},
           {"a control character inside", "\033[1\001", kUnknown, 3},
           {"a reply cut off by a new sequence", "\033]11;rgb\033[A", kUnknown, 8},
           // The terminal's reply keeps its ESC, so it is not typed as text.
           {"a mouse report cut off by a reply", "\033[M\xff$\033[6;16;8t", kUnknown, 5},
       }) {
    SCOPED_TRACE(c.name);
    const std::optional<KeyRead> read = map.First(c.input, MoreBytes::MayCome);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Key, c.key);
    EXPECT_EQ(read->Length, c.length);
  }
}

TEST(KeyMap, AnEndlessSequenceIsCutOff) {
  const KeyMap map;
  // 10002 bytes with no final byte among them. A map without a limit would keep asking for more,
  // and the keyboard would seem dead for as long as the digits came.
  const std::string endless = "\033[" + std::string(10000, '1');
  const std::optional<KeyRead> read = map.First(endless, MoreBytes::MayCome);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Key, kUnknown);
  // The limit itself is left open; it only has to be reached before the end of this input.
  EXPECT_LT(read->Length, endless.size());
}

// A string sequence longer than any key (an OSC 52 paste) is one unknown key
// whose rest, however long and however it arrives, belongs to it: nothing of it
// is typed, and what follows its end is read as keys again.
TEST(KeyMap, ALongStringSequenceIsOneKeyToItsEnd) {
  const KeyMap map;
  const std::string paste = "\033]52;c;" + std::string(10000, 'Q');
  for (const std::string& end : {"\a"s, "\033\\"s}) {
    SCOPED_TRACE(end == "\a" ? "ended by BEL" : "ended by ESC \\");
    const std::string input = paste + end + "z";
    const std::optional<KeyRead> read = map.First(input, MoreBytes::MayCome);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Key, kUnknown);
    // Tells the reader to pass what follows to RestOfString. Given to First instead, the remaining
    // Qs would come out as typed letters. It is expected here although the end is already in the
    // input, because the key is cut off before reaching it.
    EXPECT_TRUE(read->StringGoesOn);
    // The rest in pieces, as a terminal may send it.
    std::string rest = input.substr(read->Length);
    std::size_t pieces = 0;
    StringRest taken;
    while (!taken.Ended && !rest.empty()) {
      const std::string piece = rest.substr(0, 1000);
      // RestOfString is static and keeps nothing between calls. An ESC at the very end of a piece
      // is therefore left out of Length, and comes again at the front of the next piece, together
      // with the byte that decides what it is.
      taken = KeyMap::RestOfString(piece, MoreBytes::MayCome);
      rest.erase(0, taken.Length);
      // About ten pieces are needed for some 10000 bytes. The bound makes the test fail rather
      // than run for ever should a call take nothing.
      ASSERT_LT(++pieces, 100u);
    }
    // The end mark belongs to the string and is gone, while the z behind it is left. Had the end
    // been missed, rest would be empty here.
    EXPECT_EQ(rest, "z");
  }
  struct Case {
    const char* name;
    std::string input;
    MoreBytes more;
    std::size_t length;
    // True also when the string breaks off without an end mark. In Q ESC [ A just the Q is taken,
    // length 1, so that the Up key after it is read as usual.
    bool ended;
  };
  for (const Case& c : {Case{"no end yet", "QQQ", MoreBytes::MayCome, 3, false},
                        Case{"ends with BEL", "QQ\aab", MoreBytes::MayCome, 3, true},
                        Case{"ends with ESC \\", "Q\033\\a", MoreBytes::MayCome, 3, true},
                        Case{"an ESC that may be its end", "QQ\033", MoreBytes::MayCome, 2, false},
                        Case{"an ESC that is Esc", "QQ\033", MoreBytes::WillNotCome, 2, true},
                        Case{"another sequence", "Q\033[A", MoreBytes::MayCome, 1, true}}) {
    SCOPED_TRACE(c.name);
    const StringRest rest = KeyMap::RestOfString(c.input, c.more);
    EXPECT_EQ(rest.Length, c.length);
    EXPECT_EQ(rest.Ended, c.ended);
  }
}

// Whatever the bytes, each key takes at least one of them and no more than
// there are, so the keyboard is read to the end and never stalls.
TEST(KeyMap, AnyBytesAreReadAsKeysToTheEnd) {
  const KeyMap map;
  // The fixed seed gives the same inputs in each run, so a failure can be repeated.
  std::mt19937 random(7);
  // Mostly what sequences are made of, so that they start, run and break off.
  const std::string parts =
      "\033\033\033[[O;;0123456789?<M~^P]\\\a\r\x7f\x80\xc3\xe2\xf0\xff"
      "az";
  // Both bounds are included, hence size() - 1. A byte listed several times is drawn more often,
  // as ESC is. The literal above is split before "az" because a hex escape runs on as long as hex
  // digits follow, and the a would become part of \xff.
  std::uniform_int_distribution<std::size_t> part(0, parts.size() - 1);
  std::uniform_int_distribution<int> length(1, 40);
  for (int round = 0; round < 20000; ++round) {
    std::string input;
    for (int i = length(random); i > 0; --i) input += parts[part(random)];
    for (MoreBytes more : {MoreBytes::MayCome, MoreBytes::WillNotCome}) {
      const bool ended = more == MoreBytes::WillNotCome;
      std::string_view rest = input;
      while (!rest.empty()) {
        const std::optional<KeyRead> read = map.First(rest, more);
        // No value is a fair answer only while more bytes may come; the rest then waits. For a
        // finished input it would mean bytes that can never be read.
        if (!read) {
          ASSERT_FALSE(ended) << "nothing read from what is left of a finished input";
          break;
        }
        // Both checks must come before remove_prefix: a length of 0 would keep this loop going for
        // ever, and one beyond the rest is undefined behaviour there.
        ASSERT_GE(read->Length, 1u);
        ASSERT_LE(read->Length, rest.size());
        rest.remove_prefix(read->Length);
      }
    }
  }
}

TEST(KeyMap, TheTerminalsOwnSequencesWinButNeverTakePlainKeys) {
  // The first two entries override what the map knows by itself: ESC [ M would otherwise wait for
  // the three bytes of a mouse report, and ESC O P would be F1. The other three are single bytes,
  // and the map has to ignore them.
  const KeyMap map({
      {"\033[M", Extended(Key::F1)},  // F1 of a console that sends ESC [ M
      {"\033OP", Extended(Key::F2)},  // a terminal with its own idea of PF1
      {"\177", Extended(Key::Del)},   // would take Backspace away
      {"\n", Extended(Key::Down)},    // would take Enter away
      {"\033", Extended(Key::F3)},    // would take Esc away
  });
  ExpectKey(map, {"ESC [ M", "\033[M", Extended(Key::F1)});
  ExpectKey(map, {"ESC O P", "\033OP", Extended(Key::F2)});
  ExpectKey(map, {"DEL", "\177", Plain(Key::Backspace)});
  ExpectKey(map, {"LF", "\n", Plain(Key::Enter)});
  // ExpectKey can't be used for this one, as it asks with MayCome and a lone ESC then has to wait.
  EXPECT_EQ(map.First("\033", MoreBytes::WillNotCome)->Key, Plain(Key::Esc));
}

}  // namespace
}  // namespace purlane
