// The built parvex started in a folder that is hostile to its saved screen, as a table: the
// name Parvex.scr taken by a symbolic link to another file or to no file, by a leftover file of
// an interrupted run, and a start-up folder it cannot write. Each case opens the main menu in
// tmux, leaves with Esc, and must end with status 0, the shell's screen and terminal modes
// back, no file written through the link, and the folder as it was (less the leftover).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/parvex_tmux_fixture_for_test.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;
using testing_util::FolderState;
using testing_util::ParvexPath;
using testing_util::ReadOnlyFolder;
using testing_util::TwelveLines;

constexpr const char* kSavedScreen = "Parvex.scr";
constexpr const char* kKeptBytes = "another user's file, which must keep these bytes\n";

enum class Start {
  kLinkToAFile,      // Parvex.scr -> a file outside the folder
  kLinkToNoFile,     // Parvex.scr -> a name outside the folder where no file is
  kLeftoverFile,     // Parvex.scr left by a run that was ended
  kReadOnlyFolder,   // a folder the program cannot write
};

struct BadStartCase {
  const char* name;
  Start start;
};

void PrintTo(const BadStartCase& c, std::ostream* os) { *os << c.name; }

class ParvexBadStartInTmux : public testing_util::ParvexTmuxFixture,
                             public ::testing::WithParamInterface<BadStartCase> {
 protected:
  // The folder parvex starts in, with a.txt and b.txt, made for the case; the command that
  // starts it there.
  std::string PrepareStart() {
    const Start start = GetParam().start;
    if (start == Start::kReadOnlyFolder) {
      read_only_ = std::make_unique<ReadOnlyFolder>();
      start_folder_ = read_only_->path();
      return read_only_->Command("");
    }
    start_folder_ = folder_.File("work");
    fs::create_directory(start_folder_);
    fs::create_directory(folder_.File("elsewhere"));
    folder_.Write("work/a.txt", TwelveLines("line 5"));
    folder_.Write("work/b.txt", TwelveLines("line five"));
    const std::string saved = start_folder_ + "/" + kSavedScreen;
    if (start == Start::kLinkToAFile) {
      folder_.Write("elsewhere/kept.txt", kKeptBytes);
      fs::create_symlink(folder_.File("elsewhere/kept.txt"), saved);
    } else if (start == Start::kLinkToNoFile) {
      fs::create_symlink(folder_.File("elsewhere/none.txt"), saved);
    } else {
      folder_.Write("work/Parvex.scr", std::string(4000, 'L'));
    }
    return "cd " + start_folder_ + " && exec " + ParvexPath();
  }

  std::string start_folder_;
  std::unique_ptr<ReadOnlyFolder> read_only_;
};

TEST_P(ParvexBadStartInTmux, RunsAndEndsWithTheScreenBackAndNothingWrittenThrough) {
  const std::string command = PrepareStart();
  if (read_only_ && !read_only_->skip_reason().empty()) GTEST_SKIP() << read_only_->skip_reason();
  std::map<std::string, std::string> expected = FolderState(start_folder_);
  if (GetParam().start == Start::kLeftoverFile) expected.erase(kSavedScreen);

  StartParvex(command);
  ASSERT_TRUE(session_->WaitFor("<< Function Select >>")) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(WaitForStatus(0)) << session_->Screen();
  ExpectTheShellsTerminalBack();
  EXPECT_EQ(FolderState(start_folder_), expected);
  if (GetParam().start == Start::kLinkToAFile) {
    EXPECT_EQ(folder_.Read("elsewhere/kept.txt"), kKeptBytes);
  }
  if (GetParam().start == Start::kLinkToNoFile) {
    EXPECT_FALSE(fs::exists(folder_.File("elsewhere/none.txt")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParvexBadStartInTmux,
    ::testing::Values(BadStartCase{"SavedScreenNameIsALinkToAFile", Start::kLinkToAFile},
                      BadStartCase{"SavedScreenNameIsALinkToNoFile", Start::kLinkToNoFile},
                      BadStartCase{"SavedScreenLeftByAnEndedRun", Start::kLeftoverFile},
                      BadStartCase{"ReadOnlyStartFolder", Start::kReadOnlyFolder}),
    [](const ::testing::TestParamInfo<BadStartCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace parvex
