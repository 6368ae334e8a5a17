// Every screen of the program in real terminals, not only in libvterm: run
// inside a private tmux server and a private GNU screen session, under the
// multiplexer's own TERM and under xterm-256color, each screen is read back
// from the multiplexer and compared with what libvterm makes of the very
// bytes the program sent there. A sequence one terminal honours and the other
// does not (a repeat of a box-drawing character, say) shows as a difference.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/utf8.h"
#include "support/scratch.h"

extern char** environ;

namespace purlane::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using purlane::testing::ReadAll;
using purlane::testing::ScratchFolder;
using purlane::testing::WriteAll;

constexpr int kColumns = 80;
constexpr int kRows = 25;

// Runs a program to its end with `extra` added to the environment; its
// standard output, or nothing when it failed.
std::optional<std::string> Run(const std::vector<std::string>& argv,
                               const std::vector<std::string>& extra = {}) {
  std::vector<std::string> environment(extra);
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  std::vector<char*> env, args;
  for (std::string& e : environment) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> copy(argv);
  for (std::string& a : copy) args.push_back(a.data());
  args.push_back(nullptr);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

// What libvterm shows after `bytes`, row by row in UTF-8 without the blanks
// at the end, and where its cursor is.
struct Rendered {
  std::vector<std::u32string> Rows;
  int CursorColumn = 0, CursorRow = 0;  // from 0
  bool CursorVisible = true;
};

int OnProperty(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE)
    static_cast<Rendered*>(user)->CursorVisible = value->boolean;
  return 1;
}

Rendered Render(const std::string& bytes) {
  Rendered out;
  VTerm* vt = vterm_new(kRows, kColumns);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  static const VTermScreenCallbacks callbacks = {nullptr, nullptr, nullptr, &OnProperty,
                                                 nullptr, nullptr, nullptr, nullptr};
  vterm_screen_set_callbacks(screen, &callbacks, &out);
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
  vterm_input_write(vt, bytes.data(), bytes.size());
  for (int r = 0; r < kRows; ++r) {
    std::u32string row;
    for (int c = 0; c < kColumns; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
      row += cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    }
    while (!row.empty() && row.back() == U' ') row.pop_back();
    out.Rows.push_back(row);
  }
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
  out.CursorColumn = pos.col;
  out.CursorRow = pos.row;
  vterm_free(vt);
  return out;
}

std::u32string Decoded(std::string_view utf8) {
  std::u32string out;
  while (!utf8.empty()) {
    const Utf8 character = DecodeUtf8(utf8);
    if (character.state != Utf8::Complete) {
      out += static_cast<char32_t>(static_cast<unsigned char>(utf8[0]));
      utf8.remove_prefix(1);
      continue;
    }
    out += character.code;
    utf8.remove_prefix(character.length);
  }
  return out;
}

std::string Encoded(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

// The screen as a terminal shows it: its rows (blanks at the end left out)
// and, where the terminal tells, its cursor.
struct Captured {
  std::vector<std::u32string> Rows;
  std::optional<std::pair<int, int>> Cursor;
  std::optional<bool> CursorVisible;
};

// A terminal multiplexer with the program in its one window.
class Multiplexer {
 public:
  virtual ~Multiplexer() = default;
  virtual std::string Name() const = 0;
  virtual void Start(const std::string& command) = 0;
  virtual void Send(const std::string& bytes) = 0;
  virtual std::optional<Captured> Capture() = 0;
  // Every byte the program sent to its window.
  virtual std::string Sent() = 0;
  // How the multiplexer's cells compare with libvterm's characters.
  virtual char32_t AsShown(char32_t c) const { return c; }
  virtual void Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }
};

std::string Unique() {
  static std::atomic<int> count{0};
  return "purlane-" + std::to_string(getpid()) + "-" + std::to_string(count++);
}

class Tmux : public Multiplexer {
 public:
  explicit Tmux(const std::filesystem::path& folder) : folder_(folder), socket_(Unique()) {}
  ~Tmux() override { Run({"tmux", "-L", socket_, "kill-server"}); }
  std::string Name() const override { return "tmux"; }

  void Start(const std::string& command) override {
    // The program starts once its output is piped: not a byte is missed.
    const std::string go = (folder_ / "go").string();
    const std::string script = "while [ ! -e '" + go + "' ]; do sleep 0.02; done; exec " + command;
    Run({"tmux", "-L", socket_, "-f", "/dev/null", "-u", "new-session", "-d", "-x",
         std::to_string(kColumns), "-y", std::to_string(kRows), "-s", "main", "sh", "-c", script});
    Run({"tmux", "-L", socket_, "pipe-pane", "-O", "-t", "main",
         "cat >> '" + (folder_ / "sent").string() + "'"});
    WriteAll(go, "");
  }

