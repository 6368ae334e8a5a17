// synced_copy SOURCE DESTINATION: puts SOURCE's bytes at DESTINATION through
// the program's own DiskFiles, the same atomic replace and fsync a document
// gets. The start-up benchmark's yardstick for one written document.

#include <cstdio>
#include <string>

#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: synced_copy SOURCE DESTINATION\n");
    return 2;
  }
  purlane::OutcomeOf<std::string> bytes = purlane::DiskFiles().Read(argv[1], 64u << 20);
  if (!bytes) {
    std::fprintf(stderr, "synced_copy: %s\n", bytes.Message().c_str());
    return 1;
  }
  const std::string& document = bytes.Value();
  const purlane::Outcome written =
      purlane::DiskFiles().Write(argv[2], [&document](std::ostream& out) { out << document; });
  if (!written) {
    std::fprintf(stderr, "synced_copy: %s\n", written.Message().c_str());
    return 1;
  }
  return 0;
}
