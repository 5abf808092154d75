// The built parvex under faults, in a real terminal (tmux at 80x25): ended by a signal in the
// middle of a view, saving to a full disk, started in a folder it cannot write, and comparing
// and browsing a pair of a million lines. Each time the shell must get its screen and its
// terminal modes (stty -g) back, and no file may be written that the user did not ask for.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/tmux_session_for_test.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;
using testing_util::TmuxSession;

constexpr const char* kFunctionBar = "Function Bar";
constexpr const char* kCompositeTitle = "<< Composite >>";
constexpr const char* kDiskErrorText = "Error occured while trying to access";
constexpr std::chrono::seconds kBigPairLimit{50};

std::string BinaryDir() {
  const char* dir = std::getenv("PARVEX_BINARY_DIR");
  return dir != nullptr ? dir : PARVEX_BINARY_DIR;
}

std::string ParvexPath() { return BinaryDir() + "/app/parvex"; }

// The screen's lines up to the last one that is not empty.
std::string UsedLines(const std::string& screen) {
  std::size_t end = screen.find_last_not_of("\n ");
  return end == std::string::npos ? "" : screen.substr(0, end + 1);
}

// Twelve lines against the same with one changed: closely related, so no warning box.
std::string TwelveLines(const std::string& changed_fifth) {
  std::string text;
  for (int i = 1; i <= 12; ++i) {
    text += (i == 5 ? changed_fifth : "line " + std::to_string(i)) + "\r\n";
  }
  return text;
}

// Every file below root with its bytes ("/" for a folder, "->" and the target for a link).
std::map<std::string, std::string> FolderState(const std::string& root) {
  std::map<std::string, std::string> state;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_symlink()) {
      state[name] = "->" + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      state[name] = "/";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      state[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return state;
}

class ParvexFaultsInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    folder_.Write("a.txt", TwelveLines("line 5"));
    folder_.Write("b.txt", TwelveLines("line five"));
    StartSession(folder_.path());
  }

  void StartSession(const std::string& directory) {
    session_ = std::make_unique<TmuxSession>(directory);
    ASSERT_TRUE(session_->started());
    session_->TypeLine("stty -g >" + folder_.File("stty.before") + "; echo before parvex");
    ASSERT_TRUE(session_->WaitFor("\nbefore parvex\n$"));
    shell_screen_ = UsedLines(session_->Screen());
  }

  // Runs command (which ends by exec'ing parvex) with its process id in parvex.pid.
  void StartParvex(const std::string& command) {
    session_->TypeLine("sh -c 'ulimit -c 0; echo $$ >" + folder_.File("parvex.pid") + "; " +
                       command + "'");
  }

  void StartParvexOn(const std::string& args) { StartParvex("exec " + ParvexPath() + " " + args); }

  pid_t ParvexPid() const { return static_cast<pid_t>(std::stol(folder_.Read("parvex.pid"))); }

  // Waits for the shell's prompt after the program, then has the shell report the program's
  // status and keep its terminal modes in stty.after; true when both came. (A shell skips the
  // rest of a command line whose program an interrupt ended, so this is a command of its own.)
  bool WaitForStatus(int status) {
    bool prompt = session_->WaitUntil([](const std::string& screen) {
      std::string used = UsedLines(screen);
      return screen.find(kFunctionBar) == std::string::npos && used.size() >= 2 &&
             used.compare(used.size() - 2, 2, "\n$") == 0;
    });
    if (!prompt) return false;
    shell_after_ = session_->Screen();
    session_->TypeLine("echo status=$?; stty -g >" + folder_.File("stty.after"));
    return session_->WaitFor("status=" + std::to_string(status) + "\n") &&
           session_->WaitUntil([&](const std::string&) {
             return !folder_.Read("stty.after").empty();
           });
  }

  // The shell's lines stand as they were before the program, with the prompt after them.
  void ExpectTheShellsTerminalBack() {
    EXPECT_EQ(shell_after_.substr(0, shell_screen_.size()), shell_screen_) << shell_after_;
    EXPECT_EQ(folder_.Read("stty.after"), folder_.Read("stty.before"));
    EXPECT_NE(folder_.Read("stty.before"), "");
  }

  // Esc from the Function Bar to the main menu, and from there to the shell.
  void LeaveFromTheFunctionBar() {
    session_->Key("Escape");
    ASSERT_TRUE(session_->WaitFor("<< Function Select >>")) << session_->Screen();
    session_->Key("Escape");
  }

  // F6, Save Files, the Composite.
  void SaveTheComposite() {
    session_->Key("F6");
    ASSERT_TRUE(session_->WaitFor("Save Files")) << session_->Screen();
    session_->Key("Down");
    session_->Key("Enter");
    ASSERT_TRUE(session_->WaitFor("Select the file to print or save")) << session_->Screen();
    session_->Key("Enter");
  }

  // The disk error box answered with Abort: the Function Bar is back.
  void AbortTheDiskError() {
    ASSERT_TRUE(session_->WaitFor(kDiskErrorText)) << session_->Screen();
    session_->Key("Down");
    session_->Key("Enter");
    ASSERT_TRUE(session_->WaitFor(kDiskErrorText, false)) << session_->Screen();
    ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  }

  ScratchDirectory folder_;
  std::unique_ptr<TmuxSession> session_;
  std::string shell_screen_;
  std::string shell_after_;
};