  void Send(const std::string& bytes) override {
    std::vector<std::string> argv = {"tmux", "-L", socket_, "send-keys", "-t", "main", "-H"};
    char hex[3];
    for (const unsigned char c : bytes) {
      std::snprintf(hex, sizeof hex, "%02x", c);
      argv.emplace_back(hex);
    }
    Run(argv);
  }

  std::optional<Captured> Capture() override {
    const auto text = Run({"tmux", "-L", socket_, "capture-pane", "-p", "-N", "-t", "main"});
    const auto cursor = Run({"tmux", "-L", socket_, "display-message", "-p", "-t", "main",
                             "#{cursor_x} #{cursor_y} #{cursor_flag}"});
    if (!text || !cursor) return std::nullopt;
    Captured captured;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
      std::u32string row = Decoded(line);
      while (!row.empty() && row.back() == U' ') row.pop_back();
      captured.Rows.push_back(row);
    }
    std::istringstream numbers(*cursor);
    int column = 0, row = 0, flag = 1;
    numbers >> column >> row >> flag;
    captured.Cursor = {column, row};
    captured.CursorVisible = flag != 0;
    return captured;
  }

  std::string Sent() override { return ReadAll(folder_ / "sent"); }

 private:
  std::filesystem::path folder_;
  std::string socket_;
};

// Attached to a terminal of its own (a detached session is 80 x 24 whatever
// it is told).
class GnuScreen : public Multiplexer {
 public:
  explicit GnuScreen(const std::filesystem::path& folder)
      : folder_(folder), session_(Unique()), directory_(folder / "screens") {
    std::filesystem::create_directory(directory_);
    chmod(directory_.c_str(), 0700);
    WriteAll(folder_ / "screenrc", "logfile flush 0\ndefutf8 on\nstartup_message off\n");
  }
  ~GnuScreen() override {
    if (outer_) {
      Screen({"-X", "quit"});
      outer_->WaitForExit(2s);
    }
  }
  std::string Name() const override { return "screen"; }

  void Start(const std::string& command) override {
    Launch launch;
    launch.Program = "/usr/bin/screen";
    launch.Arguments = {"-c",
                        (folder_ / "screenrc").string(),
                        "-U",
                        "-L",
                        "-Logfile",
                        Log(),
                        "-S",
                        session_,
                        "sh",
                        "-c",
                        "exec " + command};
    launch.Columns = kColumns;
    launch.Rows = kRows;
    launch.WorkingDirectory = folder_;
    launch.Environment = {"SCREENDIR=" + directory_.string()};
    outer_ = std::make_unique<Terminal>(launch);
    // Ready once it takes commands.
    const auto until = Clock::now() + 5s;
    while (!Screen({"-Q", "windows"}) && Clock::now() < until) Pause(50ms);
  }

  void Pause(std::chrono::milliseconds time) override { outer_->Settle(time, time); }

  void Send(const std::string& bytes) override { Screen({"-X", "stuff", bytes}); }

  std::optional<Captured> Capture() override {
    const std::filesystem::path copy = folder_ / "hardcopy";
    std::filesystem::remove(copy);
    if (!Screen({"-X", "hardcopy", copy.string()})) return std::nullopt;
    const auto until = Clock::now() + 2s;
    while (!std::filesystem::exists(copy) && Clock::now() < until) Pause(20ms);
    Pause(50ms);  // written whole
    Captured captured;
    std::istringstream lines(ReadAll(copy));
    for (std::string line; std::getline(lines, line);) {
      std::u32string row;
      for (const unsigned char c : line) row += static_cast<char32_t>(c);
      while (!row.empty() && row.back() == U' ') row.pop_back();
      captured.Rows.push_back(row);
    }
    return captured;
  }

  std::string Sent() override { return ReadAll(Log()); }

  // Its hardcopy writes the low byte of each character only.
  char32_t AsShown(char32_t c) const override { return c < 0x80 ? c : (c & 0xFF); }

