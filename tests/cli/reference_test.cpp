// The manual page and the shell completions, installed as `make install`
// installs them, and read by man and the shells themselves: they name the
// options and commands --help names, no more and no fewer.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "support/run_binary.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::RunBinary;

struct Ran {
  int Status = 0;
  std::string Out, Errors;
};

Ran RunTool(const testing::ScratchFolder& folder, const std::string& program,
            const std::vector<std::string>& args) {
  const testing::ProgramRun run =
      RunBinary(program, args, (folder / "out").string(), (folder / "err").string());
  return {run.Status, ReadAll(folder / "out"), ReadAll(folder / "err")};
}

bool OnPath(const std::string& program) {
  return RunBinary("/bin/sh", {"-c", "command -v " + program}, "/dev/null", "/dev/null").Status ==
         0;
}

// Every "--option" a text starts a line with (after blanks), the way --help
// and the manual list them.
std::set<std::string> ListedOptions(const std::string& text) {
  std::set<std::string> options;
  const std::regex listed(R"(^ +(--[a-z][a-z-]*))");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, listed)) options.insert(match[1]);
  }
  return options;
}

// Installs the build's program, page and completions into a folder of the test's.
class InstalledReference : public ::testing::Test {
 protected:
  void SetUp() override {
    const Ran install = RunTool(scratch_, "/bin/sh",
                                {"-c", "cmake --install \"$0\" --prefix \"$1\" >/dev/null",
                                 PURLANE_BUILD_DIR, prefix_.string()});
    ASSERT_EQ(install.Status, 0) << install.Errors;
  }
  fs::path Share(const std::string& file) const { return prefix_ / "share" / file; }

  testing::ScratchFolder scratch_;
  fs::path prefix_ = scratch_ / "prefix";
};

TEST_F(InstalledReference, TheManualPageListsTheOptionsOfHelp) {
  ASSERT_TRUE(fs::exists(prefix_ / "bin" / "purlane"));
  const fs::path page = Share("man/man1/purlane.1");
  ASSERT_TRUE(fs::exists(page));
  if (!OnPath("man")) GTEST_SKIP() << "man-db is not installed (scripts/install-deps installs it)";
  const Ran shown = RunTool(scratch_, "/usr/bin/env",
                            {"MANWIDTH=100", "MANPAGER=cat", "man", "-l", page.string()});
  ASSERT_EQ(shown.Status, 0) << shown.Errors;
  EXPECT_EQ(shown.Errors, "") << "man has nothing to warn about";
  std::string text;
  for (char c : shown.Out)  // overstrikes, should man keep any
    if (c == '\b' && !text.empty())
      text.pop_back();
    else
      text += c;
  EXPECT_NE(text.find("PURLANE(1)"), std::string::npos) << text.substr(0, 200);
  for (const Command* command : Commands())
    EXPECT_NE(text.find("purlane " + std::string(command->Name)), std::string::npos)
        << command->Name;

  const Ran help = RunTool(scratch_, (prefix_ / "bin" / "purlane").string(), {"--help"});
  ASSERT_EQ(help.Status, 0);
  std::set<std::string> helped = ListedOptions(help.Out);
  helped.insert({"--help", "--version"});
  const std::string options = text.substr(text.find("\nOPTIONS\n"));
  EXPECT_EQ(ListedOptions(options.substr(0, options.find("\nEXIT STATUS\n"))), helped);
}

// What bash offers after what is typed, through the installed completion.
std::string BashOffers(const testing::ScratchFolder& scratch, const fs::path& script,
                       const std::vector<std::string>& words) {
  std::string line = "source \"$0\"; COMP_WORDS=(";
  for (const std::string& word : words) line += "'" + word + "' ";
  line += "); COMP_CWORD=" + std::to_string(words.size() - 1) +
          "; _purlane; for word in \"${COMPREPLY[@]}\"; do echo \"$word\"; done";
  const Ran ran = RunTool(scratch, "/bin/bash", {"-c", line, script.string()});
  EXPECT_EQ(ran.Status, 0) << ran.Errors;
  return ran.Out;
}

TEST_F(InstalledReference, TheShellsCompleteTheCommandsOptionsAndChoices) {
  const fs::path bash = Share("bash-completion/completions/purlane");
  ASSERT_TRUE(fs::exists(bash));
  std::string commands;
  for (const Command* command : Commands()) commands += std::string(command->Name) + "\n";
  EXPECT_EQ(BashOffers(scratch_, bash, {"purlane", ""}), commands + "--help\n--version\n");
  EXPECT_EQ(BashOffers(scratch_, bash, {"purlane", "picture", "--sc"}), "--scale\n");
  EXPECT_EQ(BashOffers(scratch_, bash, {"purlane", "instructions", "--sc"}), "")
      << "--scale is for purlane picture";
  EXPECT_EQ(BashOffers(scratch_, bash, {"purlane", "plan", "--neck", ""}), "crew\nu\nv\nplacket\n");
  // Every option of a command, and none of another's.
  std::set<std::string> offered;
  std::istringstream lines(BashOffers(scratch_, bash, {"purlane", "yarn", "--"}));
  for (std::string line; std::getline(lines, line);) offered.insert(line);
  for (const Option& option : Options())
    EXPECT_EQ(offered.contains(std::string(option.Name)), Takes(*FindCommand("yarn"), option.Group))
        << option.Name;

  const struct {
    const char* shell;
    std::vector<std::string> check;
    const char* file;
  } shells[] = {
      {"zsh", {"-n"}, "zsh/site-functions/_purlane"},
      {"fish", {"--no-execute"}, "fish/vendor_completions.d/purlane.fish"},
  };
  for (const auto& s : shells) {
    SCOPED_TRACE(s.shell);
    ASSERT_TRUE(fs::exists(Share(s.file)));
    if (!OnPath(s.shell)) continue;  // scripts/install-deps installs both
    std::vector<std::string> args = s.check;
    args.push_back(Share(s.file).string());
    const Ran checked = RunTool(scratch_, "/usr/bin/env", [&] {
      std::vector<std::string> all{s.shell};
      all.insert(all.end(), args.begin(), args.end());
      return all;
    }());
    EXPECT_EQ(checked.Status, 0) << checked.Errors;
  }
}

}  // namespace
}  // namespace purlane
