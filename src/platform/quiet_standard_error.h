#pragma once
// Standard error sent nowhere for a while: what the desktop's libraries print
// would otherwise land over the picture on the terminal.

namespace purlane {

// While it lives, what is written to standard error goes nowhere, when
// standard error is the terminal; otherwise it changes nothing.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace purlane
