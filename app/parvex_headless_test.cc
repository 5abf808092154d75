// The whole full-screen program on the headless terminal with the real views: the main menu
// as drawn, a command-line comparison through its warning box into the views and back to the
// menu, a browse of one file showing the placeholder of the missing File2, and a comparison
// of a file against standard input, which is shown and saved by the name "-".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/option_words.h"
#include "shell/program.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"
#include "toolbox/system/scratch_directory_for_test.h"
#include "views/view_layer.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;

// Keeps the screen as it was at every key the program waited for.
class WatchedTerminal : public HeadlessTerminal {
 public:
  std::string WaitKey() override {
    screens.push_back(Dump());
    return HeadlessTerminal::WaitKey();
  }
  // The first screen shown that holds text, from the one at index from on; -1 when none does.
  int FirstWith(std::string_view text, int from = 0) const {
    for (int i = from; i < static_cast<int>(screens.size()); ++i) {
      if (screens[i].find(text) != std::string::npos) return i;
    }
    return -1;
  }
  std::vector<std::string> screens;
};

constexpr const char* kStartRow = "user@host:~$ parvex";

class WholeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::current_path(folder_.path());
    fs::create_directory(folder_.File("install"));
    fs::copy_file(std::string(PARVEX_BINARY_DIR) + "/app/Parvex.prf",
                  folder_.File("install/Parvex.prf"));
    places_.program_folder = folder_.File("install/");
    places_.beside_program = folder_.File("install/Parvex.prf");
    folder_.Write("six1.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    folder_.Write("six2.txt", "1\r\ntwo\r\n3\r\nfour\r\n5\r\nsix\r\n");
    PrintAt(terminal_.cells(), kStartRow, 0, 24, 1, 0x07);
    terminal_.cursor() = CursorState{24, 21, 6, 7, true};
    start_screen_ = terminal_.Dump();
  }

  int Run(const std::vector<std::string>& args) {
    ProgramParts parts{
        IsOptionWord, [this] { return &terminal_; }, [] {}, views_, memory_, places_, out_, err_,
        [] {}};
    parts.standard_input = standard_input_;
    parts.temporary_folder = folder_.File("tmp");
    return RunProgram(args, parts);
  }

  // Standard input becomes a pipe that holds text and is closed behind it.
  void PipeIntoStandardInput(std::string_view text) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    standard_input_ = ends[0];
  }
  void TearDown() override {
    if (standard_input_ >= 0) ::close(standard_input_);
  }

  WorkingDirectoryGuard back_;
  ScratchDirectory folder_;
  WatchedTerminal terminal_;
  ViewLayer views_;
  FixedMemoryProbe memory_{64 << 20};
  ProfilePlaces places_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::string start_screen_;
  int standard_input_ = -1;
};

