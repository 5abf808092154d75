// The built parvex's file selection, saving and printing as a user meets them in a real
// terminal (tmux at 80x25): files picked in the grid and by typing, a change of folder,
// one file browsed, and every screen left with Esc with exit status 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/parvex_tmux_fixture_for_test.h"
#include "app/tmux_session_for_test.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using testing_util::TmuxSession;

// How long EscapeOut looks for the end of the run before each further Esc. With kMostScreens = 8
// it sends at most eight Escs and spends at most 8 x 700 ms = 5.6 s in these waits.
constexpr std::chrono::milliseconds kEscapeWait{700};
constexpr int kMostScreens = 8;

// Binary mode keeps the \r\n line ends and any end-of-file byte as they are. A file that cannot be
// opened reads as an empty string, so a missing one shows up as a failed comparison and not as an
// error here.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The saved listings expected of the comparison of alpha.txt with beta.txt.
std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(PARVEX_SOURCE_DIR) + "/app/testdata/saved/" + name);
}

using testing_util::ParvexPath;

// Every test gets its own folder and its own shell in tmux, so files saved by one test are not
// seen by another. The tests work in steps: send a key, then wait for a text of the next screen
// before the next key, since a key sent too early could reach the wrong screen.
class FilesInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a fatal failure in SetUp keeps the test body from running, so the tests may use
    // session_ without a check.
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    // The pair differs in its second line alone, "two" against "2". One line of three is enough
    // for parvex to call the files not closely related, and the tests that compare them must first
    // end that message with a key.
    folder_.Write("alpha.txt", "one\r\ntwo\r\nthree\r\n");
    folder_.Write("beta.txt", "one\r\n2\r\nthree\r\n");
    std::filesystem::create_directory(folder_.File("sub"));
    folder_.Write("sub/inner.txt", "first inner line\r\nsecond inner line\r\n");
    session_ = std::make_unique<TmuxSession>(folder_.path());
    ASSERT_TRUE(session_->started());
  }

  // Starts parvex from the shell with arguments; its status is echoed when it ends.
  void Start(const std::string& arguments = "", const std::string& environment = "") {
    // environment stands directly before the program's path, so it must end in a blank when it is
    // not empty. The typed line itself holds "status=$?", so the text "status=0" can come only
    // from the echo's output.
    session_->TypeLine(environment + ParvexPath() + (arguments.empty() ? "" : " " + arguments) +
                       "; echo status=$?");
  }
  void Type(const std::string& text) {
    // Each character goes as a key of its own: "be" is sent as "-l b" and "-l e". The -l is tmux's
    // flag for literal text, which keeps a character from being read as a key name; a blank is
    // sent by its name instead.
    for (char c : text) session_->Key(c == ' ' ? "Space" : std::string("-l ") + c);
  }
  // Presses Esc screen after screen until the program has ended; true when its status was 0.
  bool EscapeOut() {
    // The status is looked for before each Esc, so that no Esc is sent once the shell is back.
    // With two screens open, the first two rounds each send an Esc and the third finds the status.
    for (int i = 0; i < kMostScreens; ++i) {
      if (session_->WaitFor("status=", true, kEscapeWait)) break;
      session_->Key("Escape");
    }
    // The loop's "status=" may also match the command line when the shell's screen returns, so the
    // result rests on this second, exact wait. Another status, or a program still running after
    // the last Esc, gives false.
    return session_->WaitFor("status=0");
  }
  // With shown false it waits for the text to leave the screen, which tells that a box or message
  // has been closed.
  bool Wait(const std::string& text, bool shown = true) { return session_->WaitFor(text, shown); }
  // From the Function Bar: F6, Save Files, Both, and the key that ends the message.
  void SaveBoth() {
    // A failed ASSERT leaves just this helper and not the test that called it, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE to stop there too.
    session_->Key("F6");
    ASSERT_TRUE(Wait("Save Files")) << session_->Screen();
    session_->Key("s");
    ASSERT_TRUE(Wait("Select the file to print or save:")) << session_->Screen();
    session_->Key("b");
    ASSERT_TRUE(Wait("Done saving files....")) << session_->Screen();
    session_->Key("Space");
  }
  // In a file selection: F8, the folder's name typed into its box, and Enter.
  void ChangeFolderTo(const std::string& folder) {
    session_->Key("F8");
    ASSERT_TRUE(Wait(" Input the name of the new directory.")) << session_->Screen();
    Type(folder);
    session_->Key("Enter");
  }

  // Members are destroyed in reverse order, so the session goes before the folder its shell was
  // started in. Keep folder_ declared first.
  ScratchDirectory folder_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(FilesInTmux, File1PickedInTheGridAndFile2ByTypingThenCompared) {
  Start();
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("3");
  ASSERT_TRUE(Wait("<< Select or Type in the Master File >>")) << session_->Screen();
  EXPECT_TRUE(Wait("F1< Help >                                F8< Change Dir >,"));
  EXPECT_TRUE(Wait("alpha.txt        beta.txt"));
  // The cursor starts on the first name in the grid, so Enter alone takes alpha.txt.
  EXPECT_TRUE(Wait("/alpha.txt")) << session_->Screen();  // the name field, a full name
  session_->Key("Enter");
  ASSERT_TRUE(Wait("<< Select or Type in the Simi-clone File >>")) << session_->Screen();
  // Typing moves from the grid to the name field. No file is called "be", so the comparison that
  // follows shows that these two letters led to beta.txt.
  Type("be");
  ASSERT_TRUE(Wait("<< Any Cursor Arrow Returns to Select >>")) << session_->Screen();
  session_->Key("Enter");
  ASSERT_TRUE(Wait("These files are not closely related....")) << session_->Screen();
  session_->Key("Space");
  ASSERT_TRUE(Wait("F2< Composite >")) << session_->Screen();
  session_->Key("F3");
  ASSERT_TRUE(Wait("<< Delta >>")) << session_->Screen();
  // The changed second line appears in the Delta as a pair of old and new text, marked with "Was".
  EXPECT_TRUE(Wait("Was")) << session_->Screen();
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
}

