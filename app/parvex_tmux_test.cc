// The built parvex as a user meets it, in a real terminal: a shell in tmux at 80x25 starts it,
// keys are sent, the screen is awaited with a time limit, and the exit status, the files and
// the shell's screen afterwards are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/tmux_session_for_test.h"
#include "toolbox/system/scratch_directory.h"

namespace parvex {
namespace {

using testing_util::TmuxSession;

std::string ParvexPath() {
  const char* dir = std::getenv("PARVEX_BINARY_DIR");
  return std::string(dir != nullptr ? dir : PARVEX_BINARY_DIR) + "/app/parvex";
}

// The screen's lines up to the last one that is not empty.
std::string UsedLines(const std::string& screen) {
  std::size_t end = screen.find_last_not_of("\n ");
  return end == std::string::npos ? "" : screen.substr(0, end + 1);
}

class ParvexInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    folder_.Write("a.txt", "one\r\ntwo\r\nthree\r\n");
    folder_.Write("b.txt", "one\r\n2\r\nthree\r\n");
    session_ = std::make_unique<TmuxSession>(folder_.path());
    ASSERT_TRUE(session_->started());
    session_->TypeLine("echo before parvex");
    ASSERT_TRUE(session_->WaitFor("\nbefore parvex\n$"));
  }

  ScratchDirectory folder_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(ParvexInTmux, MainMenuThenEscGivesTheShellItsScreenAndStatusZero) {
  std::string before = UsedLines(session_->Screen());
  session_->TypeLine(ParvexPath());
  ASSERT_TRUE(session_->WaitFor("<< Function Select >>")) << session_->Screen();
  std::string menu = session_->Screen();
  EXPECT_EQ(menu.substr(0, menu.find('\n')).substr(0, 11), "F1< Help >,");
  EXPECT_NE(menu.find("Compare File"), std::string::npos);
  EXPECT_EQ(menu.find("before parvex"), std::string::npos);  // the full screen is its own

  session_->Key("Escape");
  ASSERT_TRUE(session_->WaitFor("<< Function Select >>", false)) << session_->Screen();
  ASSERT_TRUE(session_->WaitFor("\n$ " + ParvexPath() + "\n$")) << session_->Screen();
  // The shell's lines are back as they were, with the new prompt after the command.
  std::string after = UsedLines(session_->Screen());
  EXPECT_EQ(after, before + " " + ParvexPath() + "\n$");
  EXPECT_EQ(session_->Cursor(), (testing_util::PaneCursor{2, 3}));

  session_->TypeLine("echo status=$?");
  EXPECT_TRUE(session_->WaitFor("status=0")) << session_->Screen();
  EXPECT_FALSE(std::filesystem::exists(folder_.File("Parvex.scr")));
}

TEST_F(ParvexInTmux, MissingFilesGiveErrorFiveAndTheUsageOnStandardErrorWithStatusTwo) {
  session_->TypeLine(ParvexPath() + " nosuchfile x 2>err.txt; echo status=$?");
  ASSERT_TRUE(session_->WaitFor("status=2")) << session_->Screen();
  std::string err = folder_.Read("err.txt");
  EXPECT_EQ(err.substr(0, err.find('\n')), "Unable to locate the file \"x\"");
  EXPECT_NE(err.find("\nProper COMMAND line format is Parvex Filespec Filespec "
                     "[/option]...[/option]\n"),
            std::string::npos);
  // The terminal was never taken over: the shell's lines stand as they were typed.
  EXPECT_NE(session_->Screen().find("\nbefore parvex\n$ " + ParvexPath()), std::string::npos);
}

}  // namespace
}  // namespace parvex
