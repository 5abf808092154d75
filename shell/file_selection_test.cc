// The file selection on the headless terminal: picking in the grid and by typing, the refusals,
// Alt+F10, and the change of folder.
#include "shell/file_selection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "shell/file_selection_fakes_for_test.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;

// Drives SelectFiles with scripted keys over real files in a scratch folder, then checks the
// returned names, the abort flag and the boxes that were on the screen at the key reads. The order
// in a test matters: files are written first, then the screen is prepared, the folder is read into
// the list, and the keys are queued before the selection starts. The folder tests also check that
// the caller's directory string and the process's working directory change together.
const std::string kText = "one\r\ntwo\r\nthree\r\n";

class FileSelectionTest : public ::testing::Test {
 protected:
  // Full names are compared as text and CurrentDirPath must equal folder_ plus a slash, so links
  // in the scratch path are resolved before folder_ is used. The working directory has to be the
  // scratch folder because Select lists whatever CurrentDirPath returns.
  FileSelectionTest() : ui_(terminal_, screen_, host_) {
    folder_ = fs::canonical(dir_.path()).string();
    for (const char* name : {"alpha.txt", "beta.txt", "fig.txt", "file.txt", "gamma.txt",
                             "notes", "zeta.txt"}) {
      dir_.Write(name, kText);
    }
    EXPECT_EQ(::chdir(folder_.c_str()), 0);
  }

  // Lists the folder as it is at the call, so files a test adds must be written before it. A test
  // that changes other things between these steps, or has its keys in a vector, repeats them
  // itself.
  FileSelection Select(SelectPurpose purpose, std::initializer_list<std::string> keys) {
    PrepareScreen(terminal_, screen_, {}, FitRules{}, host_);
    directory_ = CurrentDirPath();
    GetDir(list_, directory_, host_);
    terminal_.QueueLateKeys(keys);
    return SelectFiles(ui_, views_, list_, directory_, purpose);
  }
  std::string Full(std::string_view name) const { return folder_ + "/" + std::string(name); }

  // Declared first, so it exists before the constructor body changes the working directory and is
  // destroyed after the other members.
  WorkingDirectoryGuard guard_;
  ScratchDirectory dir_;
  std::string folder_;
  WitnessTerminal terminal_;
  ShellScreen screen_;
  RecordingHost host_;
  // Built from terminal_, screen_ and host_, so those three must stay declared above it.
  UiContext ui_;
  GridViewPort views_;
  DirectoryList list_;
  std::string directory_;
};

const std::string kEnter = PlainKey(kKeyEnter);
const std::string kEsc = PlainKey(kKeyEsc);
const std::string kRight = ExtendedKey(kScanRight);
const std::string kAltF10 = ExtendedKey(kScanAltF10);
const std::string kF8 = ExtendedKey(kScanF8);

TEST_F(FileSelectionTest, SevenFilesMakeTwoRowsInAWindowOfFourRows) {
  FileSelection chosen = Select(SelectPurpose::kCompare, {kEnter, kRight, kEnter});
  // Seven names at four to a row fill two rows; with the two frame rows that gives the four rows 9
  // to 12.
  EXPECT_EQ(views_.grid.window(), (ScreenRect{9, 8, 12, 72}));
  EXPECT_EQ(chosen.file1, Full("alpha.txt"));
  EXPECT_EQ(chosen.file2, Full("beta.txt"));
  EXPECT_FALSE(host_.aborted());
  ASSERT_FALSE(terminal_.screens.empty());
  const std::string& first = terminal_.screens.front();
  EXPECT_NE(first.find("F1< Help >                                F8< Change Dir >,"),
            std::string::npos);
  EXPECT_NE(first.find("<< Select or Type in the Master File >>"), std::string::npos);
  EXPECT_NE(first.find(folder_ + "/alpha.txt"), std::string::npos);  // the name field
  // The last key read belongs to the second pick, so the last screen kept carries the title for
  // File2.
  EXPECT_NE(terminal_.screens.back().find("<< Select or Type in the Simi-clone File >>"),
            std::string::npos);
}

