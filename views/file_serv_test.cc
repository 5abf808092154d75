// The print and save service on the headless terminal, driven by keys as the user drives it:
// the files it writes, the questions it asks and what it prints.
#include "views/file_serv.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"
#include "toolbox/system/scratch_directory_for_test.h"
#include "views/listing_fakes_for_test.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;

// Elements are numbered from 1. The digit that opens each one is not part of the saved line, as
// the expected files below show. The literals are split after the hex escapes because an escape
// takes in every hex digit that follows: the a of added would otherwise become part of it.
const std::vector<std::string> kElements = {
    "2    2 \xE6" "Ins\x11" "added",   // the Delta, elements 1 and 2
    "1    2 \xE6" "Del\x11" "gone",
    "2    1    \xB3" "same     ",      // the Composite, elements 3 to 5
    "2    2 \xE6" "Ins\x11" "added     ",
    "1    2 \xE6" "Del\x11" "gone     ",
};
// Content of the compared files. The listings come from kElements instead, so this text serves
// only to show that a compared file was left untouched.
const std::string kInput = "same\r\ngone\r\n";

std::string Header(std::string_view title) { return JobHeaderLine(title) + "\r\n"; }
// A saved file is the header, the lines without their first digit, and a closing 0x1A byte. The
// print tests replace that last byte with a form feed.
const std::string kCompositeFile = Header("<< Composite >>") + "    1    \xB3" "same     \r\n" +
                                   "    2 \xE6" "Ins\x11" "added     \r\n" +
                                   "    2 \xE6" "Del\x11" "gone     \r\n\x1A";
const std::string kDeltaFile = Header("<< Delta >>") + "    2 \xE6" "Ins\x11" "added\r\n" +
                               "    2 \xE6" "Del\x11" "gone\r\n\x1A";

