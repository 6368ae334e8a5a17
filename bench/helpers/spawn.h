#pragma once
// Runs a program the way the benchmarks time it: no shell, its output to
// /dev/null, its input from /dev/null or a file.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace bench {

using Command = std::vector<std::string>;

// The keys a command reads, when it reads any: "<" and the file, last.
inline constexpr const char* kInput = "<";

// False unless it exits 0.
inline bool Run(Command command) {
  std::string input = "/dev/null";
  if (command.size() > 2 && command[command.size() - 2] == kInput) {
    input = command.back();
    command.resize(command.size() - 2);
  }
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