struct SignalCase {
  const char* name;
  int signal_number;
};

class ParvexSignalInTmux : public ParvexFaultsInTmux,
                           public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ParvexSignalInTmux, EndsTheRunInAViewWithTheShellsScreenAndModesBack) {
  StartParvexOn("a.txt b.txt");
  ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  session_->Key("F2");
  ASSERT_TRUE(session_->WaitFor(kCompositeTitle)) << session_->Screen();
  ASSERT_TRUE(session_->WaitFor("line five")) << session_->Screen();

  ASSERT_EQ(::kill(ParvexPid(), GetParam().signal_number), 0);
  ASSERT_TRUE(WaitForStatus(128 + GetParam().signal_number)) << session_->Screen();
  ExpectTheShellsTerminalBack();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ParvexSignalInTmux,
    ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Hangup", SIGHUP},
                      SignalCase{"Interrupt", SIGINT}, SignalCase{"SegmentationFault", SIGSEGV},
                      SignalCase{"Abort", SIGABRT}),
    [](const ::testing::TestParamInfo<SignalCase>& p) { return std::string(p.param.name); });

// A listing saved under a name that leads to /dev/full: after the overwrite question the
// write fails, the disk error box comes, and Abort leaves no file open and the program running.
TEST_F(ParvexFaultsInTmux, SavingToAFullDiskShowsTheDiskErrorAndAbortGoesOn) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not there";
  fs::create_symlink("/dev/full", folder_.File("a.CMP"));
  StartParvexOn("a.txt b.txt");
  ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  SaveTheComposite();
  ASSERT_TRUE(session_->WaitFor("a.CMP exists--Overwrite?")) << session_->Screen();
  session_->Key("y");
  AbortTheDiskError();

  // The file written is closed: no descriptor of the program leads to /dev/full.
  const std::string fds = "/proc/" + std::to_string(ParvexPid()) + "/fd";
  if (fs::exists(fds)) {
    for (const fs::directory_entry& fd : fs::directory_iterator(fds)) {
      std::error_code ignored;
      EXPECT_NE(fs::read_symlink(fd.path(), ignored).string(), "/dev/full") << fd.path();
    }
  }
  // The program still answers: the first view opens.
  session_->Key("F2");
  ASSERT_TRUE(session_->WaitFor(kCompositeTitle)) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(session_->WaitFor(kCompositeTitle, false)) << session_->Screen();
  ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  LeaveFromTheFunctionBar();
  ASSERT_TRUE(WaitForStatus(0)) << session_->Screen();
  ExpectTheShellsTerminalBack();
  EXPECT_TRUE(fs::is_symlink(folder_.File("a.CMP")));
}

