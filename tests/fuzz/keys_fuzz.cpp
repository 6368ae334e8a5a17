// The key reader fed what a terminal sends: typed bytes of any value, and the
// terminal's replies, whole or in two pieces, with time passing between them:
// less than the escape delay, more, or more than a reply's bytes may lie
// apart. It reads them as the terminal console's key loop does, on a clock of
// its own. Every byte is taken once, by a key, as a reply or as the rest of a
// string sequence; nothing is left at the end; and no byte of a reply becomes
// a key that acts (a typed character, Enter, Esc, a function key): neither a
// reply that comes whole or in pieces close together, nor one to the
// program's own questions that comes late, a piece at a time, while it is
// owed.
//
// The replies are also run through the graphics query's reader, which may
// only take whole sequences out of what came and must leave the rest in order.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "platform/key_map.h"
#include "platform/reply_hold.h"
#include "platform/terminal_query.h"

namespace purlane {
namespace {

using fuzz::Hold;
using Milliseconds = std::chrono::milliseconds;

// As the terminal console waits.
constexpr Milliseconds kEscapeDelay{25};
constexpr Milliseconds kReplyGap = ReplyHold::kReplyGap;

// The fuzzer's bytes, read in turn; past the end they read as 0.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  bool More() const { return at_ < data_.size(); }
  unsigned char Byte() { return at_ < data_.size() ? static_cast<unsigned char>(data_[at_++]) : 0; }
  std::string_view Take(std::size_t count) {
    const std::string_view taken = data_.substr(std::min(at_, data_.size()), count);
    at_ += taken.size();
    return taken;
  }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
};

std::string Number(Bytes& bytes) {
  const unsigned char b = bytes.Byte();
  return std::to_string(b < 200 ? b : (b - 200) * 1000 + b);
}

std::string Numbers(Bytes& bytes) {
  std::string list;
  for (int n = bytes.Byte() % 5; n >= 0; --n) list += Number(bytes) + (n > 0 ? ";" : "");
  return list;
}

// Printable bytes for the inside of a string reply; now and then a long one.
std::string Body(Bytes& bytes) {
  const unsigned char b = bytes.Byte();
  const std::size_t length = b < 240 ? b % 48 : (b - 239) * 700;
  std::string body;
  for (std::size_t i = 0; i < length; ++i) body += static_cast<char>(' ' + bytes.Byte() % 95);
  return body;
}

struct Reply {
  std::string Text;
  bool Asked = false;  // an answer to one of the program's own questions
};

// The replies a terminal gives: to the program's questions, and the kinds
// any terminal may send unasked or to someone else (a cursor report, a
// colour, a mode, the secondary attributes).
Reply ReplyOf(Bytes& bytes) {
  const std::string esc = "\033";
  const std::string st = bytes.Byte() % 2 ? "\a" : esc + "\\";
  switch (bytes.Byte() % 9) {
    case 0: return {esc + "[?" + Numbers(bytes) + "c", true};
    case 1:
      return {
          esc + "[" + (bytes.Byte() % 2 ? "6;" : "4;") + Number(bytes) + ";" + Number(bytes) + "t",
          true};
    case 2: return {esc + "[?2;" + Numbers(bytes) + "S", true};
    case 3: return {esc + "_Gi=31;" + (bytes.Byte() % 2 ? "OK" : Body(bytes)) + esc + "\\", true};
    case 4: return {esc + "[" + Number(bytes) + ";" + Number(bytes) + "R"};
    case 5: return {esc + "]" + Number(bytes) + ";" + Body(bytes) + st};
    case 6: return {esc + "P" + Body(bytes) + esc + "\\"};
    case 7: return {esc + "[?" + Number(bytes) + ";" + Number(bytes) + "$y"};
    default: return {esc + "[>" + Numbers(bytes) + "c"};
  }
}

// What the terminal does, in order: bytes arrive, time passes.
struct Event {
  enum Kind { Arrive, Pass } What = Pass;
  std::string Bytes;     // Arrive
  int Reply = -1;        // Arrive: the reply it is a piece of
  Milliseconds Time{0};  // Pass
};

// How a reply's pieces come.
struct ReplyPieces {
  bool Asked = false;       // an answer to the program's own questions
  Milliseconds Between{0};  // between its two pieces
};

// What the program does between keys.
enum class Deed { None, Ask, LookForKeys };

// The terminal console's key loop, on the script instead of a terminal and
// on a clock of its own.
class KeyLoop {
 public:
  KeyLoop(std::deque<Event>& script, const std::vector<ReplyPieces>& replies)
      : script_(script), replies_(replies), guarded_(replies.size()) {}

