#pragma once
// The result of an operation that can fail: success, or the message a knitter
// is shown (a message box on the pages, a line on standard error). Exceptions
// are kept for what is truly exceptional.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace purlane {

class [[nodiscard]] Outcome {
 public:
  static Outcome Success() { return Outcome(); }
  static Outcome Failure(std::string message) { return Outcome(std::move(message)); }

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }
  // Empty after a success.
  const std::string& Message() const { return message_; }

 private:
  Outcome() = default;
  explicit Outcome(std::string message) : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};

// An outcome that carries a value on success, e.g. what a read found:
//   OutcomeOf<std::string> text = files.Read(path, limit);
//   if (!text) return text.Status();
//   Use(text.Value());
template <typename T>
class [[nodiscard]] OutcomeOf {
 public:
  OutcomeOf(T value) : value_(std::move(value)) {}  // NOLINT: a success reads as its value
  // Only from a failure; a success always carries its value.
  OutcomeOf(Outcome failure) : status_(std::move(failure)) {}  // NOLINT

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const std::string& Message() const { return status_.Message(); }
  const Outcome& Status() const { return status_; }
  // Only after a success.
  const T& Value() const& { return *value_; }
  T& Value() & { return *value_; }
  T&& Value() && { return std::move(*value_); }

 private:
  std::optional<T> value_;
  Outcome status_ = Outcome::Success();
};

// A name from outside (a file name, an argument) as a message may show it:
// control characters escaped ("\n", "\t", "\x1b"), so that nothing in a name
// can move the cursor or change the terminal.
std::string Printable(std::string_view name);

// The system's words for an errno value, as a sentence: "No space left on device."
std::string ReasonOf(int error);

// "1 second", "30 seconds": a wait's length, rounded up to whole seconds.
std::string SecondsText(long long milliseconds);

// A text from outside (what another program said) cut to at most `characters`
// UTF-8 characters, never inside one.
std::string CutToCharacters(std::string_view text, std::size_t characters);

}  // namespace purlane
