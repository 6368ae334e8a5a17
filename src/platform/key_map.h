#pragma once
// What the bytes a terminal sends for its keys mean as PC keys.
//
// A key is one UTF-8 character or one escape sequence. Sequences of the xterm,
// VT220, rxvt and Linux console families are known whatever TERM says, since
// TERM is often not quite the terminal; the terminal's own (from terminfo) may
// be added. The terminal's replies to the program's own questions
// (terminal_query.h) are no keys at all, whenever they come. Any other escape
// sequence (Shift-F1, a mouse report, the reply to someone else's query) is
// taken whole as one extended Key::Unknown, so that it beeps once instead of
// arriving as text.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace purlane {

struct KeySequence {
  std::string Bytes;
  Keystroke Key;
};

// Whether more of the input may still be on its way.
enum class MoreBytes : std::uint8_t { MayCome, WillNotCome };

struct KeyRead {
  Keystroke Key;
  std::size_t Length = 0;  // bytes of the input the key took
  // A string sequence (a paste through OSC 52, say) longer than any key: the
  // key is its start, and RestOfString finds the rest in what comes next.
  bool StringGoesOn = false;
  // The bytes are a reply to one of the program's questions, not a key: they
  // are dropped, and Key means nothing.
  bool Reply = false;
};

// A reply to one of the program's questions at the start of some input: the
// device attributes (ESC [ ? ... c), the largest sixel image (ESC [ ? 2 ; ...
// S), the cell or text area in pixels (ESC [ 6 ; h ; w t, ESC [ 4 ; h ; w t)
// or the kitty graphics answer (ESC _ G ... ESC \).
struct TerminalReply {
  std::size_t Length = 0;   // 0: the input starts with no reply
  bool Whole = false;       // false: the start of one, whose rest may be on its way
  bool Attributes = false;  // the device attributes, which a terminal answers last
};
TerminalReply ReplyAt(std::string_view input);

struct StringRest {
  std::size_t Length = 0;  // bytes of the input that still belong to the sequence
  bool Ended = false;
};

class KeyMap {
 public:
  // `terminalsOwn` win over the sequences known anyway; those that do not begin
  // with ESC are left out, so that no terminal can take Enter or Backspace away.
  explicit KeyMap(const std::vector<KeySequence>& terminalsOwn = {});

  // The first key of `input` (not empty). Nothing while `input` may be the start
  // of a longer key whose rest is still on its way; once nothing more will come
  // (the escape delay has passed), there is always a key, so a lone ESC is the
  // Esc key.
  std::optional<KeyRead> First(std::string_view input, MoreBytes more) const;

  // What of `input` belongs to a string sequence whose start a KeyRead with
  // StringGoesOn took: up to and with its end (BEL or ESC \), or up to an ESC
  // that starts something else. An ESC at the end may yet be its ESC \, so
  // it is left while more may come.
  static StringRest RestOfString(std::string_view input, MoreBytes more);

 private:
  std::optional<KeyRead> Escape(std::string_view input, bool ended) const;
  std::map<std::string, Keystroke, std::less<>> sequences_;
};

}  // namespace purlane
