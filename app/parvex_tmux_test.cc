// The built parvex as a user meets it, in a real terminal: a shell in tmux at 80x25 starts it,
// keys are sent, the screen is awaited with a time limit, and the exit status, the files and
// the shell's screen afterwards are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/parvex_tmux_fixture_for_test.h"
#include "app/tmux_session_for_test.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using testing_util::TmuxSession;

using testing_util::ParvexPath;

using testing_util::UsedLines;

class ParvexInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    folder_.Write("a.txt", "one\r\ntwo\r\nthree\r\n");
    folder_.Write("b.txt", "one\r\n2\r\nthree\r\n");
    session_ = std::make_unique<TmuxSession>(folder_.path());
    ASSERT_TRUE(session_->started());
    session_->TypeLine("stty -g >stty.before; echo before parvex");
    ASSERT_TRUE(session_->WaitFor("\nbefore parvex\n$")) << session_->Screen();
  }

  ScratchDirectory folder_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(ParvexInTmux, MainMenuThenEscGivesTheShellItsScreenAndStatusZero) {
  std::string before = UsedLines(session_->Screen());
  session_->TypeLine(ParvexPath());
  ASSERT_TRUE(session_->WaitFor("<< Function Select >>")) << session_->Screen();
  ASSERT_TRUE(session_->WaitFor("Compare File")) << session_->Screen();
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

  session_->TypeLine("echo status=$?; stty -g >stty.after");
  EXPECT_TRUE(session_->WaitFor("status=0\n$")) << session_->Screen();
  EXPECT_FALSE(std::filesystem::exists(folder_.File("Parvex.scr")));
  EXPECT_EQ(folder_.Read("stty.after"), folder_.Read("stty.before"));
  EXPECT_NE(folder_.Read("stty.before"), "");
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

// Leaves whatever screens stand after a comparison (the views, then the main menu) with Esc,
// until the shell's prompt is back; returns the exit status the shell reports.
std::string LeaveToTheShell(TmuxSession& session) {
  auto prompt_back = [](const std::string& screen) {
    std::string used = UsedLines(screen);
    return used.size() >= 2 && used.compare(used.size() - 2, 2, "\n$") == 0;
  };
  constexpr int kMostScreens = 4;
  for (int presses = 0; presses < kMostScreens; ++presses) {
    if (!session.WaitUntil([&](const std::string& screen) {
          return prompt_back(screen) || screen.find("Function") != std::string::npos;
        })) {
      break;
    }
    std::string before = session.Screen();
    if (prompt_back(before)) break;
    session.Key("Escape");
    session.WaitUntil([&](const std::string& screen) { return screen != before; });
  }
  session.TypeLine("echo status=$?");
  return session.WaitFor("status=0\n") ? "0" : session.Screen();
}

TEST_F(ParvexInTmux, SixLinesWithThreeChangedShowTheNotCloselyRelatedWarning) {
  folder_.Write("six1.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  folder_.Write("six2.txt", "1\r\ntwo\r\n3\r\nfour\r\n5\r\nsix\r\n");
  session_->TypeLine(ParvexPath() + " six1.txt six2.txt");
  ASSERT_TRUE(session_->WaitFor("<< WARNING >>")) << session_->Screen();
  EXPECT_TRUE(session_->WaitFor("These files are not closely")) << session_->Screen();
  session_->Key("Enter");
  ASSERT_TRUE(session_->WaitFor("<< WARNING >>", false)) << session_->Screen();
  EXPECT_EQ(LeaveToTheShell(*session_), "0");
}

TEST_F(ParvexInTmux, TheBundledSamplesShowNoWarning) {
  for (const char* name : {"master.txt", "clone.txt"}) {
    std::filesystem::copy_file(std::string(PARVEX_SOURCE_DIR) + "/samples/" + name,
                               folder_.File(name));
  }
  session_->TypeLine(ParvexPath() + " master.txt clone.txt");
  // The warning box would wait for a key before anything else is shown.
  ASSERT_TRUE(session_->WaitFor("Function")) << session_->Screen();
  EXPECT_EQ(session_->Screen().find("WARNING"), std::string::npos) << session_->Screen();
  EXPECT_EQ(LeaveToTheShell(*session_), "0");
}

}  // namespace
}  // namespace parvex
