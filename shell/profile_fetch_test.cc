// Tests of FetchOptions: the profile found and loaded, and the boxes of a missing or refused
// profile with the abort signal that ends the run.
#include "shell/profile_fetch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/profile_for_test.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_text.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

class FetchOptionsTest : public testing::Test {
 protected:
  FetchOptionsTest() : ui(terminal, screen, host) {}
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "bin");
    places = ProfilePlacesFor(nullptr, (dir.path() / "home").c_str(),
                              (dir.path() / "bin" / "parvex").string());
    folder = (dir.path() / "bin").string() + "/";
    for (int row = 1; row <= 10; ++row) {
      PrintAt(terminal.cells(), std::string(80, '.'), 0, row, 1, 0x07);
    }
    terminal.QueueLateKeys({"x"});
  }
  // The box rows 3 to 9 from its left column less one, cut to the box's width plus two.
  std::string BoxDump(int left, int right) const {
    return DumpText(terminal.cells(), {3, left - 1, 9, right + 1});
  }

  ScratchDirectory dir;
  HeadlessTerminal terminal;
  ShellScreen screen;
  QuietHost host;
  UiContext ui;
  ProfilePlaces places;
  std::string folder;
  Profile profile;
};

TEST_F(FetchOptionsTest, LoadsTheProfileBesideTheProgram) {
  dir.Write("bin/Parvex.prf", BuiltProfileBytes());
  EXPECT_EQ(FetchOptions(ui, places, profile), FetchOutcome::kLoaded);
  EXPECT_EQ(profile.path, places.beside_program);
  EXPECT_EQ(profile.loaded[6], "On ");
  EXPECT_FALSE(host.aborted());
  EXPECT_EQ(terminal.keys_left(), 1);  // no box waited for a key
}

TEST_F(FetchOptionsTest, AMissingProfileShowsItsBoxAndEndsTheRun) {
  // A short folder name keeps the box readable in the test: the folder is shown as it is.
  places.program_folder = "/opt/pv/";
  places.beside_program = dir.File("bin/Parvex.prf");
  EXPECT_EQ(FetchOptions(ui, places, profile), FetchOutcome::kMissing);
  EXPECT_TRUE(host.aborted());
  EXPECT_EQ(terminal.keys_left(), 0);
  // "Profile not in /opt/pv/ path press" is 34 characters: columns 21 to 57.
  EXPECT_EQ(BoxDump(21, 57),
            ".......................................\n"
            ".┌───────────────────────────────────┐.\n"
            ".│Profile not in /opt/pv/ path press │.\n"
            ".│any key to return to DOS           │.\n"
            ".│                                   │.\n"
            ".└───────────────────────────────────┘.\n"
            ".......................................");
  EXPECT_EQ(DumpAttributes(terminal.cells(), {4, 21, 5, 23}, {{0x1E, 'F'}, {0x07, '.'}}),
            "FFF\n"
            "F..");
}

TEST_F(FetchOptionsTest, ARefusedProfileNamesTheFileAndWhatIsWrong) {
  std::string bytes = BuiltProfileBytes();
  PutWord(bytes, profile_layout::kWordRecordLength, 60);
  dir.Write("bin/Parvex.prf", bytes);
  places.beside_program = "bin/Parvex.prf";  // relative, for a short line in the box
  WorkingDirectoryGuard back;
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(FetchOptions(ui, places, profile), FetchOutcome::kRefused);
  EXPECT_TRUE(host.aborted());
  // "Profile bin/Parvex.prf is refused:" is 34 characters: columns 21 to 57.
  EXPECT_EQ(BoxDump(21, 57),
            ".......................................\n"
            ".┌───────────────────────────────────┐.\n"
            ".│Profile bin/Parvex.prf is refused: │.\n"
            ".│its record length is 60, not 54;   │.\n"
            ".│press any key to return to DOS     │.\n"
            ".└───────────────────────────────────┘.\n"
            ".......................................");
}

TEST_F(FetchOptionsTest, TheUsersOwnCopyComesFirst) {
  dir.Write("bin/Parvex.prf", BuiltProfileBytes());
  std::string own = BuiltProfileBytes();
  PutValues(own, 3, "On ", "Off");
  std::filesystem::create_directories(dir.path() / "home" / ".config" / "parvex");
  dir.Write("home/.config/parvex/Parvex.prf", own);
  EXPECT_EQ(FetchOptions(ui, places, profile), FetchOutcome::kLoaded);
  EXPECT_EQ(profile.path, places.per_user);
  EXPECT_EQ(profile.Value(3), "On ");
}

TEST(ProfileBoxTest, ALongPathIsCutToTheScreen) {
  HeadlessTerminal terminal;
  ShellScreen screen;
  QuietHost host;
  UiContext ui(terminal, screen, host);
  ShowProfileBox(ui, MissingProfileLines("/" + std::string(100, 'd') + "/"));
  // The box spans the whole width; nothing is written past column 80 into row 6.
  EXPECT_EQ(terminal.cells().Char(0, 4, 1), 0xDA);
  EXPECT_EQ(terminal.cells().Char(0, 4, 80), 0xBF);
  EXPECT_EQ(terminal.cells().Char(0, 5, 80), 0xB3);
  EXPECT_EQ(terminal.cells().Char(0, 6, 2), 'a');
}

}  // namespace
}  // namespace parvex
