// The program starts with only the libraries it uses at once: SDL2 and the
// desktop's libraries are loaded when a picture window opens, never at start.
// Read from the binary's dynamic section, as the loader reads it.

#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace purlane {
namespace {

template <typename T>
T At(const std::string& bytes, std::size_t offset) {
  T value{};
  if (offset + sizeof value <= bytes.size())
    std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// The DT_NEEDED names of a 64-bit ELF file; empty when it is not one.
std::vector<std::string> NeededLibraries(const std::string& elf) {
  const auto header = At<Elf64_Ehdr>(elf, 0);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return {};
  std::vector<Elf64_Shdr> sections;
  for (std::size_t i = 0; i < header.e_shnum; ++i)
    sections.push_back(At<Elf64_Shdr>(elf, header.e_shoff + i * header.e_shentsize));
  std::vector<std::string> needed;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size()) continue;
    const Elf64_Shdr& strings = sections[section.sh_link];
    for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= section.sh_size; at += sizeof(Elf64_Dyn)) {
      const auto entry = At<Elf64_Dyn>(elf, section.sh_offset + at);
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_NEEDED && strings.sh_offset + entry.d_un.d_val < elf.size())
        needed.emplace_back(elf.c_str() + strings.sh_offset + entry.d_un.d_val);
    }
  }
  return needed;
}

TEST(LinkedLibraries, TheProgramNeedsNoDesktopLibraryToStart) {
  const std::vector<std::string> needed = NeededLibraries(testing::ReadAll(PURLANE_BINARY));
  // What it does need is read: the terminal's library is there.
  ASSERT_NE(std::find_if(needed.begin(), needed.end(),
                         [](const std::string& n) { return n.starts_with("libncursesw"); }),
            needed.end());
  for (const std::string& library : needed) {
    for (const char* desktop : {"libSDL", "libX11", "libxcb", "libwayland", "libGL", "libdbus"})
      EXPECT_FALSE(library.starts_with(desktop)) << library;
  }
}

}  // namespace
}  // namespace purlane
