#pragma once
// The result of an operation that can fail: success, or the message a knitter
// is shown (a message box on the pages, a line on standard error). Exceptions
// are kept for what is truly exceptional.

#include <string>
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

}  // namespace purlane
