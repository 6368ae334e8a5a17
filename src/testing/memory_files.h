#pragma once
// Files held in memory for tests: what was written, and failures on demand.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/files.h"

namespace purlane {

class MemoryFiles : public Files {
 public:
  FileRead Read(const std::string& path, std::size_t limit) override;
  Outcome Write(const std::string& path, const StreamWriter& write) override;
  // A file in Contents, a folder in Folders, else missing; Kinds says otherwise.
  OutcomeOf<PathKind> KindOf(const std::string& path) override;
  Outcome MakeFolder(const std::string& path, unsigned mode) override;
  // Taken while the lock lives; a path in Locks is held by that process id.
  OutcomeOf<LockTry> Lock(const std::string& path) override;

  // The files by path; a test may put some there first.
  std::map<std::string, std::string> Contents;
  // When set, every read and write fails with this message and changes nothing.
  std::optional<std::string> Failure;
  std::set<std::string> Folders;
  std::map<std::string, PathKind> Kinds;
  std::map<std::string, long> Locks;
};

}  // namespace purlane