 private:
  std::string Log() const { return (folder_ / "sent").string(); }
  bool Screen(std::vector<std::string> arguments) {
    std::vector<std::string> argv = {"screen", "-S", session_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return Run(argv, {"SCREENDIR=" + directory_.string()}).has_value();
  }

  std::filesystem::path folder_;
  std::string session_;
  std::filesystem::path directory_;
  std::unique_ptr<Terminal> outer_;
};

// Where the multiplexer's screen differs from libvterm's for the same bytes;
// empty where they agree.
std::string Difference(const Multiplexer& m, const Captured& shown, const Rendered& rendered) {
  std::ostringstream out;
  for (int r = 0; r < kRows; ++r) {
    std::u32string expected = rendered.Rows[static_cast<std::size_t>(r)];
    for (char32_t& c : expected) c = m.AsShown(c);
    while (!expected.empty() && expected.back() == U' ') expected.pop_back();
    const std::u32string got = static_cast<std::size_t>(r) < shown.Rows.size()
                                   ? shown.Rows[static_cast<std::size_t>(r)]
                                   : U"";
    if (got != expected) {
      out << "row " << r + 1 << "\n  " << m.Name() << ":  " << Encoded(got)
          << "\n  libvterm: " << Encoded(expected) << "\n";
    }
  }
  if (shown.Cursor && *shown.Cursor != std::pair{rendered.CursorColumn, rendered.CursorRow}) {
    out << "cursor " << m.Name() << " " << shown.Cursor->first << "," << shown.Cursor->second
        << " libvterm " << rendered.CursorColumn << "," << rendered.CursorRow << "\n";
  }
  if (shown.CursorVisible && *shown.CursorVisible != rendered.CursorVisible) {
    out << "cursor shown: " << m.Name() << " " << *shown.CursorVisible << " libvterm "
        << rendered.CursorVisible << "\n";
  }
  return out.str();
}

// One screen of the walk: the keys that lead to it, and a text on it once it
// has been drawn.
struct Step {
  const char* Name;
  std::string Keys;
  const char* Shows;
};

const std::vector<Step> kWalk = {
    {"the page", "", "Legal Keystrokes"},
    {"F2", "\033OQ", "Current Measurements"},
    {"the page again", "\033", "Garment Information"},
    {"a selection window", std::string(8, '\0') + "\r", "Men's"},
    {"the page after the window", "\033", "Legal Keystrokes"},
    {"the picture", "\033OR\r", "return"},
    {"the picture chooser", "\033", "Sleeve"},
    {"a help page after the picture", "\033\033OP", "H E L P"},
    {"the next help page", "\033[6~", "page 2 of 10"},
    {"the knit-along", "\033\033[24~", "RC"},
};

struct Case {
  const char* Multiplexer;
  const char* Term;  // empty: the multiplexer's own
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.Multiplexer << " " << c.Term; }

class RealTerminalTest : public ::testing::TestWithParam<Case> {};

TEST_P(RealTerminalTest, EveryScreenIsWhatLibvtermMakesOfTheSameBytes) {
  ScratchFolder scratch;
  std::unique_ptr<Multiplexer> m;
  if (std::string(GetParam().Multiplexer) == "tmux") {
    m = std::make_unique<Tmux>(scratch.path());
  } else {
    m = std::make_unique<GnuScreen>(scratch.path());
  }
  const std::filesystem::path work = scratch.path() / "work";
  std::filesystem::create_directory(work);
  const std::string term = GetParam().Term;
  m->Start("env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 XDG_STATE_HOME='" + work.string() +
           "' " + (term.empty() ? "" : "TERM=" + term + " ") + "sh -c \"cd '" + work.string() +
           "' && exec '" PURLANE_BINARY "'\"");
  for (const Step& step : kWalk) {
    SCOPED_TRACE(step.Name);
    // A NUL stands for Down, which each terminal is sent as xterm sends it.
    std::string keys;
    for (const char c : step.Keys) keys += c == '\0' ? std::string("\033OB") : std::string(1, c);
    // Each Esc on its own, past the escape delay.
    std::size_t start = 0;
    while (start < keys.size()) {
      std::size_t next = keys.find('\033', start + 1);
      if (next == std::string::npos) next = keys.size();
      m->Send(keys.substr(start, next - start));
      m->Pause(120ms);
      start = next;
    }
    std::string difference = "nothing captured";
    bool shown = false;
    std::string last;
    const auto until = Clock::now() + 8s;
    while (Clock::now() < until) {
      m->Pause(150ms);
      const std::string sent = m->Sent();
      const Rendered rendered = Render(sent);
      last.clear();
      for (const std::u32string& row : rendered.Rows) last += Encoded(row) + "\n";
      shown = false;
      for (const std::u32string& row : rendered.Rows)
        shown |= Encoded(row).find(step.Shows) != std::string::npos;
      const std::optional<Captured> captured = m->Capture();
      if (!shown || !captured || m->Sent() != sent) continue;  // not yet drawn, or still drawing
      difference = Difference(*m, *captured, rendered);
      if (difference.empty()) break;
    }
    ASSERT_TRUE(shown) << "\"" << step.Shows << "\" never shown:\n" << last;
    ASSERT_EQ(difference, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Multiplexers, RealTerminalTest,
                         ::testing::Values(Case{"tmux", "tmux-256color"},
                                           Case{"tmux", "xterm-256color"}, Case{"screen", ""},
                                           Case{"screen", "xterm-256color"}),
                         [](const auto& info) {
                           std::string name = std::string(info.param.Multiplexer) + "_" +
                                              (*info.param.Term ? info.param.Term : "own");
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace purlane::e2e
