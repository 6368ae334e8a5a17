#include "platform/reply_hold.h"

#include "platform/key_map.h"

namespace purlane {

void ReplyHold::Owed(bool owed, Time now) {
  owedUntil_.reset();
  if (owed) owedUntil_ = now + kRepliesOwed;
}

bool ReplyHold::GoesOn(std::string_view pending, Time now) {
  if (!owedUntil_) return false;
  if (now > *owedUntil_) {
    owedUntil_.reset();
    return false;
  }
  const TerminalReply reply = ReplyAt(pending);
  return reply.Length > 0 && !reply.Whole && now - lastInput_ < kReplyGap;
}

void ReplyHold::NoteHeld(std::string_view pending, bool delayPassed, Time now) {
  const bool held = GoesOn(pending, now) && delayPassed;
  held_ = held ? pending.size() : 0;
  // A last ESC may start the next reply: it is judged with what follows.
  if (held_ > 1 && pending.back() == '\033') --held_;
}

bool ReplyHold::HeldWasNoReply(std::string_view pending) const {
  return held_ > 0 && ReplyAt(pending).Length == 0;
}

bool ReplyHold::DropReplies(std::string& pending) {
  bool dropped = false;
  for (TerminalReply reply = ReplyAt(pending); reply.Whole; reply = ReplyAt(pending)) {
    if (reply.Attributes) owedUntil_.reset();
    pending.erase(0, reply.Length);
    held_ = 0;
    dropped = true;
  }
  return dropped;
}

}  // namespace purlane
