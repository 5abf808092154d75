// The full-screen program from start to end on the headless terminal, with the views layer
// faked: the command line's answers before any terminal is opened, the display check, the
// empty folder, refused command-line files, the main menu's choices and the exit steps that
// put the start screen, the folder and the cursor back, and standard input named "-".
#include "shell/program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/option_words.h"
#include "shell/profile_layout.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_text.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;

// A headless terminal that keeps the screen as it was at every key the program waited for.
class WatchedTerminal : public HeadlessTerminal {
 public:
  std::string WaitKey() override {
    screens.push_back(Dump());
    return HeadlessTerminal::WaitKey();
  }
  int FirstWith(std::string_view text) const {
    for (std::size_t i = 0; i < screens.size(); ++i) {
      if (screens[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  std::vector<std::string> screens;
};

struct PickCall {
  int menu;
  int item;
  int first_selectable;
  std::string screen;
  Attribute key_line_attribute;
  int line_mode;
};

// The views layer: answers the pick boxes from a script (Esc when it runs out).
class ScriptedViews : public ViewPort {
 public:
  PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable) override {
    calls.push_back({menu, item, first_selectable, DumpScreen(ui.cells(), ui.terminal.line_mode()),
                     ui.cells().Attr(0, 1, 80), ui.terminal.line_mode()});
    if (answers.empty()) return {item, kExitEsc};
    PickResult answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  std::vector<PickResult> answers;
  std::vector<PickCall> calls;
  // The views meet a failure they cannot handle.
  void RunServices(UiContext& ui, const ServiceRequest& request) override {
    ++services;
    browsing = request.browsing;
    shown_names = request.file1 + "|" + request.file2;
    if (fail_in_services) ui.host.Fail(SystemError(ENOENT), "DoService");
  }
  bool fail_in_services = false;
  int services = 0;
  bool browsing = false;
  std::string shown_names;  // file1|file2 of the last request
};

std::string BuiltProfile() {
  const char* dir = std::getenv("PARVEX_BINARY_DIR");
  return std::string(dir != nullptr ? dir : PARVEX_BINARY_DIR) + "/app/Parvex.prf";
}

constexpr const char* kStartRow = "user@host:~$ parvex";

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::current_path(folder_.path());
    fs::create_directory(folder_.File("install"));
    fs::copy_file(BuiltProfile(), folder_.File("install/Parvex.prf"));
    places_.program_folder = folder_.File("install/");
    places_.beside_program = folder_.File("install/Parvex.prf");
    folder_.Write("a.txt", "one\r\ntwo\r\n");
    folder_.Write("b.txt", "one\r\nthree\r\n");
    PrintAt(terminal_.cells(), kStartRow, 0, 24, 1, 0x07);
    terminal_.cursor() = CursorState{24, 21, 6, 7, true};
    start_screen_ = terminal_.Dump();
  }

  int Run(const std::vector<std::string>& args) {
    ProgramParts parts{IsOptionWord,
                       [this] {
                         ++opened_;
                         return &terminal_;
                       },
                       [this] { ++closed_; },
                       views_,
                       memory_,
                       places_,
                       out_,
                       err_,
                       [this] { ++bells_; }};
    parts.standard_input = standard_input_;
    parts.temporary_folder = folder_.File("tmp");
    return RunProgram(args, parts);
  }

  WorkingDirectoryGuard back_;
  ScratchDirectory folder_;
  WatchedTerminal terminal_;
  ScriptedViews views_;
  FixedMemoryProbe memory_{64 << 20};
  ProfilePlaces places_;
  std::ostringstream out_;
  std::ostringstream err_;
  int opened_ = 0;
  int closed_ = 0;
  int bells_ = 0;
  int standard_input_ = -1;
  std::string start_screen_;
};

TEST_F(ProgramTest, EscInTheMainMenuEndsWithStatusZeroAndTheStartScreenBack) {
  EXPECT_EQ(Run({}), kExitQuit);
  ASSERT_EQ(views_.calls.size(), 1u);
  EXPECT_EQ(views_.calls[0].menu, kMainMenu);
  EXPECT_EQ(views_.calls[0].screen.substr(0, views_.calls[0].screen.find('\n')), "F1< Help >,");
  EXPECT_EQ(views_.calls[0].key_line_attribute, 0x1E);
  EXPECT_EQ(terminal_.Dump(), start_screen_);
  EXPECT_EQ(terminal_.cursor().row, 24);
  EXPECT_EQ(terminal_.cursor().column, 21);
  EXPECT_TRUE(terminal_.cursor().visible);
  EXPECT_FALSE(fs::exists(folder_.File("Parvex.scr")));
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(folder_.path()));
  EXPECT_EQ(opened_, 1);
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(err_.str(), "");
}

TEST_F(ProgramTest, TheMainMenuComesBackAfterAssumptionsAndOptions) {
  views_.answers = {{5, kExitEnter}, {1, kExitEsc}, {4, '4'}, {3, kExitEsc}};
  EXPECT_EQ(Run({}), kExitQuit);
  ASSERT_EQ(views_.calls.size(), 4u);
  EXPECT_EQ(views_.calls[1].menu, kAssumptionsMenu);
  EXPECT_EQ(views_.calls[2].menu, kMainMenu);
  EXPECT_EQ(views_.calls[2].item, 5);  // the highlight stays on the last choice
  EXPECT_EQ(views_.calls[3].menu, kMainMenu);
  EXPECT_EQ(views_.calls[3].item, 4);
}

TEST_F(ProgramTest, AnEmptyFolderSaysSoAndEndsWithStatusTwo) {
  fs::remove(folder_.File("a.txt"));
  fs::remove(folder_.File("b.txt"));
  EXPECT_EQ(Run({}), kExitRefused);
  EXPECT_TRUE(views_.calls.empty());
  ASSERT_FALSE(terminal_.screens.empty());
  EXPECT_NE(terminal_.screens.back().find("Unable to locate any files"), std::string::npos);
  EXPECT_EQ(terminal_.Dump(), start_screen_);
  EXPECT_FALSE(fs::exists(folder_.File("Parvex.scr")));
}

struct CommandLineErrorCase {
  const char* name;
  std::vector<std::string> args;
  const char* first_line;
};

class CommandLineErrorTest : public ProgramTest,
                             public ::testing::WithParamInterface<CommandLineErrorCase> {};

TEST_P(CommandLineErrorTest, ErrorAndUsageOnStandardErrorWithoutTheTerminal) {
  EXPECT_EQ(Run(GetParam().args), kExitRefused);
  std::string err = err_.str();
  EXPECT_EQ(err.substr(0, err.find('\n')), GetParam().first_line);
  EXPECT_NE(err.find("\n\nProper COMMAND line format is Parvex Filespec Filespec "
                     "[/option]...[/option]\n"),
            std::string::npos);
  EXPECT_EQ(bells_, 1);
  EXPECT_EQ(opened_, 0);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(terminal_.Dump(), start_screen_);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineErrorTest,
    ::testing::Values(
        CommandLineErrorCase{
            "MissingFiles", {"nosuchfile", "x"}, "Unable to locate the file \"x\""},
        CommandLineErrorCase{
            "SameName", {"a.txt", "a.txt"}, "File names are the same--must be different"},
        CommandLineErrorCase{
            "OnlyASwitch", {"/BR"}, "Too many filenames/options input on the command line."},
        CommandLineErrorCase{
            "StandardInputTwice", {"-", "-"}, "File names are the same--must be different"},
        CommandLineErrorCase{"StandardInputBesideAMissingFile",
                             {"-", "my master.txt"},
                             "Unable to locate the file \"my master.txt\""},
        CommandLineErrorCase{
            "HelpBesideAName", {"--help", "a.txt"}, "Unable to locate the file \"--help\""}),
    [](const ::testing::TestParamInfo<CommandLineErrorCase>& p) {
      return std::string(p.param.name);
    });

// Standard input is read before the terminal is opened, loaded from its copy and shown as
// "-"; the copy is gone at the end.
TEST_F(ProgramTest, StandardInputIsComparedFromItsCopyAndShownAsDash) {
  fs::create_directory(folder_.File("tmp"));
  folder_.Write("piped.txt", "one\r\nthree\r\n");
  standard_input_ = ::open(folder_.File("piped.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(standard_input_, 0);
  folder_.Write("my master.txt", "one\r\ntwo\r\n");
  EXPECT_EQ(Run({"my master.txt", "-"}), kExitQuit);
  ::close(standard_input_);
  EXPECT_EQ(views_.services, 1);
  EXPECT_FALSE(views_.browsing);
  EXPECT_EQ(views_.shown_names, "my master.txt|-");
  EXPECT_TRUE(fs::is_empty(folder_.File("tmp")));
  EXPECT_EQ(err_.str(), "");
}

// Nothing to read standard input from: the run ends before the terminal is opened.
TEST_F(ProgramTest, StandardInputThatCannotBeCopiedEndsTheRunBeforeTheTerminal) {
  EXPECT_EQ(Run({"a.txt", "-"}), kExitRefused);
  EXPECT_EQ(opened_, 0);
  std::string err = err_.str();
  EXPECT_EQ(err.substr(0, err.find('\n')), kNoStandardInputText);
  EXPECT_NE(err.find(" at StdinCopy\n"), std::string::npos) << err;
  EXPECT_EQ(terminal_.Dump(), start_screen_);
}

TEST_F(ProgramTest, HelpAndVersionAnswerOnStandardOutput) {
  EXPECT_EQ(Run({"--help"}), kExitQuit);
  EXPECT_EQ(out_.str().substr(0, out_.str().find('\n')),
            "Proper COMMAND line format is Parvex Filespec Filespec [/option]...[/option]");
  out_.str("");
  EXPECT_EQ(Run({"--version"}), kExitQuit);
  EXPECT_EQ(out_.str().substr(0, 7), "parvex ");
  EXPECT_EQ(opened_, 0);
  EXPECT_EQ(err_.str(), "");
}

TEST_F(ProgramTest, NoTerminalEndsWithStatusTwo) {
  ProgramParts parts{IsOptionWord, [] { return static_cast<Terminal*>(nullptr); },
                     [] {},        views_,
                     memory_,      places_,
                     out_,         err_,
                     [] {}};
  EXPECT_EQ(RunProgram({}, parts), kExitRefused);
  EXPECT_EQ(err_.str(), std::string(kNoTerminalText) + "\n");
}

TEST_F(ProgramTest, ANarrowDisplayIsRefusedAndTheRefusalIsPrintedAfterwards) {
  terminal_.SetSize({40, 25, 16});
  EXPECT_EQ(Run({}), kExitRefused);
  EXPECT_TRUE(views_.calls.empty());
  EXPECT_EQ(err_.str(),
            "<< Not a valid screen mode for Parvex>>\n<< Change modes and try again >>\n");
  EXPECT_EQ(closed_, 1);
  EXPECT_FALSE(fs::exists(folder_.File("Parvex.scr")));
}

TEST_F(ProgramTest, ARefusedCommandLineFileEndsTheRunAfterItsMessage) {
  folder_.Write("void.txt", "ab");
  EXPECT_EQ(Run({"a.txt", "void.txt"}), kExitRefused);
  EXPECT_TRUE(views_.calls.empty());
  ASSERT_FALSE(terminal_.screens.empty());
  EXPECT_NE(terminal_.screens.back().find("AnyKey to returns to Dos...."), std::string::npos);
  EXPECT_NE(terminal_.screens.back().find("File \"void.txt\""), std::string::npos);
  EXPECT_EQ(terminal_.Dump(), start_screen_);
  EXPECT_FALSE(fs::exists(folder_.File("Parvex.scr")));
}

// A display that can show the large modes: the run ends before the screen was saved, so no
// mode may be set at exit (setting one clears the user's screen).
TEST_F(ProgramTest, ARefusedCommandLineFileLeavesTheStartScreenOnALargeDisplay) {
  terminal_.SetSize({80, 50, 16});
  folder_.Write("void.txt", "ab");
  EXPECT_EQ(Run({"a.txt", "void.txt"}), kExitRefused);
  EXPECT_EQ(terminal_.line_mode(), 25);
  EXPECT_EQ(terminal_.Dump(), start_screen_);
}

// Six lines against six with three of them changed: x = 6 / 12, not closely related.
TEST_F(ProgramTest, ACommandLineComparisonWarnsWhenTheFilesAreNotCloselyRelated) {
  folder_.Write("six1.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  folder_.Write("six2.txt", "1\r\ntwo\r\n3\r\nfour\r\n5\r\nsix\r\n");
  EXPECT_EQ(Run({"six1.txt", "six2.txt"}), kExitQuit);
  bool warned = false;
  for (const std::string& screen : terminal_.screens) {
    if (screen.find("<< WARNING >>") != std::string::npos &&
        screen.find("not closely related") != std::string::npos) {
      warned = true;
    }
  }
  EXPECT_TRUE(warned);
  // After the comparison the main menu is shown; Esc there ends the run.
  ASSERT_EQ(views_.calls.size(), 1u);
  EXPECT_EQ(views_.calls[0].menu, kMainMenu);
  EXPECT_EQ(terminal_.Dump(), start_screen_);
}

TEST_F(ProgramTest, CloseFilesAndABrowseGiveNoWarning) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"a.txt", "b.txt"}, {"a.txt"}, {"a.txt", "b.txt", "/BR"}}) {
    views_.calls.clear();
    terminal_.screens.clear();
    folder_.Write("b.txt", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
    folder_.Write("a.txt", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n");
    EXPECT_EQ(Run(args), kExitQuit);
    for (const std::string& screen : terminal_.screens) {
      EXPECT_EQ(screen.find("WARNING"), std::string::npos) << screen;
    }
    ASSERT_EQ(views_.calls.size(), 1u);
    EXPECT_EQ(views_.calls[0].menu, kMainMenu);
  }
}

TEST_F(ProgramTest, AMissingProfileEndsTheRunAfterItsBoxWithStatusTwo) {
  places_.beside_program = folder_.File("install/Nowhere.prf");
  EXPECT_EQ(Run({}), kExitRefused);
  EXPECT_TRUE(views_.calls.empty());
  ASSERT_FALSE(terminal_.screens.empty());
  EXPECT_NE(terminal_.screens.back().find("Profile not in"), std::string::npos);
  // Nothing was saved yet, so nothing is put back: the box stays over the start screen.
  EXPECT_NE(terminal_.Dump().find(kStartRow), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_.File("Parvex.scr")));
}

TEST_F(ProgramTest, ChangedOptionsAreSavedAtEscAndUnchangedOnesAreNot) {
  std::string loaded = folder_.Read("install/Parvex.prf");
  EXPECT_EQ(Run({}), kExitQuit);
  EXPECT_EQ(folder_.Read("install/Parvex.prf"), loaded);

  views_.answers = {{4, '4'}};                        // Select Options, then Esc
  terminal_.QueueLateKeys({" ", PlainKey(kKeyEsc)});  // toggle the first option, leave
  EXPECT_EQ(Run({}), kExitQuit);
  std::string saved = folder_.Read("install/Parvex.prf");
  ASSERT_EQ(saved.size(), loaded.size());
  EXPECT_NE(saved, loaded);
}

TEST_F(ProgramTest, TheLargeModeSwitchServesTheRunAndTheStartRowsComeBackAtExit) {
  terminal_.SetSize({80, 50, 16});  // room for the 50 rows of a VGA
  EXPECT_EQ(Run({"a.txt", "/LM"}), kExitQuit);
  ASSERT_EQ(views_.calls.size(), 1u);
  EXPECT_EQ(views_.calls[0].line_mode, 50);
  EXPECT_EQ(terminal_.line_mode(), 25);
  EXPECT_EQ(terminal_.Dump(), start_screen_);
}

TEST_F(ProgramTest, WithoutTheSwitchTheRunKeepsTwentyFiveRows) {
  terminal_.SetSize({80, 50, 16});
  EXPECT_EQ(Run({"a.txt"}), kExitQuit);
  ASSERT_EQ(views_.calls.size(), 1u);
  EXPECT_EQ(views_.calls[0].line_mode, 25);
}

struct FatalAnswerCase {
  const char* name;
  std::string key;
  int status;
  std::size_t menus;  // main menus shown
};

class FatalAnswerTest : public ProgramTest,
                        public ::testing::WithParamInterface<FatalAnswerCase> {};

// A after a fatal error in the views ends the run in order (exit steps, status 2); any other
// key returns to the main menu, where Esc ends it as usual.
TEST_P(FatalAnswerTest, TheAnswerToTheFatalErrorBox) {
  views_.fail_in_services = true;
  terminal_.QueueLateKeys({GetParam().key});
  EXPECT_EQ(Run({"a.txt"}), GetParam().status);
  EXPECT_EQ(views_.services, 1);
  EXPECT_TRUE(views_.browsing);
  EXPECT_NE(terminal_.FirstWith(" Encountered a fatal error number 258"), -1);
  EXPECT_EQ(views_.calls.size(), GetParam().menus);
  EXPECT_EQ(terminal_.Dump(), start_screen_);
  EXPECT_FALSE(fs::exists(folder_.File("Parvex.scr")));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FatalAnswerTest,
    ::testing::Values(FatalAnswerCase{"AEndsTheRun", "a", kExitRefused, 0},
                      FatalAnswerCase{"RGoesBackToTheMenu", "r", kExitQuit, 1}),
    [](const ::testing::TestParamInfo<FatalAnswerCase>& p) { return std::string(p.param.name); });

// Sets an option record's value in a profile file, as the option screen would leave it.
void SetProfileValue(const ScratchDirectory& folder, const std::string& name, int record,
                     std::string_view value, std::string_view other) {
  namespace layout = profile_layout;
  std::string bytes = folder.Read(name);
  std::size_t at =
      layout::kHeaderLength + static_cast<std::size_t>(record - 1) * layout::kRecordLength;
  bytes.replace(at + layout::kLineValueOffset, layout::kValueLength, value);
  bytes.replace(at + layout::kOtherValueOffset, layout::kValueLength, other);
  bytes.replace(at + layout::kCurrentValueOffset, layout::kValueLength, value);
  folder.Write(name, bytes);
}

struct LineNumberCase {
  const char* name;
  std::vector<std::string> args;
  bool warned;
};

class CommandLineLineNumbersTest : public ProgramTest,
                                   public ::testing::WithParamInterface<LineNumberCase> {};

// The profile asks to ignore line numbers; a start from the command line ignores them only
// with L. Files that differ only in their numbers are then identical, else not related.
TEST_P(CommandLineLineNumbersTest, OnlyTheSwitchIgnoresLineNumbers) {
  SetProfileValue(folder_, "install/Parvex.prf", profile_layout::kIgnoreLineNumbersRecord, "On ",
                  "Off");
  folder_.Write("n1.txt", "10 alpha\r\n20 beta\r\n30 gamma\r\n40 delta\r\n");
  folder_.Write("n2.txt", "11 alpha\r\n21 beta\r\n31 gamma\r\n41 delta\r\n");
  EXPECT_EQ(Run(GetParam().args), kExitQuit);
  EXPECT_EQ(terminal_.FirstWith("<< WARNING >>") != -1, GetParam().warned);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, CommandLineLineNumbersTest,
    ::testing::Values(LineNumberCase{"WithoutTheSwitch", {"n1.txt", "n2.txt"}, true},
                      LineNumberCase{"WithTheSwitch", {"n1.txt", "n2.txt", "/L"}, false}),
    [](const ::testing::TestParamInfo<LineNumberCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace parvex
