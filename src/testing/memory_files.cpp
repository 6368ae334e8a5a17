#include "testing/memory_files.h"

#include <sstream>

namespace purlane {

namespace {

class MemoryLock : public FileLock {
 public:
  MemoryLock(std::map<std::string, long>& locks, std::string path)
      : locks_(locks), path_(std::move(path)) {}
  ~MemoryLock() override { locks_.erase(path_); }
  MemoryLock(const MemoryLock&) = delete;
  MemoryLock& operator=(const MemoryLock&) = delete;

 private:
  std::map<std::string, long>& locks_;
  std::string path_;
};

}  // namespace

FileRead MemoryFiles::Read(const std::string& path, std::size_t limit) {
  if (Failure) return Outcome::Failure(*Failure);
  auto file = Contents.find(path);
  if (file == Contents.end()) return FileRead::Missing(path);
  if (file->second.size() > limit)
    return Outcome::Failure("Cannot read " + Printable(path) + ": the file is too large.");
  return file->second;
}

Outcome MemoryFiles::Write(const std::string& path, const StreamWriter& write) {
  if (Failure) return Outcome::Failure(*Failure);
  std::ostringstream out;
  write(out);
  // Checked before the map is touched, so a failed writer leaves the earlier contents in place.
  if (!out) return Outcome::Failure("Cannot write " + Printable(path) + ": Input/output error.");
  Contents[path] = std::move(out).str();
  return Outcome::Success();
}

OutcomeOf<PathKind> MemoryFiles::KindOf(const std::string& path) {
  if (const auto kind = Kinds.find(path); kind != Kinds.end()) return kind->second;
  if (Contents.count(path) != 0) return PathKind::File;
  return Folders.count(path) != 0 ? PathKind::Folder : PathKind::Missing;
}

Outcome MemoryFiles::MakeFolder(const std::string& path, unsigned) {
  if (Failure) return Outcome::Failure(*Failure);
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    const std::string folder = path.substr(0, at);
    if (Contents.count(folder) != 0)
      return Outcome::Failure("Cannot make the folder " + Printable(folder) +
                              ": a file of that name is in the way.");
    Folders.insert(folder);
  }
  return Outcome::Success();
}

OutcomeOf<LockTry> MemoryFiles::Lock(const std::string& path) {
  if (Failure) return Outcome::Failure(*Failure);
  LockTry taken;
  if (const auto held = Locks.find(path); held != Locks.end()) {
    taken.Holder = held->second;
    return taken;
  }
  Locks[path] = 1;
  taken.Held = std::make_unique<MemoryLock>(Locks, path);
  return taken;
}

}  // namespace purlane