// A folder parvex cannot write: its own for an ordinary user, and for root the same folder
// bound read-only in a mount namespace of the program's own or, where no namespace can be
// made, entered as the user nobody with a copy of the program it can reach.
class ReadOnlyFolder {
 public:
  ReadOnlyFolder() {
    path_ = MadeReachable("parvex-ro-XXXXXX");
    std::ofstream(path_ + "/a.txt", std::ios::binary) << TwelveLines("line 5");
    std::ofstream(path_ + "/b.txt", std::ios::binary) << TwelveLines("line five");
    if (::geteuid() != 0) {
      ::chmod(path_.c_str(), 0555);
      prefix_ = "exec ";
      program_ = ParvexPath();
    } else if (BindsReadOnly()) {
      prefix_ = "exec unshare -m sh -c \"mount --bind -o ro " + path_ + " " + path_ + " && cd " +
                path_ + " && exec ";
      suffix_ = "\"";
      program_ = ParvexPath();
    } else if (std::system("setpriv --version >/dev/null 2>&1") == 0) {
      copy_ = MadeReachable("parvex-program-XXXXXX");
      fs::copy_file(ParvexPath(), copy_ + "/parvex");
      fs::copy_file(BinaryDir() + "/app/Parvex.prf", copy_ + "/Parvex.prf");
      fs::permissions(copy_ + "/Parvex.prf", fs::perms::owner_read | fs::perms::group_read |
                                                  fs::perms::others_read);
      prefix_ = "exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent ";
      program_ = copy_ + "/parvex";
    } else {
      skip_reason_ = "as root, neither a read-only bind mount nor setpriv is available";
    }
  }
  ~ReadOnlyFolder() {
    ::chmod(path_.c_str(), 0755);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    if (!copy_.empty()) fs::remove_all(copy_, ignored);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  const std::string& path() const { return path_; }
  const std::string& skip_reason() const { return skip_reason_; }
  // The command that starts parvex with args in the folder.
  std::string Command(const std::string& args) const {
    return "cd " + path_ + " && " + prefix_ + program_ + " " + args + suffix_;
  }

 private:
  // A new folder under /tmp that every user can enter and read.
  static std::string MadeReachable(const char* pattern) {
    std::string path = (fs::temp_directory_path() / pattern).string();
    if (::mkdtemp(path.data()) == nullptr) return "";
    ::chmod(path.c_str(), 0755);
    return path;
  }
  bool BindsReadOnly() const {
    std::string probe = "unshare -m sh -c 'mount --bind -o ro " + path_ + " " + path_ +
                        " && ! touch " + path_ + "/probe' >/dev/null 2>&1";
    bool bound = std::system(probe.c_str()) == 0;
    std::error_code ignored;
    fs::remove(path_ + "/probe", ignored);
    return bound;
  }

  std::string path_;
  std::string copy_;
  std::string prefix_;
  std::string suffix_;
  std::string program_;
  std::string skip_reason_;
};

// The saved screen cannot be written there, so the program keeps it in memory and runs on;
// a save it was asked for meets the disk error box; nothing is written in the folder.
TEST_F(ParvexFaultsInTmux, AReadOnlyStartFolderRunsAndWritesNothingThere) {
  ReadOnlyFolder folder;
  if (!folder.skip_reason().empty()) GTEST_SKIP() << folder.skip_reason();
  auto before = FolderState(folder.path());
  StartParvex(folder.Command("a.txt b.txt"));
  ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  SaveTheComposite();
  AbortTheDiskError();
  session_->Key("F2");
  ASSERT_TRUE(session_->WaitFor("line five")) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(session_->WaitFor(kCompositeTitle, false)) << session_->Screen();
  LeaveFromTheFunctionBar();
  ASSERT_TRUE(WaitForStatus(0)) << session_->Screen();
  ExpectTheShellsTerminalBack();
  EXPECT_EQ(FolderState(folder.path()), before);
}

// A pair of a million lines each, made at test time, compared and browsed to its end.
TEST_F(ParvexFaultsInTmux, AMillionLinePairIsComparedAndBrowsedToTheEnd) {
  const std::string generator = BinaryDir() + "/bench/generator/gen_pairs";
  ASSERT_TRUE(fs::exists(generator)) << generator;
  ASSERT_EQ(std::system((generator + " --kind related --lines 1000000 --seed 15 --out1 " +
                         folder_.File("big1.txt") + " --out2 " + folder_.File("big2.txt"))
                            .c_str()),
            0);
  StartParvexOn("big1.txt big2.txt");
  ASSERT_TRUE(session_->WaitFor(kFunctionBar, true, kBigPairLimit)) << session_->Screen();
  session_->Key("F2");
  ASSERT_TRUE(session_->WaitFor(kCompositeTitle)) << session_->Screen();
  session_->Key("C-End");
  ASSERT_TRUE(session_->WaitUntil([](const std::string& screen) {
    std::size_t at = screen.find("At Line ");
    if (at == std::string::npos) return false;
    std::size_t of = screen.find(" of ", at);
    if (of == std::string::npos) return false;
    std::string line = screen.substr(at + 8, of - at - 8);
    std::string last = screen.substr(of + 4, screen.find(' ', of + 4) - of - 4);
    return line == last && std::stol(last) > 1000000;
  })) << session_->Screen();
  session_->Key("PPage");
  session_->Key("C-Home");
  ASSERT_TRUE(session_->WaitFor("At Line 1 of ")) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  session_->Key("F3");  // the Delta
  ASSERT_TRUE(session_->WaitFor("<< Delta >>")) << session_->Screen();
  session_->Key("NPage");
  session_->Key("Escape");
  ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  LeaveFromTheFunctionBar();
  ASSERT_TRUE(WaitForStatus(0)) << session_->Screen();
  ExpectTheShellsTerminalBack();
}

}  // namespace
}  // namespace parvex
