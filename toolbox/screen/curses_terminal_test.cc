// Tests of the real terminal layer: terminal_demo runs on a pseudo-terminal, keys are typed
// into it, and what it wrote and the terminal's modes afterwards are checked.
#include "toolbox/screen/curses_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <string_view>

namespace parvex {
namespace {

constexpr int kSafetyTimeoutMs = 20000;  // only so that a broken build cannot hang the suite
constexpr std::string_view kEnterAlternateScreen = "\033[?1049h";
constexpr std::string_view kLeaveAlternateScreen = "\033[?1049l";

// terminal_demo on a pseudo-terminal of 80 x 25. The test keeps the terminal's own side open
// so that it can read its modes after the demo has ended.
class PtySession {
 public:
  ~PtySession() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }

  bool Start(const char* option, const char* terminal_type = "xterm-256color") {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return false;
    ::tcgetattr(slave_, &before_);
    pid_ = ::fork();
    if (pid_ == 0) RunDemo(option, terminal_type);
    return pid_ > 0;
  }

  // Reads until marker has appeared in the output after position from.
  bool ReadUntil(std::string_view marker, std::size_t from = 0) {
    while (output_.find(marker, from) == std::string::npos) {
      if (!ReadSome(kSafetyTimeoutMs)) return false;
    }
    return true;
  }
  void Send(std::string_view bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }
  void Signal(int signal_number) { ::kill(pid_, signal_number); }
  // Changes the terminal's size, as a user resizing its window (the demo gets SIGWINCH).
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }

  // Waits for the demo to end and reads what it wrote last.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    while (ReadSome(0)) {
    }
    return status;
  }

  const std::string& output() const { return output_; }

  // The line discipline modes that full-screen mode changes, as they were before the demo.
  bool ModesRestored() const {
    termios after{};
    ::tcgetattr(slave_, &after);
    constexpr tcflag_t kLocal = ICANON | ECHO | ISIG;
    return (after.c_lflag & kLocal) == (before_.c_lflag & kLocal) &&
           (after.c_iflag & ICRNL) == (before_.c_iflag & ICRNL);
  }
  bool ModesChanged() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return (now.c_lflag & (ICANON | ECHO)) != (before_.c_lflag & (ICANON | ECHO));
  }

 private:
  [[noreturn]] void RunDemo(const char* option, const char* terminal_type) {
    ::setsid();
    ::ioctl(slave_, TIOCSCTTY, 0);
    ::dup2(slave_, 0);
    ::dup2(slave_, 1);
    ::dup2(slave_, 2);
    ::close(master_);
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::setenv("TERM", terminal_type, 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::string demo = std::string(PARVEX_BINARY_DIR) + "/toolbox/screen/terminal_demo";
    ::execl(demo.c_str(), demo.c_str(), option, static_cast<char*>(nullptr));
    ::_exit(127);
  }

  bool ReadSome(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return false;
    char chunk[4096];
    ssize_t n = ::read(master_, chunk, sizeof chunk);
    if (n <= 0) return false;
    output_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  termios before_{};
  std::string output_;
};

TEST(CursesTerminalTest, ShowsGlyphsReadsKeysAndGivesTheTerminalBack) {
  PtySession session;
  ASSERT_TRUE(session.Start("--echo-keys"));
  ASSERT_TRUE(session.ReadUntil("Esc leaves."));
  const std::string& out = session.output();
  EXPECT_NE(out.find(kEnterAlternateScreen), std::string::npos);
  for (const char* glyph : {"╔", "═", "√", "■", "µ", "◄", "│", "┌", "╒", "╓", "ü", "ß", "–",
                            "漢", "字", "←"}) {
    EXPECT_NE(out.find(glyph), std::string::npos) << glyph;
  }
  EXPECT_TRUE(session.ModesChanged());

  // Ctrl+Left, F1, Alt+F10, Shift+Tab, Ctrl+Home, Enter, Backspace, e acute, then Esc.
  session.Send("\033[1;5D\033OP\033[21;3~\033[Z\033[1;5H\r\x7f\xC3\xA9\033");
  int status = session.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(session.output().find(kLeaveAlternateScreen), std::string::npos);
  EXPECT_NE(session.output().find(
                "keys: [00 73] [00 3B] [00 71] [00 0F] [00 77] [0D] [08] [82] [1B]"),
            std::string::npos);
  EXPECT_TRUE(session.ModesRestored());
}

// Smaller than 80 x 25: the notice alone, the keys typed meanwhile put aside; large enough
// again: the whole screen drawn again at once, as it was.
TEST(CursesTerminalTest, TooSmallShowsTheNoticeAndLargeEnoughDrawsTheScreenAgain) {
  PtySession session;
  ASSERT_TRUE(session.Start("--echo-keys"));
  ASSERT_TRUE(session.ReadUntil("Esc leaves."));
  std::size_t drawn = session.output().size();
  session.Resize(70, 20);
  ASSERT_TRUE(session.ReadUntil("Parvex needs a terminal of at least 80 x 25; this one is 7", drawn));
  std::size_t notice = session.output().size();
  session.Send("q");
  session.Resize(100, 30);
  ASSERT_TRUE(session.ReadUntil("Esc leaves.", notice));
  EXPECT_NE(session.output().find("Colours", notice), std::string::npos);
  EXPECT_NE(session.output().find("漢", notice), std::string::npos);
  session.Send("\033");
  ASSERT_EQ(session.Wait(), 0);
  EXPECT_NE(session.output().find("keys: [1B]"), std::string::npos);
}

struct EndCase {
  const char* name;
  const char* option;
  const char* trigger;  // typed into the terminal; empty: the signal is sent to the demo
  int signal_number;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class CursesTerminalEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(CursesTerminalEndTest, TheTerminalComesBack) {
  const EndCase& c = GetParam();
  PtySession session;
  ASSERT_TRUE(session.Start(c.option));
  ASSERT_TRUE(session.ReadUntil("leave"));
  std::size_t drawn = session.output().size();
  if (*c.trigger != '\0') {
    session.Send(c.trigger);
  } else {
    session.Signal(c.signal_number);
  }
  int status = session.Wait();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), c.signal_number);
  EXPECT_NE(session.output().find(kLeaveAlternateScreen, drawn), std::string::npos);
  EXPECT_TRUE(session.ModesRestored());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CursesTerminalEndTest,
    testing::Values(EndCase{"CtrlC", "--echo-keys", "\x03", SIGINT},
                    EndCase{"Sigterm", "--echo-keys", "", SIGTERM},
                    EndCase{"Sighup", "--echo-keys", "", SIGHUP},
                    EndCase{"Crash", "--crash", "x", SIGSEGV}),
    [](const auto& case_info) { return case_info.param.name; });

TEST(CursesTerminalTest, ATerminalWith64ColourPairsShowsColours) {
  // "screen" has 8 colours and 64 pairs: bright yellow on blue becomes bold brown on blue.
  PtySession session;
  ASSERT_TRUE(session.Start("", "screen"));
  ASSERT_TRUE(session.ReadUntil("leave"));
  EXPECT_NE(session.output().find("\033[44m"), std::string::npos);
  EXPECT_NE(session.output().find("\033[33m"), std::string::npos);
  session.Send("x");
  session.Wait();
  EXPECT_TRUE(session.ModesRestored());
}

TEST(CursesTerminalTest, NoTerminalOpensWithoutOne) {
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) GTEST_SKIP() << "run on a terminal";
  EXPECT_EQ(OpenCursesTerminal(), nullptr);
}

}  // namespace
}  // namespace parvex
