// The built parvex under faults, in a real terminal (tmux at 80x25): ended by a signal in the
// middle of a view, saving to a full disk, started in a folder it cannot write, and comparing
// and browsing a pair of a million lines. Each time the shell must get its screen and its
// terminal modes (stty -g) back, and no file may be written that the user did not ask for.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "app/parvex_tmux_fixture_for_test.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;
using testing_util::BinaryDir;
using testing_util::FolderState;
using testing_util::kCompositeTitle;
using testing_util::kFunctionBar;
using testing_util::ParvexPath;
using testing_util::ReadOnlyFolder;

constexpr std::chrono::seconds kBigPairLimit{90};  // a bound on a failure; the run takes seconds

class ParvexFaultsInTmux : public testing_util::ParvexTmuxFixture {
 protected:
  // True once the screen shows `pattern`: tmux may be captured while a window is still being
  // painted, its title already there and its lines not yet.
  bool ShowsSoon(const std::regex& pattern) {
    return session_->WaitUntil(
        [&](const std::string& screen) { return std::regex_search(screen, pattern); });
  }
};

struct SignalCase {
  const char* name;
  int signal_number;
};

// Shown by name in the test's listing and messages.
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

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
  ASSERT_TRUE(session_->KeyTaken("PPage")) << session_->Screen();
  session_->Key("C-Home");
  ASSERT_TRUE(session_->WaitFor("At Line 1 of ")) << session_->Screen();
  // Lines numbered in decimal as wide as W = 8 (the view leaves out its leading blank),
  // whatever form the records take in memory.
  EXPECT_TRUE(ShowsSoon(std::regex("│ {6}1(µ| {7}│)"))) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  session_->Key("F3");  // the Delta
  ASSERT_TRUE(session_->WaitFor("<< Delta >>")) << session_->Screen();
  EXPECT_TRUE(ShowsSoon(std::regex("│[ 0-9]{6}[0-9]µ(Ins|Del|MF |MT |Is |Was) {3}◄")))
      << session_->Screen();
  ASSERT_TRUE(session_->KeyTaken("NPage")) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(session_->WaitFor(kFunctionBar)) << session_->Screen();
  LeaveFromTheFunctionBar();
  ASSERT_TRUE(WaitForStatus(0)) << session_->Screen();
  ExpectTheShellsTerminalBack();
}

}  // namespace
}  // namespace parvex