TEST_F(FilesInTmux, F8IntoASubfolderAndBrowseAFileThere) {
  Start();
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("2");
  ASSERT_TRUE(Wait("<< Select or type in File1 >>")) << session_->Screen();
  ChangeFolderTo("sub");
  ASSERT_TRUE(Wait("inner.txt")) << session_->Screen();
  EXPECT_TRUE(Wait("/sub/inner.txt"));
  session_->Key("Enter");
  ASSERT_TRUE(Wait("<< Select or type in File2--Alt F10 cancels File2 >>")) << session_->Screen();
  // M-F10 is tmux's name for Alt F10. Without a File2 nothing is compared, and F2 on the Function
  // Bar then opens File1 and not the Composite.
  session_->Key("M-F10");
  ASSERT_TRUE(Wait("F2< File1 >")) << session_->Screen();
  session_->Key("F2");
  ASSERT_TRUE(Wait("first inner line")) << session_->Screen();
  EXPECT_TRUE(Wait("second inner line"));
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
}

TEST_F(FilesInTmux, OneFileBrowsedWithAltF10) {
  Start();
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("2");
  ASSERT_TRUE(Wait("<< Select or type in File1 >>")) << session_->Screen();
  session_->Key("Right");
  ASSERT_TRUE(Wait("/beta.txt")) << session_->Screen();
  session_->Key("Enter");
  ASSERT_TRUE(Wait("Alt F10 cancels File2")) << session_->Screen();
  session_->Key("M-F10");
  ASSERT_TRUE(Wait("F2< File1 >")) << session_->Screen();
  session_->Key("F2");
  // Both files hold the line "three", so it shows only that lines are painted; the title checked
  // next tells which file they come from.
  ASSERT_TRUE(Wait("three")) << session_->Screen();
  EXPECT_TRUE(Wait("beta.txt"));  // the view's title names the file
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
}

TEST_F(FilesInTmux, ComparedFromTheCommandLineAndBothSavedWithTheDefaultNames) {
  Start("alpha.txt beta.txt");
  ASSERT_TRUE(Wait("These files are not closely related....")) << session_->Screen();
  session_->Key("Space");
  ASSERT_TRUE(Wait("F6< Files >")) << session_->Screen();
  ASSERT_NO_FATAL_FAILURE(SaveBoth());
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
  // The default names are File1's with .CMP for the Composite and File2's with .DLT for the Delta.
  // The bytes are read after the program has ended, so nothing is still being written.
  EXPECT_EQ(folder_.Read("alpha.CMP"), Fixture("alpha.CMP"));
  EXPECT_EQ(folder_.Read("beta.DLT"), Fixture("beta.DLT"));
}

