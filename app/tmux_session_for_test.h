// For tests: a shell in a detached tmux session of 80 columns by 25 rows (no status line), on
// a tmux server of its own that goes away with the object. Keys are sent as tmux names them;
// the screen is read as text; waiting for a text polls the screen until a time limit.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace parvex::testing_util {

constexpr int kTmuxColumns = 80;
constexpr int kTmuxRows = 25;
constexpr std::chrono::milliseconds kTmuxPoll{20};
constexpr std::chrono::seconds kTmuxLimit{60};  // generous: a wait ends when its text shows, and a loaded machine is slow

struct PaneCursor {
  int column = -1;  // from 0, as tmux counts
  int row = -1;
  bool operator==(const PaneCursor&) const = default;
};

class TmuxSession {
 public:
  static bool Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

  // Starts sh with the prompt "$ " in directory, which is also its HOME (so no profile of
  // the user's own is read); started() once the prompt shows.
  explicit TmuxSession(const std::string& directory) {
    static int sessions = 0;
    socket_ = "parvex-test-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions);
    config_ = "/tmp/" + socket_ + ".conf";
    std::ofstream(config_) << "set -g status off\n";
    started_ = Tmux("-f " + config_ + " new-session -d -x " + std::to_string(kTmuxColumns) +
                    " -y " + std::to_string(kTmuxRows) + " -s main -c " + Quote(directory) +
                    " \"env -u XDG_CONFIG_HOME HOME=" + Quote(directory) + " PS1='$ ' sh\"") == 0;
    // Keys typed before the shell shows its prompt are echoed by the terminal ahead of it, so
    // a test's first line would not stand after "$ " as it does when a user types it.
    started_ = started_ && WaitFor("$");
  }
  ~TmuxSession() {
    Tmux("kill-server");
    std::remove(config_.c_str());
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }

  // Types text literally, then Enter.
  void TypeLine(const std::string& text) {
    Tmux("send-keys -t main -l " + Quote(text));
    Key("Enter");
  }
  // A key by its tmux name: Escape, Enter, F3, ...
  void Key(const std::string& name) { Tmux("send-keys -t main " + name); }
  // A key, then a wait until the screen shows it was taken (its characters or attributes
  // change). The program empties its type-ahead after each key of a view, a pick box or an
  // error box, so a key sent before the one before it was taken may be dropped.
  bool KeyTaken(const std::string& name, std::chrono::milliseconds limit = kTmuxLimit) {
    std::string before = ScreenWithAttributes();
    Key(name);
    auto end = std::chrono::steady_clock::now() + limit;
    while (ScreenWithAttributes() == before) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(kTmuxPoll);
    }
    return true;
  }

  // Resizes the window, as a user resizing the terminal.
  void Resize(int columns, int rows) {
    Tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

  std::string Screen() const { return Output("capture-pane -p -t main"); }
  std::string ScreenWithAttributes() const { return Output("capture-pane -e -p -t main"); }

  PaneCursor Cursor() const {
    std::string text = Output("display -p -t main '#{cursor_x} #{cursor_y}'");
    PaneCursor cursor;
    std::sscanf(text.c_str(), "%d %d", &cursor.column, &cursor.row);
    return cursor;
  }

  // Waits until the screen shows text (or, with shown false, no longer shows it).
  bool WaitFor(const std::string& text, bool shown = true,
               std::chrono::milliseconds limit = kTmuxLimit) const {
    return WaitUntil(
        [&](const std::string& screen) {
          return (screen.find(text) != std::string::npos) == shown;
        },
        limit);
  }
  // Waits until done(screen) holds.
  bool WaitUntil(const std::function<bool(const std::string&)>& done,
                 std::chrono::milliseconds limit = kTmuxLimit) const {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (done(Screen())) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(kTmuxPoll);
    }
  }

 private:
  static std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
      if (c == '\'') {
        quoted += "'\\''";
      } else {
        quoted += c;
      }
    }
    return quoted + "'";
  }
  int Tmux(const std::string& arguments) const {
    return std::system(("tmux -L " + socket_ + " " + arguments + " >/dev/null 2>&1").c_str());
  }
  std::string Output(const std::string& arguments) const {
    std::string text;
    FILE* pipe = ::popen(("tmux -L " + socket_ + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return text;
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) text.append(block, got);
    ::pclose(pipe);
    return text;
  }

  std::string socket_;
  std::string config_;
  bool started_ = false;
};

}  // namespace parvex::testing_util
