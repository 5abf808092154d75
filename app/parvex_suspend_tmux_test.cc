// parvex stopped with Ctrl+Z in the middle of a view and taken up again with fg, in a real
// terminal (tmux): the view comes back and its keys act from the first one on.
#include <gtest/gtest.h>

#include <string>

#include "app/parvex_tmux_fixture_for_test.h"
#include "app/tmux_session_for_test.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using testing_util::TmuxSession;

using testing_util::ParvexPath;

constexpr const char* kMaster = "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\n";
constexpr const char* kClone = "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\n";

// Until curses switches the keypad on again the terminal sends the arrows in their normal
// form; the first Down after fg was read as Esc and left the view for the Function Bar.
TEST(ParvexSuspendInTmux, TheFirstArrowAfterAStopAndAContinueMovesTheBar) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory folder;
  folder.Write("master.txt", kMaster);
  folder.Write("clone.txt", kClone);
  TmuxSession session(folder.path());
  ASSERT_TRUE(session.started());
  session.TypeLine("set -m; " + ParvexPath() + " master.txt clone.txt");
  ASSERT_TRUE(session.WaitFor("Function Bar")) << session.Screen();
  session.Key("F2");
  ASSERT_TRUE(session.WaitFor("At Line 1 of 9")) << session.Screen();

  session.Key("C-z");
  ASSERT_TRUE(session.WaitFor("<< Composite >>", false)) << session.Screen();
  session.TypeLine("fg");
  ASSERT_TRUE(session.WaitFor("At Line 1 of 9")) << session.Screen();
  session.Key("Down");
  ASSERT_TRUE(session.WaitFor("At Line 2 of 9")) << session.Screen();
  EXPECT_NE(session.Screen().find("<< Composite >>"), std::string::npos) << session.Screen();
  session.Key("Down");
  ASSERT_TRUE(session.WaitFor("At Line 3 of 9")) << session.Screen();

  session.Key("Escape");
  ASSERT_TRUE(session.WaitFor("< File1/Composite >")) << session.Screen();
  session.Key("Escape");
  ASSERT_TRUE(session.WaitFor("<< Function Select >>")) << session.Screen();
  session.Key("Escape");
  ASSERT_TRUE(session.WaitFor("<< Function Select >>", false)) << session.Screen();
  session.TypeLine("echo \"status $?\"");  // fg's status is the program's
  ASSERT_TRUE(session.WaitFor("status 0")) << session.Screen();
}

}  // namespace
}  // namespace parvex
