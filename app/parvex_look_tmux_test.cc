// The views in a real terminal (tmux): a comparison of UTF-8 files shown with their own
// letters, `]` to the differences, and the terminal resized below 80 x 25 and back in the
// middle of the view: the notice, then the view again at the same line.
#include <gtest/gtest.h>

#include <string>

#include "app/parvex_tmux_fixture_for_test.h"
#include "app/tmux_session_for_test.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using testing_util::TmuxSession;

using testing_util::ParvexPath;

constexpr const char* kMaster =
    "Caf\xC3\xA9 menu \xE2\x80\x93 today\n"
    "soup of the day\n"
    "\xE6\xBC\xA2\xE5\xAD\x97 lesson one\n"
    "plain line\n"
    "price: 10 euros\n"
    "removed line\n"
    "end\n";
constexpr const char* kClone =
    "Caf\xC3\xA9 menu \xE2\x80\x93 today\n"
    "soup of the night\n"
    "\xE6\xBC\xA2\xE5\xAD\x97 lesson two\n"
    "plain line\n"
    "price: 12 euros\n"
    "d\xC3\xA9j\xC3\xA0 vu\n"
    "end\n";

TEST(ParvexLookInTmux, Utf8ViewDifferenceJumpsAndAResizeBelowTheSizeAndBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory folder;
  folder.Write("master.txt", kMaster);
  folder.Write("clone.txt", kClone);
  TmuxSession session(folder.path());
  ASSERT_TRUE(session.started());
  session.Resize(100, 30);
  session.TypeLine("LC_ALL=C.UTF-8 " + ParvexPath() + " master.txt clone.txt");
  // Four of seven lines changed: the warning comes first.
  ASSERT_TRUE(session.WaitFor("These files are not closely related")) << session.Screen();
  session.Key("Space");
  ASSERT_TRUE(session.WaitFor("Function Bar")) << session.Screen();
  session.Key("F2");
  ASSERT_TRUE(session.WaitFor("<< Composite >>")) << session.Screen();
  for (const char* line : {"│Café menu – today", "◄漢字 lesson two", "◄déjà vu"}) {
    EXPECT_TRUE(session.WaitFor(line)) << session.Screen();
  }

  // The runs of marked lines start at lines 2 (the pairs of 2 and 3) and 7 (the pair of 5, the
  // deleted and the inserted line 6).
  session.Key("]");
  ASSERT_TRUE(session.WaitFor("At Line 2 of 11")) << session.Screen();
  session.Key("]");
  ASSERT_TRUE(session.WaitFor("At Line 7 of 11")) << session.Screen();

  session.Resize(70, 20);
  ASSERT_TRUE(session.WaitFor("Parvex needs a terminal of at least 80 x 25; this one is 70 x 20."))
      << session.Screen();
  EXPECT_EQ(session.Screen().find("Composite"), std::string::npos);
  session.Key("Down");  // put aside while the terminal is too small
  session.Resize(100, 30);
  ASSERT_TRUE(session.WaitFor("At Line 7 of 11")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("<< Composite >>")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("◄漢字 lesson two")) << session.Screen();
  EXPECT_EQ(session.Screen().find("needs a terminal"), std::string::npos);

  session.Key("]");  // no run after the last one
  ASSERT_TRUE(session.WaitFor("<<< Bottom of Data >>>")) << session.Screen();
  session.Key("[");
  ASSERT_TRUE(session.WaitFor("At Line 2 of 11")) << session.Screen();
  session.Key("Escape");  // the view, then the Function Bar (each screen empties the type-ahead)
  ASSERT_TRUE(session.WaitFor("< File1/Composite >")) << session.Screen();
  session.Key("Escape");
  ASSERT_TRUE(session.WaitFor("<< Function Select >>")) << session.Screen();
  session.Key("Escape");
  ASSERT_TRUE(session.WaitFor("<< Function Select >>", false)) << session.Screen();
}

}  // namespace
}  // namespace parvex
