#pragma once
// The print spooler: one job at a time, its bytes written by the caller.
// `LpSpooler` runs the system's `lp`; `MemorySpooler` (testing/memory_spooler.h)
// stands in for it in tests.

#include <chrono>
#include <string>

#include "platform/files.h"
#include "platform/outcome.h"

namespace purlane {

class Spooler {
 public:
  virtual ~Spooler() = default;
  // Sends what `write` writes as one job named `title`. Failures say what the
  // spooler said, or why it could not be reached.
  virtual Outcome Print(const std::string& title, const StreamWriter& write) = 0;
};

// `lp -s -t TITLE` found on PATH, run without a shell, the job on its standard
// input. Its standard error is read while the job is fed, so a spooler that
// talks before it reads cannot stall either side; the verdict is lp's own exit,
// whoever else still holds its pipes. An lp that takes nothing and says nothing
// for `patience` is ended and reported.
class LpSpooler : public Spooler {
 public:
  static constexpr std::chrono::seconds kPatience{30};
  explicit LpSpooler(std::chrono::milliseconds patience = kPatience) : patience_(patience) {}
  Outcome Print(const std::string& title, const StreamWriter& write) override;

 private:
  std::chrono::milliseconds patience_;
};

// The system's spooler with the usual patience.
Spooler& SystemSpooler();

}  // namespace purlane
