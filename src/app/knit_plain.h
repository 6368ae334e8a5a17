#pragma once
// The knit-along as one line a row, for screen readers and scripts: the keys
// come as bytes on standard input, read as the screen reads them.

#include <istream>
#include <ostream>
#include <string>

#include "app/knit_along.h"

namespace purlane {

// Where the keys come from.
class PlainKeys {
 public:
  virtual ~PlainKeys() = default;
  // The bytes that have come: those waiting, else the next that come.
  // Empty at the end of the input.
  virtual std::string More() = 0;
};
// From a descriptor, as much as one read gives.
class DescriptorKeys : public PlainKeys {
 public:
  explicit DescriptorKeys(int fd) : fd_(fd) {}
  std::string More() override;

 private:
  int fd_;
};
// From a stream: what it holds already, else one character and what follows it.
class StreamKeys : public PlainKeys {
 public:
  explicit StreamKeys(std::istream& in) : in_(in) {}
  std::string More() override;

 private:
  std::istream& in_;
};

struct KnitPlainEnd {
  Outcome Status = Outcome::Success();
  bool OutputFailed = false;  // `out` took no more: Status says so without the reason
};

// One line a row on `out`, the bell before each row where something is done,
// until Esc, q, the end of the input or the end of the garment, which is its
// last line. The place is saved once the keys that have come are used up,
// before waiting for more, and at the end; when the lines stop reaching
// `out`, it is kept where they last did. A place that cannot be taken up as
// saved (other figures, a damaged file), a last save that failed or output
// that failed is a failure.
KnitPlainEnd RunKnitPlain(PlainKeys& keys, std::ostream& out, std::ostream& errors, Files& files,
                          KnitAlongSession& session);

}  // namespace purlane