TEST_F(WholeProgram, MainMenuThenEscEndsWithStatusZeroAndTheStartScreenBack) {
  EXPECT_EQ(Run({}), kExitQuit);
  ASSERT_EQ(terminal_.screens.size(), 1u);
  const std::string& menu = terminal_.screens[0];
  EXPECT_EQ(menu.substr(0, menu.find('\n')), "F1< Help >,");
  EXPECT_NE(menu.find("<< Function Select >>"), std::string::npos) << menu;
  EXPECT_NE(menu.find(" 5  Read Assumptions"), std::string::npos) << menu;
  EXPECT_EQ(terminal_.Dump(), start_screen_);
  EXPECT_EQ(terminal_.cursor().row, 24);
  EXPECT_EQ(terminal_.cursor().column, 21);
  EXPECT_TRUE(terminal_.cursor().visible);
  EXPECT_FALSE(fs::exists(folder_.File("Parvex.scr")));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(WholeProgram, ACommandLineComparisonWarnsThenShowsTheViewsThenTheMainMenu) {
  // Any key closes the warning; F2 opens the Composite; Esc leaves it, the Function Bar and
  // the main menu.
  terminal_.QueueLateKeys({PlainKey(kKeyEnter), ExtendedKey(kScanF2), PlainKey(kKeyEsc),
                           PlainKey(kKeyEsc), PlainKey(kKeyEsc)});
  EXPECT_EQ(Run({"six1.txt", "six2.txt"}), kExitQuit);
  int warning = terminal_.FirstWith("<< WARNING >>");
  ASSERT_GE(warning, 0);
  EXPECT_NE(terminal_.screens[warning].find("These files are not closely related...."),
            std::string::npos);
  int composite = terminal_.FirstWith("<< Composite >>", warning);
  ASSERT_GT(composite, warning);
  EXPECT_NE(terminal_.screens[composite].find("Is \u25C4four"), std::string::npos)
      << terminal_.screens[composite];
  int menu = terminal_.FirstWith("<< Function Select >>", composite);
  EXPECT_GT(menu, composite);
  EXPECT_EQ(terminal_.Dump(), start_screen_);
}

TEST_F(WholeProgram, BrowsingOneFileShowsTheMissingFile2AsItsPlaceholder) {
  terminal_.QueueLateKeys(
      {ExtendedKey(kScanF3), PlainKey(kKeyEsc), PlainKey(kKeyEsc), PlainKey(kKeyEsc)});
  EXPECT_EQ(Run({"six1.txt"}), kExitQuit);
  EXPECT_EQ(terminal_.FirstWith("WARNING"), -1);
  int placeholder = terminal_.FirstWith("<< File2 is empty/not selected >>");
  ASSERT_GE(placeholder, 0);
  EXPECT_GT(terminal_.FirstWith("<< Function Select >>", placeholder), placeholder);
}

// F2, then Esc out of the Composite, the Function Bar and the main menu: status 0.
TEST_F(WholeProgram, StandardInputIsComparedAsTheFileNamedDash) {
  fs::create_directory(folder_.File("tmp"));
  PipeIntoStandardInput(folder_.Read("six2.txt"));
  terminal_.QueueLateKeys({PlainKey(kKeyEnter), ExtendedKey(kScanF2), PlainKey(kKeyEsc),
                           PlainKey(kKeyEsc), PlainKey(kKeyEsc)});
  EXPECT_EQ(Run({"six1.txt", "-"}), kExitQuit);
  EXPECT_GE(terminal_.FirstWith("These files are not closely related...."), 0);
  int composite = terminal_.FirstWith("<< Composite >>");
  ASSERT_GE(composite, 0);
  const std::string& shown = terminal_.screens[composite];
  EXPECT_NE(shown.substr(0, shown.find('\n')).find(" six1.txt|- "), std::string::npos) << shown;
  EXPECT_NE(shown.find("Is \u25C4four"), std::string::npos) << shown;
  for (const std::string& screen : terminal_.screens) {
    EXPECT_EQ(screen.find("/proc/"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("parvex-stdin"), std::string::npos) << screen;
  }
  EXPECT_TRUE(fs::is_empty(folder_.File("tmp")));
  EXPECT_EQ(terminal_.Dump(), start_screen_);
}

// F6, Save Files, Both: the Delta of standard input is saved as stdin.DLT, the Composite
// after File1.
TEST_F(WholeProgram, StandardInputIsSavedAsStdin) {
  fs::create_directory(folder_.File("tmp"));
  PipeIntoStandardInput(folder_.Read("six1.txt"));
  terminal_.QueueLateKeys({PlainKey(kKeyEnter), ExtendedKey(kScanF6), ExtendedKey(kScanDown),
                           PlainKey(kKeyEnter), ExtendedKey(kScanDown), ExtendedKey(kScanDown),
                           PlainKey(kKeyEnter), PlainKey(kKeyEnter), PlainKey(kKeyEsc),
                           PlainKey(kKeyEsc)});
  EXPECT_EQ(Run({"six2.txt", "-"}), kExitQuit);
  EXPECT_GE(terminal_.FirstWith("Done saving files"), 0);
  EXPECT_TRUE(fs::exists(folder_.File("stdin.DLT")));
  EXPECT_TRUE(fs::exists(folder_.File("six2.CMP")));
  EXPECT_FALSE(fs::exists(folder_.File("-.DLT")));
}

// An empty pipe is refused by the file check, which names it "-"; the run then ends.
TEST_F(WholeProgram, AnEmptyStandardInputIsRefusedByItsName) {
  fs::create_directory(folder_.File("tmp"));
  PipeIntoStandardInput("");
  EXPECT_EQ(Run({"-", "six1.txt"}), kExitRefused);
  int refused = terminal_.FirstWith("File \"-\" is void of valid data.");
  ASSERT_GE(refused, 0) << (terminal_.screens.empty() ? "" : terminal_.screens.back());
  EXPECT_NE(terminal_.screens[refused].find("AnyKey to returns to Dos"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(folder_.File("tmp")));
  EXPECT_EQ(terminal_.Dump(), start_screen_);
}

// A browse of standard input alone: its lines stand in the first view.
TEST_F(WholeProgram, StandardInputAloneIsBrowsed) {
  fs::create_directory(folder_.File("tmp"));
  PipeIntoStandardInput("piped line one\r\npiped line two\r\n");
  terminal_.QueueLateKeys(
      {ExtendedKey(kScanF2), PlainKey(kKeyEsc), PlainKey(kKeyEsc), PlainKey(kKeyEsc)});
  EXPECT_EQ(Run({"-"}), kExitQuit);
  int file1 = terminal_.FirstWith("piped line two");
  ASSERT_GE(file1, 0);
  EXPECT_NE(terminal_.screens[file1].find("<< - >>"), std::string::npos)
      << terminal_.screens[file1];
}

}  // namespace
}  // namespace parvex