class FileServTest : public ::testing::Test, protected UiFixture {
 protected:
  // ports_ is built from dir_, which therefore has to be declared before it; guard_ stands before
  // both, ahead of the chdir.
  FileServTest() : source_(kElements), ports_(dir_.path(), dir_.File("no-lp")) {
    EXPECT_EQ(::chdir(dir_.path().c_str()), 0);
    dir_.Write("old.txt", kInput);
    dir_.Write("new.txt", kInput);
  }
  void Run(std::string file1, std::string file2, std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) {
      // An extended key is also longer than one character but starts with a NUL, which keeps it
      // whole. Other longer strings are typed text and are queued one character at a time.
      if (key.size() > 1 && key[0] != '\0') {
        for (char c : key) terminal.QueueLateKeys({PlainKey(c)});  // typed text
      } else {
        terminal.QueueLateKeys({key});
      }
    }
    // Elements 3 to 5 are the Composite, 1 and 2 the Delta.
    FileServRequest request{std::move(file1), std::move(file2), 3, 5, 1, 2, &source_, &ports_};
    FileServ(ui, request);
  }
  // Searches every recorded picture, because notices and questions are gone from the screen by the
  // time the service returns.
  bool Showed(std::string_view text) const {
    for (const auto& sight : terminal.sights) {
      if (sight.Screen().find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::string Read(std::string_view name) const { return dir_.Read(name); }
  bool Exists(std::string_view name) const { return fs::exists(dir_.File(name)); }

  WorkingDirectoryGuard guard_;
  ScratchDirectory dir_;
  VectorListingSource source_;
  PrinterPorts ports_;
};

const std::string kEnter = PlainKey(kKeyEnter);
const std::string kEsc = PlainKey(kKeyEsc);

TEST_F(FileServTest, BothSavedWithTheDefaultNames) {
  // The folder has to exist for the path v1.2/../new.txt to resolve. Its dots come before the file
  // name, and the default name must still be new.DLT, with only the file's own extension replaced.
  fs::create_directory(dir_.File("v1.2"));
  // S and B pick Save and Both by hot key; x answers the closing message.
  Run("old.txt", "v1.2/../new.txt", {"S", "B", "x"});
  EXPECT_EQ(Read("old.CMP"), kCompositeFile);
  EXPECT_EQ(Read("new.DLT"), kDeltaFile);
  EXPECT_TRUE(Showed("Done saving files...."));
  EXPECT_EQ(terminal.keys_left(), 0);
  EXPECT_EQ(screen.depth, 0);
  EXPECT_FALSE(terminal.cursor().visible);
}

TEST_F(FileServTest, EscAtEachQuestionWritesNothing) {
  // The four runs stop at the first menu, at the listing question of a save, at that of a print,
  // and at the port question. Only the first list names its type; the other braces take it over.
  for (auto keys : {std::vector<std::string>{kEsc}, {"S", kEsc}, {"P", kEsc}, {"P", "B", kEsc}}) {
    for (const std::string& key : keys) terminal.QueueLateKeys({key});
    FileServRequest request{"old.txt", "new.txt", 3, 5, 1, 2, &source_, &ports_};
    FileServ(ui, request);
    EXPECT_EQ(terminal.keys_left(), 0);
  }
  EXPECT_FALSE(Exists("old.CMP"));
  EXPECT_FALSE(Exists("new.DLT"));
  EXPECT_FALSE(Exists("LPT1.PRN"));
  EXPECT_FALSE(Showed("Done saving files...."));
}

struct OverwriteCase {
  const char* name;
  std::vector<std::string> answers;  // after "S", "C"
  const char* written;                // the file that gets the Composite; "" for none
  bool old_kept;                      // old.CMP keeps its bytes
};

class OverwriteTest : public FileServTest, public ::testing::WithParamInterface<OverwriteCase> {};

// old.CMP is the default name for old.txt, so the question comes up at once. taken.CMP is there
// for the case that types a second existing name.
TEST_P(OverwriteTest, AnswersToTheOverwriteQuestion) {
  dir_.Write("old.CMP", "old bytes");
  dir_.Write("taken.CMP", "taken bytes");
  for (const std::string& key : {std::string("S"), std::string("C")}) terminal.QueueLateKeys({key});
  for (const std::string& key : GetParam().answers) {
    if (key.size() > 1 && key[0] != '\0') {
      for (char c : key) terminal.QueueLateKeys({PlainKey(c)});
    } else {
      terminal.QueueLateKeys({key});
    }
  }
  FileServRequest request{"old.txt", "new.txt", 3, 5, 1, 2, &source_, &ports_};
  FileServ(ui, request);
  EXPECT_TRUE(Showed("old.CMP exists--Overwrite? Y)es"));
  // One comparison checks both ways: the old bytes must be there when the case keeps them and gone
  // when it does not.
  EXPECT_EQ(Read("old.CMP") == "old bytes", GetParam().old_kept);
  // Tests the first character, so the empty string stands for a cancelled save.
  if (*GetParam().written) {
    EXPECT_EQ(Read(GetParam().written), kCompositeFile);
    EXPECT_TRUE(Showed("Done saving files...."));
  } else {
    EXPECT_EQ(Read("taken.CMP"), "taken bytes");
    EXPECT_FALSE(Showed("Done saving files...."));
  }
  EXPECT_EQ(terminal.keys_left(), 0);
}

// Where a file is written, the final x answers the closing message; the cancelled cases have no
// such message and no such key. For taken.CMP, n opens the entry, the typed name raises the
// question again, and y accepts it. Enter on an empty entry gives an empty name, which ends the
// save just as Esc does.
INSTANTIATE_TEST_SUITE_P(
    Answers, OverwriteTest,
    ::testing::Values(
        OverwriteCase{"LowerYReplaces", {"y", "x"}, "old.CMP", false},
        OverwriteCase{"UpperYReplaces", {"Y", "x"}, "old.CMP", false},
        OverwriteCase{"OtherKeyOpensTheNameEntry", {"n", "fresh.CMP", kEnter, "x"}, "fresh.CMP",
                      true},
        OverwriteCase{"EscOpensTheNameEntryToo", {kEsc, "Fresh.cmp", kEnter, "x"}, "Fresh.cmp",
                      true},
        OverwriteCase{"ANewNameThatExistsIsAskedAgain",
                      {"n", "taken.CMP", kEnter, "y", "x"}, "taken.CMP", true},
        OverwriteCase{"EscInTheEntryCancels", {"n", kEsc}, "", true},
        OverwriteCase{"EmptyEntryCancels", {"n", kEnter}, "", true}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(FileServTest, ANameOfAnInputFileIsRefusedAndTheEntryOpens) {
  dir_.Write("x.CMP", kInput);
  dir_.Write("x.DLT", "old delta");
  // A link has a different name but is the same file, so comparing names alone would let old.txt
  // be overwritten.
  fs::create_symlink(dir_.File("old.txt"), dir_.File("alias"));
  // old.CMP is free and needs no answer. x.DLT exists, so n opens the entry; alias is refused, the
  // next x answers that message, and safe.DLT is typed into the entry that opens again.
  Run("old.txt", "x.CMP", {"S", "B",                // old.CMP is new; x.DLT exists
                           "n", "alias", kEnter,    // a link to File1
                           "x", "safe.DLT", kEnter, "x"});
  EXPECT_TRUE(Showed("Output file would overwrite"));
  EXPECT_TRUE(Showed("<< Saving files... >>"));  // above the name entry
  EXPECT_TRUE(Showed(" Input the name of the file for the screen"));
  EXPECT_EQ(Read("old.txt"), kInput);
  EXPECT_EQ(Read("x.DLT"), "old delta");
  EXPECT_EQ(Read("old.CMP"), kCompositeFile);
  EXPECT_EQ(Read("safe.DLT"), kDeltaFile);
  EXPECT_EQ(terminal.keys_left(), 0);
}

TEST_F(FileServTest, DefaultCompositeNameThatIsFile2IsRefused) {
  dir_.Write("x.CMP", kInput);
  // x.txt is never created: only its name matters here, as it gives the default x.CMP, which is
  // the second compared file. The refusal comes without an overwrite question, so the first x
  // answers the message.
  Run("x.txt", "x.CMP", {"S", "C", "x", "other.CMP", kEnter, "x"});
  EXPECT_TRUE(Showed("Output file would overwrite"));
  EXPECT_EQ(Read("x.CMP"), kInput);
  EXPECT_EQ(Read("other.CMP"), kCompositeFile);
}

TEST_F(FileServTest, DeltaNamedLikeTheCompositeIsAskedAbout) {
  dir_.Write("new.DLT", "old delta");
  // Names are chosen before anything is written, so old.CMP is not on disk yet when it is typed
  // for the Delta. The question appears because the service remembers the Composite's name. Both
  // questions are answered n, and d.DLT is taken at last.
  Run("old.txt", "new.txt", {"S", "B", "n", "old.CMP", kEnter, "n", "d.DLT", kEnter, "x"});
  EXPECT_TRUE(Showed("old.CMP exists--Overwrite?"));
  EXPECT_EQ(Read("old.CMP"), kCompositeFile);
  EXPECT_EQ(Read("d.DLT"), kDeltaFile);
  EXPECT_EQ(Read("new.DLT"), "old delta");
}

TEST_F(FileServTest, DiskFailureShowsTheDiskBoxAndAbortReportsNoSuccess) {
  dir_.Write("old.CMP", "old bytes");
  // The name is accepted because no such file exists; only the write fails, as its folder is
  // missing. A then chooses Abort, and with no closing message there is no further key.
  Run("old.txt", "new.txt", {"S", "C", "n", "no/such/folder.CMP", kEnter, "A"});
  EXPECT_TRUE(Showed("Error occured while trying to access"));
  EXPECT_FALSE(Showed("Done saving files...."));
  EXPECT_EQ(terminal.keys_left(), 0);
  EXPECT_EQ(screen.depth, 0);
}

TEST_F(FileServTest, PrintBothThroughTheCommandOfThePort) {
  std::string out = dir_.File("printed");
  ::setenv("PARVEX_LPT2", ("cat > '" + out + "'").c_str(), 1);
  Run("old.txt", "new.txt", {"P", "B", "2"});
  ::unsetenv("PARVEX_LPT2");
  // Each printed job equals its saved file with the last byte replaced by a form feed, so the two
  // listings follow each other on separate pages.
  std::string composite = kCompositeFile.substr(0, kCompositeFile.size() - 1) + "\f";
  std::string delta = kDeltaFile.substr(0, kDeltaFile.size() - 1) + "\f";
  EXPECT_EQ(Read("printed"), composite + delta);
  EXPECT_EQ(terminal.keys_left(), 0);
}

TEST_F(FileServTest, PrintDeltaToTheSpoolFileOfLpt4) {
  // No command is set here for the fourth port, so the lines land in LPT4.PRN in the current
  // directory.
  Run("old.txt", "new.txt", {"P", "D", "4"});
  EXPECT_EQ(Read("LPT4.PRN"), kDeltaFile.substr(0, kDeltaFile.size() - 1) + "\f");
}

TEST_F(FileServTest, PrintingPipeToAFailingCommandShowsThePrintingBox) {
  ::setenv("PARVEX_LPT1", "cat >/dev/null; exit 4", 1);
  // The command reads its whole input before it exits with 4, so the failure shows in the exit
  // status and not while lines are being written. A ends the job through Abort.
  Run("old.txt", "new.txt", {"P", "C", "1", "A"});
  ::unsetenv("PARVEX_LPT1");
  EXPECT_TRUE(Showed("Error occured while trying to print."));
  EXPECT_EQ(terminal.keys_left(), 0);
  EXPECT_EQ(screen.depth, 0);
}

}  // namespace
}  // namespace parvex
