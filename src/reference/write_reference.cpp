// Writes the manual page and the shell completions into a folder laid out as
// an installation's share/: man/man1/purlane.1,
// bash-completion/completions/purlane, zsh/site-functions/_purlane and
// fish/vendor_completions.d/purlane.fish.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/reference.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_reference SHARE-FOLDER\n");
    return 2;
  }
  const std::filesystem::path share = argv[1];
  const struct {
    const char* path;
    std::string text;
  } files[] = {
      {"man/man1/purlane.1", purlane::ManualPage()},
      {"bash-completion/completions/purlane", purlane::BashCompletion()},
      {"zsh/site-functions/_purlane", purlane::ZshCompletion()},
      {"fish/vendor_completions.d/purlane.fish", purlane::FishCompletion()},
  };
  for (const auto& file : files) {
    const std::filesystem::path path = share / file.path;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << file.text;
    if (!out.flush()) {
      std::fprintf(stderr, "write_reference: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