// Files of more than 9999 lines widen the listings' numbers to W = 6 columns, in decimal,
// however the records are kept while they are compared.
TEST_F(FilesInTmux, ALongPairIsSavedWithItsNumbersInSixDecimalColumns) {
  std::string first, second;
  for (int i = 1; i <= 12000; ++i) {
    first += "line " + std::to_string(i) + "\r\n";
    second += (i == 5000 ? std::string("other text") : "line " + std::to_string(i)) + "\r\n";
  }
  folder_.Write("long1.txt", first);
  folder_.Write("long2.txt", second);
  Start("long1.txt long2.txt");
  ASSERT_TRUE(Wait("F6< Files >")) << session_->Screen();
  ASSERT_NO_FATAL_FAILURE(SaveBoth());
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
  const std::string composite = folder_.Read("long1.CMP");
  const std::string delta = folder_.Read("long2.DLT");
  // The leading \r\n ties the number to the start of a line: " 12000" is one blank and five
  // digits, "  5000" two blanks and four, six columns each. In code page 437 the bytes 0xB3 and
  // 0xE6 are the │ and µ seen on the screen.
  EXPECT_NE(composite.find("\r\n 12000     \xB3line 12000      \r\n"), std::string::npos);
  EXPECT_NE(delta.find("\r\n  5000\xE6"), std::string::npos) << delta.substr(0, 400);
}

TEST_F(FilesInTmux, BothPrintedThroughThePortsCommand) {
  // The port's command gets the listing on its standard input and runs in the start folder, where
  // "printed" is then found.
  Start("alpha.txt beta.txt", "PARVEX_LPT3='cat > printed' ");
  ASSERT_TRUE(Wait("These files are not closely related....")) << session_->Screen();
  session_->Key("Space");
  ASSERT_TRUE(Wait("F6< Files >")) << session_->Screen();
  session_->Key("F6");
  ASSERT_TRUE(Wait("Save Files")) << session_->Screen();
  session_->Key("p");
  ASSERT_TRUE(Wait("Select the file to print or save:")) << session_->Screen();
  session_->Key("b");
  ASSERT_TRUE(Wait("Lpt3:")) << session_->Screen();
  session_->Key("3");
  ASSERT_TRUE(Wait("Lpt3:", false)) << session_->Screen();
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
  // The saved files' bytes, each ended by a form feed instead of the end-of-file byte.
  std::string composite = Fixture("alpha.CMP");
  std::string delta = Fixture("beta.DLT");
  composite.back() = '\f';
  delta.back() = '\f';
  // The shell empties "printed" each time the command starts, so finding both listings there shows
  // that one run of it took them both, the Composite first.
  EXPECT_EQ(folder_.Read("printed"), composite + delta);
}

