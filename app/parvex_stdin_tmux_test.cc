// The built parvex in a real terminal (tmux) with the command lines a Linux user types: a
// name holding a blank given as one word, and standard input as "-" from a pipe while the
// keys come from the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/parvex_tmux_fixture_for_test.h"
#include "app/tmux_session_for_test.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;
using testing_util::TmuxSession;

using testing_util::ParvexPath;

std::string FirstLine(const std::string& screen) { return screen.substr(0, screen.find('\n')); }

class CommandLineFormsInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    const std::string samples = std::string(PARVEX_SOURCE_DIR) + "/samples/";
    fs::copy_file(samples + "master.txt", folder_.File("master.txt"));
    fs::copy_file(samples + "master.txt", folder_.File("my master.txt"));
    fs::copy_file(samples + "clone.txt", folder_.File("clone.txt"));
    fs::create_directory(folder_.File("tmp"));
    session_ = std::make_unique<TmuxSession>(folder_.path());
    ASSERT_TRUE(session_->started());
    session_->TypeLine("stty -g >stty.before; echo before parvex");
    ASSERT_TRUE(session_->WaitFor("\nbefore parvex\n$")) << session_->Screen();
  }

  // From the Composite: Esc to the Function Bar, Esc to the main menu, Esc to the shell; then
  // the exit status and the terminal's modes are checked.
  void LeaveTheCompositeToTheShell() {
    session_->Key("Escape");
    ASSERT_TRUE(session_->WaitFor("Function Bar")) << session_->Screen();
    session_->Key("Escape");
    ASSERT_TRUE(session_->WaitFor("<< Function Select >>")) << session_->Screen();
    session_->Key("Escape");
    ASSERT_TRUE(session_->WaitFor("<< Function Select >>", false)) << session_->Screen();
    session_->TypeLine("echo status=$?; stty -g >stty.after");
    EXPECT_TRUE(session_->WaitFor("status=0\n$")) << session_->Screen();
    EXPECT_EQ(folder_.Read("stty.after"), folder_.Read("stty.before"));
    EXPECT_NE(folder_.Read("stty.before"), "");
    EXPECT_FALSE(fs::exists(folder_.File("Parvex.scr")));
  }

  ScratchDirectory folder_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(CommandLineFormsInTmux, ANameWithABlankIsOneWord) {
  session_->TypeLine(ParvexPath() + " \"my master.txt\" clone.txt");
  // The samples are closely related: no warning waits, the Function Bar is shown.
  ASSERT_TRUE(session_->WaitFor("Function Bar")) << session_->Screen();
  EXPECT_EQ(session_->Screen().find("Unable to locate"), std::string::npos);
  session_->Key("F2");
  ASSERT_TRUE(session_->WaitFor("Is \u25C4Version 2.4 brings these changes:")) << session_->Screen();
  std::string composite = session_->Screen();
  EXPECT_NE(FirstLine(composite).find(" my master.txt|clone.txt "), std::string::npos)
      << composite;
  EXPECT_NE(composite.find("Is \u25C4Version 2.4 brings these changes:"), std::string::npos)
      << composite;
  LeaveTheCompositeToTheShell();
}

TEST_F(CommandLineFormsInTmux, APipeIsComparedAsDashWhileTheKeysComeFromTheTerminal) {
  session_->TypeLine("cat clone.txt | TMPDIR=" + folder_.File("tmp") + " " + ParvexPath() +
                     " master.txt -");
  ASSERT_TRUE(session_->WaitFor("Function Bar")) << session_->Screen();
  session_->Key("F2");
  ASSERT_TRUE(session_->WaitFor("At Line 1 of 20")) << session_->Screen();
  ASSERT_TRUE(session_->WaitFor("Was\u25C4Version 2.3 brings these changes:")) << session_->Screen();
  std::string composite = session_->Screen();
  EXPECT_NE(composite.find("<< Composite >>"), std::string::npos) << composite;
  EXPECT_NE(FirstLine(composite).find(" master.txt|- "), std::string::npos) << composite;
  EXPECT_NE(composite.find("Was\u25C4Version 2.3 brings these changes:"), std::string::npos)
      << composite;
  EXPECT_EQ(composite.find("/proc/"), std::string::npos) << composite;
  session_->Key("Down");
  ASSERT_TRUE(session_->WaitFor("At Line 2 of 20")) << session_->Screen();
  LeaveTheCompositeToTheShell();
  EXPECT_TRUE(fs::is_empty(folder_.File("tmp")));
}

}  // namespace
}  // namespace parvex
