#pragma once
// The terminal's answers to the program's own questions, taken out of the
// keyboard's bytes: while they are owed a reply may come a byte at a time, so
// its start is held rather than read as keys. Kept apart from the console so
// that its rules run on any clock.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace purlane {

class ReplyHold {
 public:
  using Time = std::chrono::steady_clock::time_point;
  // How long the next byte of a reply may take: a slow link brings them a
  // byte at a time.
  static constexpr std::chrono::milliseconds kReplyGap{500};
  // How long replies are waited for at all, after the questions.
  static constexpr std::chrono::seconds kRepliesOwed{30};

  void Owed(bool owed, Time now);
  void BytesCame(Time now) { lastInput_ = now; }
  Time LastInput() const { return lastInput_; }
  std::optional<Time> OwedUntil() const { return owedUntil_; }

  // Whether `pending` is the start of a reply still on its way.
  bool GoesOn(std::string_view pending, Time now);
  // Holds the start of `pending` past the escape delay as the start of a
  // reply, or holds nothing.
  void NoteHeld(std::string_view pending, bool delayPassed, Time now);
  std::size_t Held() const { return held_; }
  void Release() { held_ = 0; }
  // What was held turned out no reply: it is the keys it is.
  bool HeldWasNoReply(std::string_view pending) const;
  // Drops the replies at the start of `pending`; true when one was there.
  bool DropReplies(std::string& pending);

 private:
  std::optional<Time> owedUntil_;  // questions not yet all answered
  Time lastInput_{};               // when bytes last came
  std::size_t held_ = 0;
};

}  // namespace purlane