TEST_F(FilesInTmux, APrintAfterAChangeOfFolderSpoolsIntoTheStartFolder) {
  if (std::filesystem::exists("/dev/lp0")) GTEST_SKIP() << "LPT1 is a printer device here";
  folder_.Write("sub/other.txt", "first inner line\r\nanother line\r\n");
  // env -u takes the variable away even if the shell running the tests has it set; a command for
  // the port would otherwise receive the print in place of LPT1.PRN.
  Start("", "env -u PARVEX_LPT1 ");
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("3");
  ASSERT_TRUE(Wait("<< Select or Type in the Master File >>")) << session_->Screen();
  ChangeFolderTo("sub");
  ASSERT_TRUE(Wait("inner.txt")) << session_->Screen();
  session_->Key("Enter");
  ASSERT_TRUE(Wait("<< Select or Type in the Simi-clone File >>")) << session_->Screen();
  // The grid lists inner.txt before other.txt, so one step to the right picks the second file of
  // the subfolder.
  session_->Key("Right");
  session_->Key("Enter");
  ASSERT_TRUE(Wait("These files are not closely related....")) << session_->Screen();
  session_->Key("Space");
  ASSERT_TRUE(Wait("F6< Files >")) << session_->Screen();
  session_->Key("F6");
  ASSERT_TRUE(Wait("Save Files")) << session_->Screen();
  session_->Key("p");
  ASSERT_TRUE(Wait("Select the file to print or save:")) << session_->Screen();
  session_->Key("d");
  ASSERT_TRUE(Wait("Lpt1:")) << session_->Screen();
  session_->Key("1");
  ASSERT_TRUE(Wait("Lpt1:", false)) << session_->Screen();
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
  // The file must lie where parvex was started, although both compared files came from "sub" and
  // that was the current choice when the print was made.
  EXPECT_NE(folder_.Read("LPT1.PRN").find("<< Delta >>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("sub/LPT1.PRN")));
}

TEST_F(FilesInTmux, ASaveOverAnInputFileIsRefused) {
  folder_.Write("alpha.CMP", "one\r\n2\r\nthree\r\n");  // File2: the Composite's default name
  Start("alpha.txt alpha.CMP");
  ASSERT_TRUE(Wait("These files are not closely related....")) << session_->Screen();
  session_->Key("Space");
  ASSERT_TRUE(Wait("F6< Files >")) << session_->Screen();
  session_->Key("F6");
  ASSERT_TRUE(Wait("Save Files")) << session_->Screen();
  session_->Key("s");
  ASSERT_TRUE(Wait("Select the file to print or save:")) << session_->Screen();
  session_->Key("c");
  ASSERT_TRUE(Wait("Output file would overwrite")) << session_->Screen();
  // The refusal leads back to the name box, so another name could be given. Esc gives the save up,
  // and the box must be gone before EscapeOut starts to count screens.
  session_->Key("Space");
  ASSERT_TRUE(Wait(" Input the name of the file for the screen")) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(Wait(" Input the name of the file for the screen", false)) << session_->Screen();
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
  EXPECT_EQ(folder_.Read("alpha.CMP"), "one\r\n2\r\nthree\r\n");
}

TEST_F(FilesInTmux, AnOptionChangedOnTheOptionScreenIsSavedInTheProfileAtEsc) {
  // A per-user copy of the built profile, so that the build's own stays as it is.
  std::string config = folder_.File("config");
  std::filesystem::create_directories(config + "/parvex");
  std::string profile = config + "/parvex/Parvex.prf";
  const char* binary_dir = std::getenv("PARVEX_BINARY_DIR");
  std::string built = std::string(binary_dir ? binary_dir : PARVEX_BINARY_DIR) + "/app/Parvex.prf";
  std::filesystem::copy_file(built, profile);
  std::string environment = "XDG_CONFIG_HOME='" + config + "' ";
  // The whole label is matched, dots included, because "On" by itself could be found in the line
  // of another option.
  const std::string kOn = "Ignore line numbers .................. On";

  Start("", environment);
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("4");
  ASSERT_TRUE(Wait("Ignore line numbers .................. Off")) << session_->Screen();
  // The option screen opens with the cursor on this option, so Space switches it without any move.
  session_->Key("Space");
  ASSERT_TRUE(Wait(kOn)) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("Escape");
  ASSERT_TRUE(Wait("status=0")) << session_->Screen();
  EXPECT_NE(ReadBytes(profile), ReadBytes(built));

  // The first run's "status=0" has to leave the shell's screen; otherwise EscapeOut could take it
  // for the status of the second run.
  session_->TypeLine("clear");
  ASSERT_TRUE(Wait("status=0", false)) << session_->Screen();
  Start("", environment);  // the next run reads the saved option back
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("4");
  EXPECT_TRUE(Wait(kOn)) << session_->Screen();
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
}

TEST_F(FilesInTmux, AMissingFolderIsRefusedAndEscLeavesEveryScreen) {
  Start();
  ASSERT_TRUE(Wait("<< Function Select >>")) << session_->Screen();
  session_->Key("3");
  ASSERT_TRUE(Wait("<< Select or Type in the Master File >>")) << session_->Screen();
  ChangeFolderTo("nope");
  ASSERT_TRUE(Wait("Directory does not exist.")) << session_->Screen();
  // This Esc must lead back to the file selection, not out of the program: a refused folder leaves
  // the user free to choose again.
  session_->Key("Escape");
  ASSERT_TRUE(Wait("F8< Change Dir >,")) << session_->Screen();
  EXPECT_TRUE(EscapeOut()) << session_->Screen();
  // The saved screen's file must not outlive a run that ended normally.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("Parvex.scr")));
}

}  // namespace
}  // namespace parvex
