#pragma once
// Runs a program the way a shell would, without one: its standard output and
// error go to files, and the exit status comes back.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace purlane::testing {

struct ProgramRun {
  int Status = -1;  // the exit status, or -1 when it did not exit normally
  bool Started = false;
};

// `program` is looked up on PATH when it has no slash. `environment` entries
// such as "PATH=/x" are added to (or replace) the test's own environment; an
// entry without "=" such as "LPDEST" removes that variable.
// The descriptors in `closed` (0, 1, 2) start closed, as a shell's "<&-"
// would leave them. Starts the program and returns its process id, or -1.
inline pid_t StartBinary(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdoutPath, const std::string& stderrPath,
                         const std::vector<std::string>& environment = {},
                         const std::vector<int>& closed = {}) {
  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envText;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& extra : environment)
      replaced = replaced || extra.substr(0, extra.find('=')) == name;
    if (!replaced) envText.push_back(entry);
  }
  for (const std::string& extra : environment)
    if (extra.find('=') != std::string::npos) envText.push_back(extra);
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  for (int fd : closed) posix_spawn_file_actions_addclose(&actions, fd);
  pid_t pid = 0;
  bool started =
      posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
}

// Runs the program to its end.
inline ProgramRun RunBinary(const std::string& program, const std::vector<std::string>& args,
                            const std::string& stdoutPath, const std::string& stderrPath,
                            const std::vector<std::string>& environment = {},
                            const std::vector<int>& closed = {}) {
  ProgramRun run;
  pid_t pid = StartBinary(program, args, stdoutPath, stderrPath, environment, closed);
  run.Started = pid > 0;
  if (!run.Started) return run;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  return run;
}

}  // namespace purlane::testing
