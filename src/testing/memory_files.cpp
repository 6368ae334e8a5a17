/*
 * Keeps files as strings in a map keyed by path; while Failure is set, both calls return it before
 * touching the map.
 */
#include "testing/memory_files.h"

#include <sstream>

namespace purlane {

OutcomeOf<std::string> MemoryFiles::Read(const std::string& path, std::size_t limit) {
  if (Failure) return Outcome::Failure(*Failure);
  auto file = Contents.find(path);
  if (file == Contents.end())
    return Outcome::Failure("The file " + Printable(path) + " does not exist.");
  // A file of exactly limit bytes is still read.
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

}  // namespace purlane