  // The next key, or nothing once the script is over with nothing waiting.
  std::optional<Keystroke> NextKey() {
    for (;;) {
      if (pending_.empty()) {
        if (!AwaitBytes(std::nullopt)) return std::nullopt;
        continue;
      }
      if (inString_) {
        StringRest rest = KeyMap::RestOfString(pending_, MoreBytes::MayCome);
        if (!rest.Ended && rest.Length == 0) {
          if (AwaitBytes(kEscapeDelay)) continue;
          rest = KeyMap::RestOfString(pending_, MoreBytes::WillNotCome);
        }
        Hold(rest.Length > 0 || rest.Ended, "a string's rest is taken or ended");
        Take(rest.Length);
        inString_ = !rest.Ended;
        continue;
      }
      if (DropReplies()) continue;
      std::optional<KeyRead> key;
      if (hold_.HeldWasNoReply(pending_)) {
        key =
            keys_.First(std::string_view(pending_).substr(0, hold_.Held()), MoreBytes::WillNotCome);
      } else {
        key = keys_.First(pending_, MoreBytes::MayCome);
        if (!key && !AwaitBytes(kEscapeDelay)) {
          hold_.NoteHeld(pending_, true, Now());
          if (hold_.Held() > 0) {
            AwaitBytes(kReplyGap);
            continue;
          }
          key = keys_.First(pending_, MoreBytes::WillNotCome);
          Hold(key.has_value(), "once nothing more comes there is always a key");
        }
      }
      if (!key) continue;
      Hold(key->Length > 0 && key->Length <= pending_.size(), "a key takes bytes that came");
      hold_.Release();
      const bool acts = !key->Reply && key->Key.Char != Key::Unknown;
      Hold(!acts || !Protected(taken_, taken_ + key->Length),
           "a reply never becomes a key that acts", pending_.substr(0, key->Length));
      Take(key->Length);
      inString_ = key->StringGoesOn;
      if (key->Reply) continue;
      return key->Key;
    }
  }

  // Whether a key is waiting, as a rejected key's bell asks.
  bool KeyWaiting() {
    hold_.NoteHeld(pending_, Now() - hold_.LastInput() >= kEscapeDelay, Now());
    AwaitBytes(Milliseconds(0));
    DropReplies();
    return !pending_.empty() && (hold_.HeldWasNoReply(pending_) || !hold_.GoesOn(pending_, Now()));
  }

  void RepliesOwed() { hold_.Owed(true, Now()); }

 private:
  bool Protected(std::size_t from, std::size_t to) const {
    for (const auto& [start, end] : protected_)
      if (from < end && start < to) return true;
    return false;
  }

  void Take(std::size_t length) {
    pending_.erase(0, length);
    taken_ += length;
  }

  // Waits up to `timeout` (for ever: nothing) for bytes; false when none
  // came, or when the script is over.
  bool AwaitBytes(std::optional<Milliseconds> timeout) {
    Milliseconds waited{0};
    while (!script_.empty()) {
      Event& next = script_.front();
      if (next.What == Event::Arrive) {
        if (next.Reply >= 0 && Guarded(static_cast<std::size_t>(next.Reply), next.Bytes))
          protected_.emplace_back(arrived_, arrived_ + next.Bytes.size());
        pending_ += next.Bytes;
        arrived_ += next.Bytes.size();
        hold_.BytesCame(Now());
        script_.pop_front();
        return true;
      }
      if (timeout && waited + next.Time > *timeout) {
        next.Time -= *timeout - waited;
        now_ += *timeout - waited;
        return false;
      }
      waited += next.Time;
      now_ += next.Time;
      script_.pop_front();
    }
    if (timeout) now_ += *timeout - waited;
    return false;
  }

