#pragma once
// A print spooler in memory for tests: the jobs it took, or a refusal.

#include <optional>
#include <string>
#include <vector>

#include "platform/spooler.h"

namespace purlane {

class MemorySpooler : public Spooler {
 public:
  struct Job {
    std::string Title;
    std::string Bytes;
  };
  Outcome Print(const std::string& title, const StreamWriter& write) override;

  std::vector<Job> Jobs;
  // When set, every job is refused with this message and none is kept.
  std::optional<std::string> Refusal;
};

}  // namespace purlane
