#include "platform/key_map.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace purlane {
namespace {

constexpr char kEsc = '\033';
constexpr char kBel = '\a';

// A sequence that has not ended by this length never will: it is taken as it is.
constexpr std::size_t kLongestSequence = 4096;

constexpr Keystroke Extended(unsigned char scanCode) { return {true, scanCode}; }
constexpr Keystroke Plain(unsigned char code) { return {false, code}; }
constexpr Keystroke kUnknownKey = Extended(Key::Unknown);

struct Known {
  const char* bytes;
  Keystroke key;
};

// What xterm, VT220, rxvt and Linux console terminals send, with the cursor and
// keypad keys in and out of application mode.
constexpr auto kKnown = std::to_array<Known>({
    // Function keys: xterm and VT220 (F1-F4 as PF1-PF4), rxvt, the Linux console.
    {"\033OP", Extended(Key::F1)},
    {"\033OQ", Extended(Key::F2)},
    {"\033OR", Extended(Key::F3)},
    {"\033OS", Extended(Key::F4)},
    {"\033[11~", Extended(Key::F1)},
    {"\033[12~", Extended(Key::F2)},
    {"\033[13~", Extended(Key::F3)},
    {"\033[14~", Extended(Key::F4)},
    {"\033[[A", Extended(Key::F1)},
    {"\033[[B", Extended(Key::F2)},
    {"\033[[C", Extended(Key::F3)},
    {"\033[[D", Extended(Key::F4)},
    {"\033[[E", Extended(Key::F5)},
    {"\033[15~", Extended(Key::F5)},
    {"\033[17~", Extended(Key::F6)},
    {"\033[18~", Extended(Key::F7)},
    {"\033[19~", Extended(Key::F8)},
    {"\033[20~", Extended(Key::F9)},
    {"\033[21~", Extended(Key::F10)},
    {"\033[23~", Extended(Key::F11)},
    {"\033[24~", Extended(Key::F12)},
    // Cursor keys, normal and application mode.
    {"\033[A", Extended(Key::Up)},
    {"\033[B", Extended(Key::Down)},
    {"\033[C", Extended(Key::Right)},
    {"\033[D", Extended(Key::Left)},
    {"\033OA", Extended(Key::Up)},
    {"\033OB", Extended(Key::Down)},
    {"\033OC", Extended(Key::Right)},
    {"\033OD", Extended(Key::Left)},
    // Editing keys: xterm's Home and End, the VT220's Find and Select, rxvt's.
    {"\033[H", Extended(Key::Home)},
    {"\033[F", Extended(Key::End)},
    {"\033OH", Extended(Key::Home)},
    {"\033OF", Extended(Key::End)},
    {"\033[1~", Extended(Key::Home)},
    {"\033[4~", Extended(Key::End)},
    {"\033[7~", Extended(Key::Home)},
    {"\033[8~", Extended(Key::End)},
    {"\033[2~", Extended(Key::Ins)},
    {"\033[3~", Extended(Key::Del)},
    {"\033[5~", Extended(Key::PgUp)},
    {"\033[6~", Extended(Key::PgDn)},
    {"\033[1;5F", Extended(Key::CtrlEnd)},
    {"\033[4;5~", Extended(Key::CtrlEnd)},
    {"\033[8^", Extended(Key::CtrlEnd)},
    // The keypad's centre with Num Lock off.
    {"\033[E", Extended(Key::KeypadCentre)},
    {"\033OE", Extended(Key::KeypadCentre)},
    {"\033[G", Extended(Key::KeypadCentre)},
    // The keypad in application mode: its digits and signs are typed as such.
    {"\033OM", Plain(Key::Enter)},
    {"\033Op", Plain('0')},
    {"\033Oq", Plain('1')},
    {"\033Or", Plain('2')},
    {"\033Os", Plain('3')},
    {"\033Ot", Plain('4')},
    {"\033Ou", Plain('5')},
    {"\033Ov", Plain('6')},
    {"\033Ow", Plain('7')},
    {"\033Ox", Plain('8')},
    {"\033Oy", Plain('9')},
    {"\033Oj", Plain('*')},
    {"\033Ok", Plain('+')},
    {"\033Ol", Plain(',')},
    {"\033Om", Plain('-')},
    {"\033On", Plain('.')},
    {"\033Oo", Plain('/')},
    {"\033OX", Plain('=')},
    // Alt+1 ... Alt+0 for terminals that keep the function keys to themselves.
    {"\0331", Extended(Key::F1)},
    {"\0332", Extended(Key::F2)},
    {"\0333", Extended(Key::F3)},
    {"\0334", Extended(Key::F4)},
    {"\0335", Extended(Key::F5)},
    {"\0336", Extended(Key::F6)},
    {"\0337", Extended(Key::F7)},
    {"\0338", Extended(Key::F8)},
    {"\0339", Extended(Key::F9)},
    {"\0330", Extended(Key::F10)},
});

bool Between(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

// Where an ESC [ or ESC O sequence ends (parameters, intermediates, a final
// byte), 0 while it has not yet; a byte that belongs in no such sequence ends it
// early, before that byte.
std::size_t ControlSequenceEnd(std::string_view input) {
  std::size_t i = 2;
  while (i < input.size() && Between(static_cast<unsigned char>(input[i]), 0x30, 0x3F)) ++i;
  while (i < input.size() && Between(static_cast<unsigned char>(input[i]), 0x20, 0x2F)) ++i;
  if (i >= input.size()) return 0;
  if (!Between(static_cast<unsigned char>(input[i]), 0x40, 0x7E)) return i;
  // A mouse report of the oldest kind: ESC [ M and three bytes, each 32 or
  // more; a control byte, such as the ESC of whatever comes next, breaks it.
  if (input[1] == '[' && i == 2 && input[i] == 'M') {
    for (std::size_t at = 3; at < 6; ++at) {
      if (at >= input.size()) return 0;
      if (static_cast<unsigned char>(input[at]) < 32) return at;
    }
    return 6;
  }
  return i + 1;
}

// Where a string sequence (a reply of the terminal: ESC P, ESC ], ESC X,
// ESC ^, ESC _) ends: after BEL or ESC \, or before an ESC that starts something
// else; 0 while it has not yet.
std::size_t StringSequenceEnd(std::string_view input) {
  for (std::size_t i = 2; i < input.size(); ++i) {
    if (input[i] == kBel) return i + 1;
    if (input[i] != kEsc) continue;
    if (i + 1 >= input.size()) return 0;
    return input[i + 1] == '\\' ? i + 2 : i;
  }
  return 0;
}

}  // namespace

KeyMap::KeyMap(const std::vector<KeySequence>& terminalsOwn) {
  for (const KeySequence& own : terminalsOwn) {
    if (own.Bytes.size() >= 2 && own.Bytes[0] == kEsc) sequences_.emplace(own.Bytes, own.Key);
  }
  for (const Known& known : kKnown) sequences_.emplace(known.bytes, known.key);
}

std::optional<KeyRead> KeyMap::First(std::string_view input, MoreBytes more) const {
  const bool ended = more == MoreBytes::WillNotCome;
  const auto first = static_cast<unsigned char>(input[0]);
  if (first == kEsc) return Escape(input, ended);
  if (first == '\r' || first == '\n') return KeyRead{Plain(Key::Enter), 1};
  if (first == 127 || first == '\b') return KeyRead{Plain(Key::Backspace), 1};
  const Utf8 character = DecodeUtf8(input);
  switch (character.state) {
    case Utf8::Incomplete:
      if (!ended) return std::nullopt;
      return KeyRead{Plain(Key::Unknown), input.size()};
    case Utf8::Invalid: return KeyRead{Plain(Key::Unknown), character.length};
    case Utf8::Complete: break;
  }
  if (character.code < 32) return KeyRead{Plain(first), 1};
  const int byte = UnicodeToCp437(character.code);
  return KeyRead{Plain(byte > 0 ? static_cast<unsigned char>(byte) : Key::Unknown),
                 character.length};
}

std::optional<KeyRead> KeyMap::Escape(std::string_view input, bool ended) const {
  // The longest known sequence the input starts with, unless it may yet turn
  // into a longer one.
  std::optional<KeyRead> known;
  const std::size_t longest = std::min(input.size(), kLongestSequence);
  for (std::size_t length = 2; length <= longest; ++length) {
    const auto found = sequences_.find(input.substr(0, length));
    if (found != sequences_.end()) known = KeyRead{found->second, length};
  }
  auto after = sequences_.upper_bound(input);
  if (!ended && after != sequences_.end() && after->first.starts_with(input)) return std::nullopt;
  if (known) return known;

  // Unknown sequences are taken whole.
  const auto unfinished = [&]() -> std::optional<KeyRead> {
    if (!ended && input.size() < kLongestSequence) return std::nullopt;
    return KeyRead{kUnknownKey, longest};
  };
  if (input.size() == 1) {
    if (!ended) return std::nullopt;
    return KeyRead{Plain(Key::Esc), 1};
  }
  const char kind = input[1];
  if (kind == kEsc) return KeyRead{Plain(Key::Esc), 1};  // Esc pressed twice
  std::size_t end = 0;
  if (kind == '[' || kind == 'O') {
    end = ControlSequenceEnd(input.substr(0, longest));
  } else if (kind == 'P' || kind == ']' || kind == 'X' || kind == '^' || kind == '_') {
    end = StringSequenceEnd(input.substr(0, longest));
    // Longer than any key: it is the terminal's, and its rest is dropped as it comes.
    // An ESC at the cut may start its ESC \, so the rest begins with it.
    if (end == 0 && input.size() >= kLongestSequence)
      return KeyRead{kUnknownKey, longest - (input[longest - 1] == kEsc ? 1 : 0), true};
  } else {
    // Alt with a key: ESC and one character.
    const Utf8 character = DecodeUtf8(input.substr(1));
    if (character.state == Utf8::Incomplete) return unfinished();
    end = 1 + std::max<std::size_t>(character.length, 1);
  }
  if (end == 0) return unfinished();
  return KeyRead{kUnknownKey, end};
}

StringRest KeyMap::RestOfString(std::string_view input, MoreBytes more) {
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == kBel) return {i + 1, true};
    if (input[i] != kEsc) continue;
    if (i + 1 < input.size())
      return input[i + 1] == '\\' ? StringRest{i + 2, true} : StringRest{i, true};
    return {i, more == MoreBytes::WillNotCome};
  }
  return {input.size(), false};
}

}  // namespace purlane
