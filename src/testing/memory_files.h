#pragma once
// Files held in memory for tests: what was written, and failures on demand.

#include <map>
#include <optional>
#include <string>

#include "platform/files.h"

namespace purlane {

class MemoryFiles : public Files {
 public:
  OutcomeOf<std::string> Read(const std::string& path, std::size_t limit) override;
  Outcome Write(const std::string& path, const StreamWriter& write) override;

  // The files by path; a test may put some there first.
  std::map<std::string, std::string> Contents;
  // When set, every read and write fails with this message and changes nothing.
  std::optional<std::string> Failure;
};

}  // namespace purlane