  // Whether a reply's bytes may never become keys, decided as its first piece
  // comes: one whose pieces come close together, or an answer to the
  // program's questions while they are owed, its pieces less than the reply
  // gap apart. Once the device attributes have
  // come the terminal has answered all, so what comes after is owed no more.
  //
  // A reply's ESC that comes alone, late, behind bytes that wait for their
  // end cannot be told from the end they wait for: it is not guarded.
  bool Guarded(std::size_t reply, std::string_view piece) {
    if (!guarded_[reply]) {
      if (piece == "\033" && !pending_.empty() && replies_[reply].Between >= kEscapeDelay)
        return *(guarded_[reply] = false);
      // Owed still when its last piece has come.
      const std::optional<ReplyHold::Time> until = hold_.OwedUntil();
      const bool owed = until && Now() + kReplyGap <= *until && !AttributesWaiting();
      const Milliseconds between = replies_[reply].Between;
      guarded_[reply] =
          between < kEscapeDelay || (replies_[reply].Asked && owed && between < kReplyGap);
    }
    return *guarded_[reply];
  }
  bool AttributesWaiting() const {
    for (std::size_t at = pending_.find('\033'); at != std::string::npos;
         at = pending_.find('\033', at + 1))
      if (ReplyAt(std::string_view(pending_).substr(at)).Attributes) return true;
    return false;
  }

  ReplyHold::Time Now() const { return ReplyHold::Time(now_); }
  // The console's own rule, with what it takes counted.
  bool DropReplies() {
    const std::size_t before = pending_.size();
    const bool dropped = hold_.DropReplies(pending_);
    taken_ += before - pending_.size();
    return dropped;
  }

  std::deque<Event>& script_;
  const std::vector<ReplyPieces>& replies_;
  std::vector<std::optional<bool>> guarded_;
  KeyMap keys_;
  std::string pending_;
  bool inString_ = false;
  ReplyHold hold_;
  Milliseconds now_{0};
  std::size_t arrived_ = 0, taken_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> protected_;
};

// Whether `left` is `whole` with some pieces taken out.
bool Within(std::string_view left, std::string_view whole) {
  std::size_t at = 0;
  for (const char c : left) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace
}  // namespace purlane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace purlane;
  using std::chrono::milliseconds;
  Bytes bytes(fuzz::Text(data, size));
  // The terminal's side as a script, and the program's deeds between keys.
  std::deque<Event> script;
  std::vector<std::pair<std::size_t, Deed>> deeds;  // before the key of that number
  std::size_t keysSoFar = 0;
  std::vector<ReplyPieces> replies;
  std::string all;
  while (bytes.More()) {
    const unsigned char op = bytes.Byte();
    switch (op % 8) {
      case 0:
      case 1: {
        const std::string_view typed = bytes.Take(op / 8 % 16 + 1);
        script.push_back({Event::Arrive, std::string(typed)});
        all += typed;
        ++keysSoFar;
        break;
      }
      case 2: {  // a reply in one piece, or two with time between them
        const Reply reply = ReplyOf(bytes);
        const std::size_t cut = bytes.Byte() % (reply.Text.size() + 1);
        static constexpr milliseconds kBetween[] = {milliseconds(5), milliseconds(30),
                                                    milliseconds(600)};
        const milliseconds between = kBetween[op / 8 % 3];
        const int index = static_cast<int>(replies.size());
        replies.push_back({reply.Asked, between});
        script.push_back({Event::Arrive, reply.Text.substr(0, cut), index});
        script.push_back({Event::Pass, {}, -1, between});
        script.push_back({Event::Arrive, reply.Text.substr(cut), index});
        all += reply.Text;
        break;
      }
      case 3: script.push_back({Event::Pass, {}, -1, milliseconds(10)}); break;
      case 4: script.push_back({Event::Pass, {}, -1, milliseconds(30)}); break;
      case 5: script.push_back({Event::Pass, {}, -1, milliseconds(600)}); break;
      case 6: deeds.emplace_back(keysSoFar, Deed::Ask); break;
      default: deeds.emplace_back(keysSoFar, Deed::LookForKeys); break;
    }
  }
  KeyLoop loop(script, replies);
  std::size_t deed = 0;
  for (std::size_t key = 0;; ++key) {
    for (; deed < deeds.size() && deeds[deed].first <= key; ++deed) {
      if (deeds[deed].second == Deed::Ask) loop.RepliesOwed();
      if (deeds[deed].second == Deed::LookForKeys) loop.KeyWaiting();
    }
    if (!loop.NextKey()) break;
  }
  TerminalGraphics graphics;
  std::string left = all;
  TakeGraphicsReplies(left, graphics);
  fuzz::Hold(Within(left, all), "the graphics replies are taken out, the rest left in order");
  return 0;
}