// The capital F matches lower-case names. The refusal of z takes no key of its own: the Enter that
// follows it already picks the highlighted fig.txt, and the letters after it search for File2.
TEST_F(FileSelectionTest, TwoTypedLettersHighlightANameAndAThirdThatNoNameTakesIsRefused) {
  FileSelection chosen =
      Select(SelectPurpose::kCompare, {"F", "i", "z", kEnter, "n", "o", kEnter});
  EXPECT_TRUE(terminal_.Showed("Name not in current"));
  EXPECT_EQ(chosen.file1, Full("fig.txt"));  // "fi": the first name in byte order
  EXPECT_EQ(chosen.file2, Full("notes"));
}

struct TypedCase {
  const char* name;
  std::vector<std::string> keys;  // then Enter, and Alt+F10 for File2
  const char* chosen;
};

class TypeModeTest : public FileSelectionTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypeModeTest, TypedStartOfANameThenEnter) {
  dir_.Write("my notes", kText);
  PrepareScreen(terminal_, screen_, {}, FitRules{}, host_);
  directory_ = CurrentDirPath();
  GetDir(list_, directory_, host_);
  for (const std::string& key : GetParam().keys) terminal_.QueueLateKeys({key});
  // Enter takes the highlighted name as File1, and Alt+F10 at File2 ends a browse with that one
  // file.
  terminal_.QueueLateKeys({kEnter, kAltF10});
  FileSelection chosen = SelectFiles(ui_, views_, list_, directory_, SelectPurpose::kBrowse);
  EXPECT_EQ(chosen.file1, Full(GetParam().chosen));
  EXPECT_FALSE(host_.aborted());
}

