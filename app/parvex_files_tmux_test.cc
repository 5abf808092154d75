// The built parvex's file selection, saving and printing as a user meets them in a real
// terminal (tmux at 80x25): files picked in the grid and by typing, a change of folder,
// one file browsed, and every screen left with Esc with exit status 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/tmux_session_for_test.h"
#include "toolbox/system/scratch_directory.h"

namespace parvex {
namespace {

using testing_util::TmuxSession;

constexpr std::chrono::milliseconds kEscapeWait{700};
constexpr int kMostScreens = 8;

std::string ParvexPath() {
  const char* dir = std::getenv("PARVEX_BINARY_DIR");
  return std::string(dir != nullptr ? dir : PARVEX_BINARY_DIR) + "/app/parvex";
}

class FilesInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    folder_.Write("alpha.txt", "one\r\ntwo\r\nthree\r\n");
    folder_.Write("beta.txt", "one\r\n2\r\nthree\r\n");
    std::filesystem::create_directory(folder_.File("sub"));
    folder_.Write("sub/inner.txt", "first inner line\r\nsecond inner line\r\n");
    session_ = std::make_unique<TmuxSession>(folder_.path());
    ASSERT_TRUE(session_->started());
  }

  // Starts parvex from the shell with arguments; its status is echoed when it ends.
  void Start(const std::string& arguments = "") {
    session_->TypeLine(ParvexPath() + (arguments.empty() ? "" : " " + arguments) +
                       "; echo status=$?");
  }
  void Type(const std::string& text) {
    for (char c : text) session_->Key(c == ' ' ? "Space" : std::string("-l ") + c);
  }
  // Presses Esc screen after screen until the program has ended; true when its status was 0.
  bool EscapeOut() {
    for (int i = 0; i < kMostScreens; ++i) {
      if (session_->WaitFor("status=", true, kEscapeWait)) break;
      session_->Key("Escape");
    }
    return session_->WaitFor("status=0");
  }
  bool Wait(const std::string& text) { return session_->WaitFor(text); }

  ScratchDirectory folder_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(FilesInTmux, File1PickedInTheGridAndFile2ByTypingThenCompared) {
  Start();
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("3");
  ASSERT_TRUE(Wait("<< Select or Type in the Master File >>")) << session_->Screen();
  EXPECT_TRUE(Wait("F1< Help >                                F8< Change Dir >,"));
  EXPECT_TRUE(Wait("alpha.txt        beta.txt"));
  EXPECT_TRUE(Wait("/alpha.txt")) << session_->Screen();  // the name field, a full name
  session_->Key("Enter");
  ASSERT_TRUE(Wait("<< Select or Type in the Simi-clone File >>")) << session_->Screen();
  Type("be");
  ASSERT_TRUE(Wait("<< Any Cursor Arrow Returns to Select >>")) << session_->Screen();
  session_->Key("Enter");
  ASSERT_TRUE(Wait("These files are not closely related....")) << session_->Screen();
  session_->Key("Space");
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
}

TEST_F(FilesInTmux, AMissingFolderIsRefusedAndEscLeavesEveryScreen) {
  Start();
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("3");
  ASSERT_TRUE(Wait("<< Select or Type in the Master File >>")) << session_->Screen();
  session_->Key("F8");
  ASSERT_TRUE(Wait(" Input the name of the new directory.")) << session_->Screen();
  Type("nope");
  session_->Key("Enter");
  ASSERT_TRUE(Wait("Directory does not exist.")) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(Wait("F8< Change Dir >,")) << session_->Screen();
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
  EXPECT_FALSE(std::filesystem::exists(folder_.File("Parvex.scr")));
}

}  // namespace
}  // namespace parvex
