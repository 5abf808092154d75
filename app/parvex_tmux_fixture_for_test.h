// For the tests of the built parvex in tmux: a fixture with a shell in an 80x25 session that
// starts the program (its process id kept), waits for its screens and for the shell's report
// of its status, and compares the shell's screen and terminal modes (stty -g) before and
// after; a pair of twelve closely related lines; a folder's files as a map; and a folder the
// program cannot write.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/tmux_session_for_test.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex::testing_util {

namespace fs = std::filesystem;

inline constexpr const char* kFunctionBar = "Function Bar";
inline constexpr const char* kCompositeTitle = "<< Composite >>";
inline constexpr const char* kDiskErrorText = "Error occured while trying to access";

inline std::string BinaryDir() {
  const char* dir = std::getenv("PARVEX_BINARY_DIR");
  return dir != nullptr ? dir : PARVEX_BINARY_DIR;
}

inline std::string ParvexPath() { return BinaryDir() + "/app/parvex"; }

// The screen's lines up to the last one that is not empty.
inline std::string UsedLines(const std::string& screen) {
  std::size_t end = screen.find_last_not_of("\n ");
  return end == std::string::npos ? "" : screen.substr(0, end + 1);
}

// Twelve lines against the same with one changed: closely related, so no warning box.
inline std::string TwelveLines(const std::string& changed_fifth) {
  std::string text;
  for (int i = 1; i <= 12; ++i) {
    text += (i == 5 ? changed_fifth : "line " + std::to_string(i)) + "\r\n";
  }
  return text;
}

// Every file below root with its bytes ("/" for a folder, "->" and the target for a link).
inline std::map<std::string, std::string> FolderState(const std::string& root) {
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

class ParvexTmuxFixture : public ::testing::Test {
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
    // Keys typed before the shell reads them would be echoed twice: its prompt comes first.
    ASSERT_TRUE(session_->WaitFor("$")) << session_->Screen();
    session_->TypeLine("stty -g >" + folder_.File("stty.before") + "; echo before parvex");
    ASSERT_TRUE(session_->WaitFor("\nbefore parvex\n$")) << session_->Screen();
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
    ASSERT_TRUE(session_->KeyTaken("Down")) << session_->Screen();
    session_->Key("Enter");
    ASSERT_TRUE(session_->WaitFor("Select the file to print or save")) << session_->Screen();
    session_->Key("Enter");
  }

  // The disk error box answered with Abort: the Function Bar is back.
  void AbortTheDiskError() {
    ASSERT_TRUE(session_->WaitFor(kDiskErrorText)) << session_->Screen();
    ASSERT_TRUE(session_->KeyTaken("Down")) << session_->Screen();
    session_->Key("Enter");
    ASSERT_TRUE(session_->WaitFor(kDiskErrorText, false)) << session_->Screen();
    ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  }

  ScratchDirectory folder_;
  std::unique_ptr<TmuxSession> session_;
  std::string shell_screen_;
  std::string shell_after_;
};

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

}  // namespace parvex::testing_util