// In the refused-letter case x and then o fail after "f", and i takes their place to give "fi",
// then l gives "fil". In the arrow case g highlights gamma.txt and Right steps on to "my notes",
// the next name in the listing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeModeTest,
    ::testing::Values(
        TypedCase{"UpperCaseFindsLowerCaseName", {"F", "I", "L"}, "file.txt"},
        TypedCase{"BlankInAName", {"m", "y", " "}, "my notes"},
        TypedCase{"BackspaceThenAnotherLetter", {"f", "i", PlainKey(kKeyBackspace), "b"},
                  "fig.txt"},  // "fb" continues no name: the highlight stays on fig.txt
        TypedCase{"RefusedLetterIsOverwritten", {"f", "x", "o", "i", "l"}, "file.txt"},
        TypedCase{"ArrowReturnsToSelectMode", {"g", kRight}, "my notes"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(FileSelectionTest, SlashIsNotAFileNameCharacter) {
  // The refused slash leaves the highlight on the first name, so Enter takes alpha.txt.
  FileSelection chosen = Select(SelectPurpose::kBrowse, {"/", kEnter, kAltF10});
  EXPECT_TRUE(terminal_.Showed("<< Not a valid character for"));
  EXPECT_EQ(chosen.file1, Full("alpha.txt"));
  EXPECT_EQ(chosen.file2, "");
}

TEST_F(FileSelectionTest, TheSameFileForFile1AndFile2IsRefused) {
  // The second Enter finds the highlight still on alpha.txt. After the refusal the selection of
  // File2 is still open, and Esc there drops File1 as well.
  FileSelection chosen = Select(SelectPurpose::kCompare, {kEnter, kEnter, kEsc});
  EXPECT_TRUE(terminal_.Showed("Filenames can not be the same."));
  EXPECT_TRUE(host_.aborted());
  EXPECT_EQ(chosen.file1, "");
}

TEST_F(FileSelectionTest, ALinkToFile1IsRefusedAsTheSameFile) {
  fs::create_symlink(Full("alpha.txt"), Full("alias"));  // sorts before alpha.txt
  // Right passes alias to reach alpha.txt for File1, and Left goes back to alias for File2. The
  // two names differ as text, so the refusal has to come from comparing the files behind them.
  FileSelection chosen =
      Select(SelectPurpose::kCompare, {kRight, kEnter, ExtendedKey(kScanLeft), kEnter, kEsc});
  EXPECT_TRUE(terminal_.Showed("Filenames can not be the same."));
  EXPECT_TRUE(host_.aborted());
}

TEST_F(FileSelectionTest, F1ShowsTheHelpOfTheFileSelection) {
  FixedHelpText help(std::vector<std::string>(200, std::string(66, 'h')));
  ui_.help = &help;
  // The Esc closes only the help window; the selection goes on, and the Enter after it picks
  // alpha.txt.
  FileSelection chosen = Select(SelectPurpose::kBrowse, {ExtendedKey(kScanF1), kEsc, kEnter,
                                                         kAltF10});
  EXPECT_EQ(help.last_read, (HelpTopic{170, 14}));
  EXPECT_TRUE(terminal_.Showed("< Help Screen >"));
  EXPECT_EQ(chosen.file1, Full("alpha.txt"));
}

struct AltF10Case {
  const char* name;
  SelectPurpose purpose;
  std::vector<std::string> keys;
  const char* file1;
  const char* file2;
  bool aborted;
};

class AltF10Test : public FileSelectionTest, public ::testing::WithParamInterface<AltF10Case> {};

TEST_P(AltF10Test, BrowsesOneFileOrCancels) {
  dir_.Write("empty", "");  // refused by the check that Alt+F10 for File1 skips
  PrepareScreen(terminal_, screen_, {}, FitRules{}, host_);
  directory_ = CurrentDirPath();
  GetDir(list_, directory_, host_);
  for (const std::string& key : GetParam().keys) terminal_.QueueLateKeys({key});
  FileSelection chosen = SelectFiles(ui_, views_, list_, directory_, GetParam().purpose);
  // An empty expected name stays empty, because Full("") would give the folder with a slash.
  EXPECT_EQ(chosen.file1, *GetParam().file1 ? Full(GetParam().file1) : "");
  EXPECT_EQ(chosen.file2, *GetParam().file2 ? Full(GetParam().file2) : "");
  EXPECT_EQ(host_.aborted(), GetParam().aborted);
}

// In the unchecked case two Rights lead from alpha.txt over beta.txt to the file named empty. The
// first Alt+F10 takes it as File1 and the second ends the selection at File2. With kCompare the
// same key cancels at either file, and a File1 already picked is cleared.
INSTANTIATE_TEST_SUITE_P(
    Cases, AltF10Test,
    ::testing::Values(
        AltF10Case{"BrowseFile2BrowsesFile1Alone", SelectPurpose::kBrowse,
                   {kEnter, kAltF10}, "alpha.txt", "", false},
        AltF10Case{"BrowseFile1TakesTheNameUnchecked", SelectPurpose::kBrowse,
                   {kRight, kRight, kAltF10, kAltF10}, "empty", "", false},
        AltF10Case{"CompareCancels", SelectPurpose::kCompare, {kEnter, kAltF10}, "", "", true},
        AltF10Case{"CompareFile1Cancels", SelectPurpose::kCompare, {kAltF10}, "", "", true},
        AltF10Case{"EscCancels", SelectPurpose::kBrowse, {kEsc}, "", "", true}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

struct FolderCase {
  const char* name;
  const char* entry;
  std::vector<std::string> keys_after;  // after the entry and its Enter
  const char* shows;
  const char* file1;                    // from the folder of the fixture
  const char* folder_after;             // relative to it; "" for itself
};

class ChangeFolderTest : public FileSelectionTest,
                         public ::testing::WithParamInterface<FolderCase> {};

// Queues F8, the typed folder, Enter and the case's own keys, then Enter and Alt+F10 to pick the
// first name of whatever listing is showing. The name picked therefore tells which folder the
// selection ended in.
TEST_P(ChangeFolderTest, F8ChangesToAFolderWithFilesOrRefuses) {
  fs::create_directory(Full("sub"));
  dir_.Write("sub/inner.txt", kText);
  fs::create_directory(Full("sub/deeper"));
  fs::create_directory(Full("bare"));
  // A name that starts with a dot does not count as a file, so this folder must be refused as
  // having none.
  dir_.Write("bare/.hidden", kText);
  fs::create_directory(Full("scr"));
  dir_.Write("scr/Parvex.scr", kText);  // the program's own saved screen is never offered
  PrepareScreen(terminal_, screen_, {}, FitRules{}, host_);
  directory_ = CurrentDirPath();
  GetDir(list_, directory_, host_);
  terminal_.QueueLateKeys({kF8});
  QueueLateText(terminal_, GetParam().entry);
  terminal_.QueueLateKeys({kEnter});
  for (const std::string& key : GetParam().keys_after) terminal_.QueueLateKeys({key});
  terminal_.QueueLateKeys({kEnter, kAltF10});
  FileSelection chosen = SelectFiles(ui_, views_, list_, directory_, SelectPurpose::kBrowse);
  EXPECT_TRUE(terminal_.Showed(" Input the name of the new directory."));
  EXPECT_TRUE(terminal_.Showed(GetParam().shows)) << GetParam().shows;
  EXPECT_EQ(chosen.file1, Full(GetParam().file1));
  // The folder string ends in one slash, and SelectFiles writes it back through directory_. For
  // "sub/deeper/.." the expected result is the resolved "sub/", not the text as typed.
  std::string folder = *GetParam().folder_after ? Full(GetParam().folder_after) + "/" : folder_ + "/";
  EXPECT_EQ(directory_, folder);
  EXPECT_EQ(CurrentDirPath(), folder);
  EXPECT_FALSE(host_.aborted());
}

// keys_after holds what a refusal needs before the listing is back. Esc at the message returns at
// once, while "x" brings the entry box again and the Esc after it leaves that box. The scr case
// queues no key for a message and still expects the fixture's folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeFolderTest,
    ::testing::Values(
        FolderCase{"RelativeFolder", "sub/", {}, "inner.txt", "sub/inner.txt", "sub"},
        FolderCase{"ParentOfADeeperFolder", "sub/deeper/..", {}, "inner.txt", "sub/inner.txt",
                   "sub"},
        FolderCase{"MissingFolder", "nope", {kEsc},
                   "Directory does not exist.",
                   "alpha.txt", ""},
        FolderCase{"MissingAskedAgain", "nope", {"x", kEsc},  // any key: the entry again
                   "Any key to", "alpha.txt", ""},
        FolderCase{"FolderWithTheSavedScreenAlone", "scr", {}, "alpha.txt", "alpha.txt", ""},
        FolderCase{"FolderWithoutFiles", "bare", {kEsc},
                   "Directory has no files--enter", "alpha.txt", ""}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(FileSelectionTest, F8ToTheRootChangesToItWhenItHoldsFiles) {
  PrepareScreen(terminal_, screen_, {}, FitRules{}, host_);
  directory_ = CurrentDirPath();
  GetDir(list_, directory_, host_);
  // Two Esc keys cover both outcomes: if the root is refused, the first leaves the message and the
  // second cancels the selection; if it is accepted, the first already cancels.
  terminal_.QueueLateKeys({kF8, "/", kEnter, kEsc, kEsc});
  SelectFiles(ui_, views_, list_, directory_, SelectPurpose::kBrowse);
  // What the root holds depends on the machine, so the expectation is worked out here. AnyFileHere
  // looks at the current folder, so chdir must come first, and both must come after SelectFiles.
  bool root_has_files = (::chdir("/") == 0) && AnyFileHere();
  if (root_has_files) {
    EXPECT_EQ(directory_, "/");
  } else {
    EXPECT_TRUE(terminal_.Showed("Directory has no files--enter"));
    EXPECT_EQ(directory_, folder_ + "/");
  }
}

}  // namespace
}  // namespace parvex
