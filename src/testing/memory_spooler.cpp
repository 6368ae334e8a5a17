/*
 * Collects what the writer streams into one string per job; a refusal returns before the writer
 * runs.
 */
#include "testing/memory_spooler.h"

#include <sstream>

namespace purlane {

Outcome MemorySpooler::Print(const std::string& title, const StreamWriter& write) {
  if (Refusal) return Outcome::Failure(*Refusal);
  std::ostringstream out;
  write(out);
  Jobs.push_back({title, std::move(out).str()});
  return Outcome::Success();
}

}  // namespace purlane
