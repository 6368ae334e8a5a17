#pragma once
// A CUPS scheduler of a test's own, with a raw queue whose backend captures
// each job's bytes, so that what the spooler received can be compared with
// what the program writes to a file.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_binary.h"
#include "support/scratch.h"

namespace purlane::testing {

namespace fs = std::filesystem;

inline const fs::path kBackends = "/usr/lib/cups/backend";

// A scheduler of the test's own: its own configuration, spool and socket, so
// it neither needs nor disturbs a cupsd that may run on the machine.
class PrivateSpooler {
 public:
  explicit PrivateSpooler(const fs::path& dir)
      : dir_(dir), scheme_("purlanecapture" + std::to_string(getpid())) {}

  ~PrivateSpooler() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    fs::remove(kBackends / scheme_, ignored);
  }

  // False with `why` when the scheduler cannot be made to run.
  bool Start(std::string& why) {
    for (const char* sub : {"root", "spool/tmp", "state", "cache", "log", "capture"})
      fs::create_directories(dir_ / sub);
    // cupsd runs backends as the lp user: it must reach and write the capture folder.
    for (const fs::path& folder : {dir_.parent_path(), dir_})
      fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir_ / "capture", fs::perms::all);
    WriteAll(dir_ / "cupsd.conf", "Listen " + Socket() +
                                      "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                      "DefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                      "  </Limit>\n</Policy>\n");
    WriteAll(dir_ / "cups-files.conf",
             "ServerRoot " + (dir_ / "root").string() + "\nRequestRoot " +
                 (dir_ / "spool").string() + "\nStateDir " + (dir_ / "state").string() +
                 "\nCacheDir " + (dir_ / "cache").string() + "\nTempDir " +
                 (dir_ / "spool/tmp").string() + "\nErrorLog " + (dir_ / "log/error_log").string() +
                 "\nAccessLog " + (dir_ / "log/access_log").string() + "\nPageLog " +
                 (dir_ / "log/page_log").string() + "\n");
    // Each job lands whole under its job number.
    const std::string capture = (dir_ / "capture").string();
    WriteAll(kBackends / scheme_,
             "#!/bin/sh\n"
             "if [ $# -eq 0 ]; then echo 'file " +
                 scheme_ +
                 ":/ \"Capture\" \"Capture to file\"'; exit 0; fi\n"
                 "out=" +
                 capture +
                 "/job-$1\n"
                 "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                 "mv \"$out.part\" \"$out\"\n");
    if (chmod((kBackends / scheme_).c_str(), 0755) != 0) {
      why = "cannot install a capture backend in " + kBackends.string();
      return false;
    }
    pid_ = StartBinary(
        "cupsd",
        {"-f", "-c", (dir_ / "cupsd.conf").string(), "-s", (dir_ / "cups-files.conf").string()},
        (dir_ / "log/cupsd.out").string(), (dir_ / "log/cupsd.err").string());
    if (pid_ <= 0) {
      why = "cupsd cannot be started";
      return false;
    }
    for (int i = 0; i < 100 && !fs::exists(Socket()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!fs::exists(Socket())) {
      why = "cupsd did not open its socket: " + ReadAll(dir_ / "log/error_log") +
            ReadAll(dir_ / "log/cupsd.err");
      return false;
    }
    if (Run("lpadmin", {"-p", "capture", "-E", "-v", scheme_ + ":/"}) != 0 ||
        Run("lpadmin", {"-d", "capture"}) != 0) {
      why = "lpadmin cannot add the capture queue: " + ReadAll(dir_ / "log/tool.err");
      return false;
    }
    return true;
  }

  // The environment a client of this scheduler needs; LPDEST and PRINTER are
  // cleared so that the queue is found as the default, as lp finds it.
  std::vector<std::string> Environment() const {
    return {"CUPS_SERVER=" + Socket(), "LPDEST", "PRINTER"};
  }

  int Run(const std::string& tool, const std::vector<std::string>& args) const {
    return RunBinary(tool, args, (dir_ / "log/tool.out").string(), (dir_ / "log/tool.err").string(),
                     Environment())
        .Status;
  }

  // Waits until no job is left; false on a timeout.
  bool WaitUntilIdle() const {
    for (int i = 0; i < 300; ++i) {
      if (Run("lpstat", {"-o"}) == 0 && ReadAll(dir_ / "log/tool.out").empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::string Log() const {
    return ReadAll(dir_ / "log/tool.out") + ReadAll(dir_ / "log/error_log");
  }

  std::vector<fs::path> CapturedJobs() const {
    std::vector<fs::path> jobs;
    for (const auto& entry : fs::directory_iterator(dir_ / "capture"))
      if (entry.path().extension() != ".part") jobs.push_back(entry.path());
    return jobs;
  }

 private:
  std::string Socket() const { return (dir_ / "cups.sock").string(); }
  fs::path dir_;
  std::string scheme_;
  pid_t pid_ = -1;
};

}  // namespace purlane::testing
