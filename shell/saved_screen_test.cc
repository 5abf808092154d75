// Tests of the saved screen Parvex.scr: written at start, read back and deleted at exit.
#include "shell/saved_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "toolbox/system/scratch_directory_for_test.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;

// The saved file's name is relative, so each test works in a scratch directory made current by
// SetUp. The guard is declared before that directory, so it is constructed first and destroyed
// after it.
class SavedScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(start.File("elsewhere"));
    fs::current_path(start.path());
    display.valid = true;
    display.start_lines = 25;
    // All 50 rows are filled, more than the 25 saved, so tests can also use a taller screen or
    // look past the saved part. Text and attribute both differ from row to row, so a misplaced row
    // would show.
    for (int row = 1; row <= 50; ++row) {
      PrintAt(cells, "user's row " + std::to_string(row), 0, row, 1,
              static_cast<Attribute>(row));
    }
  }
  // Characters and attributes alternate in these bytes, 160 to a row, so n = 4000 covers 25 rows.
  std::string FirstBytes(const CellStore& c, int n) const {
    return std::string(reinterpret_cast<const char*>(c.bytes().data()), n);
  }

  WorkingDirectoryGuard guard;
  ScratchDirectory start;
  CellStore cells;
  DisplayState display;
  SavedScreen saved;
};

TEST_F(SavedScreenTest, SavesTheStartRowsRawInTheCurrentDirectory) {
  ASSERT_EQ(saved.Save(cells, display), kOk);
  EXPECT_TRUE(saved.saved());
  EXPECT_EQ(start.Read("Parvex.scr"), FirstBytes(cells, 25 * 160));
  // The scratch path may itself lead through a link, so it is resolved before it is compared.
  EXPECT_EQ(saved.start_directory(), fs::canonical(start.path()).string());
}

TEST_F(SavedScreenTest, AScreenStartedIn43RowsSavesThemAll) {
  display.start_lines = 43;
  ASSERT_EQ(saved.Save(cells, display), kOk);
  EXPECT_EQ(start.Read("Parvex.scr").size(), 43u * 160);
}

TEST_F(SavedScreenTest, ALeftoverFileIsReplaced) {
  // The leftover is longer than the 4000 bytes of the new file; writing over it without removing
  // it would leave a tail of 5000.
  start.Write("Parvex.scr", std::string(9000, 'x'));
  ASSERT_EQ(saved.Save(cells, display), kOk);
  EXPECT_EQ(start.Read("Parvex.scr"), FirstBytes(cells, 4000));
}

TEST_F(SavedScreenTest, AnInvalidScreenIsNotSaved) {
  display.valid = false;
  // An invalid display is no error: Save returns kOk before it reads the directory, and only
  // saved() tells that nothing was kept.
  ASSERT_EQ(saved.Save(cells, display), kOk);
  EXPECT_FALSE(saved.saved());
  EXPECT_FALSE(fs::exists(start.File("Parvex.scr")));
}

TEST_F(SavedScreenTest, RestoreGoesBackToTheStartDirectoryPutsTheRowsBackAndDeletesTheFile) {
  CellStore before = cells;
  ASSERT_EQ(saved.Save(cells, display), kOk);
  // Overwriting the cells makes sure that the rows compared below come from Restore.
  cells.Fill('#', 0x4F);
  // From here the relative name would not find the file, so Restore has to change directory before
  // it reads or deletes.
  fs::current_path(start.File("elsewhere"));
  ASSERT_EQ(saved.Restore(cells), kOk);
  EXPECT_EQ(fs::current_path(), fs::canonical(start.path()));
  EXPECT_EQ(FirstBytes(cells, 4000), FirstBytes(before, 4000));
  EXPECT_EQ(cells.Char(0, 26, 1), '#');  // rows past the start rows were never saved
  EXPECT_FALSE(fs::exists(start.File("Parvex.scr")));
  EXPECT_FALSE(saved.saved());
}

TEST_F(SavedScreenTest, RestoreWithoutASaveDoesNothing) {
  CellStore before = cells;
  ASSERT_EQ(saved.Restore(cells), kOk);
  EXPECT_FALSE(fs::exists(start.File("Parvex.scr")));
  EXPECT_TRUE(std::equal(cells.bytes().begin(), cells.bytes().end(), before.bytes().begin()));
}

TEST_F(SavedScreenTest, AVanishedFileIsStoodInForByTheCopyInMemory) {
  CellStore before = cells;
  ASSERT_EQ(saved.Save(cells, display), kOk);
  fs::remove(start.File("Parvex.scr"));
  cells.Fill('#', 0x4F);
  // in_file() is still true, but the open fails, so the rows come from memory. The delete that
  // follows finds no file either, and its result is ignored.
  ASSERT_EQ(saved.Restore(cells), kOk);
  EXPECT_EQ(FirstBytes(cells, 4000), FirstBytes(before, 4000));
  EXPECT_FALSE(fs::exists(start.File("Parvex.scr")));
}

TEST_F(SavedScreenTest, TheFileIsPrivate) {
  ASSERT_EQ(saved.Save(cells, display), kOk);
  EXPECT_TRUE(saved.in_file());
  fs::perms perms = fs::status(start.File("Parvex.scr")).permissions();
  // The mask keeps the nine permission bits and drops the set-id and sticky bits.
  EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// A link planted under the saved screen's name is never written through: the file it points
// to stays as it was, the link stays, and the screen is kept in memory and comes back.
TEST_F(SavedScreenTest, ASymbolicLinkIsNeverFollowed) {
  std::string victim = start.Write("victim.txt", "precious\n");
  fs::create_symlink(victim, start.File("Parvex.scr"));
  CellStore before = cells;
  // RemoveLeftover passes over the link and the file cannot be made new. As nothing was created,
  // Save deletes nothing either.
  ASSERT_EQ(saved.Save(cells, display), kOk);
  EXPECT_TRUE(saved.saved());
  EXPECT_FALSE(saved.in_file());
  cells.Fill('#', 0x4F);
  // With in_file() false, Restore neither opens nor deletes anything under that name.
  ASSERT_EQ(saved.Restore(cells), kOk);
  EXPECT_EQ(FirstBytes(cells, 4000), FirstBytes(before, 4000));
  EXPECT_EQ(start.Read("victim.txt"), "precious\n");
  EXPECT_TRUE(fs::is_symlink(start.File("Parvex.scr")));
}

// Something that is not a regular file under the name (here a folder) is left alone; the
// program runs on with the copy in memory.
TEST_F(SavedScreenTest, ANameTakenByAFolderKeepsTheScreenInMemory) {
  fs::create_directory(start.File("Parvex.scr"));
  CellStore before = cells;
  ASSERT_EQ(saved.Save(cells, display), kOk);
  EXPECT_FALSE(saved.in_file());
  cells.Fill('#', 0x4F);
  ASSERT_EQ(saved.Restore(cells), kOk);
  EXPECT_EQ(FirstBytes(cells, 4000), FirstBytes(before, 4000));
  EXPECT_TRUE(fs::is_directory(start.File("Parvex.scr")));
}

TEST_F(SavedScreenTest, AReadOnlyStartDirectoryKeepsTheScreenInMemory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  // Without write permission the directory can still be entered and read, but no file can be made
  // in it.
  fs::permissions(start.path(), fs::perms::owner_read | fs::perms::owner_exec);
  CellStore before = cells;
  Status status = saved.Save(cells, display);
  // Write permission comes back before the first assertion, because a failed ASSERT leaves the
  // test at once and the directory would stay read-only.
  fs::permissions(start.path(), fs::perms::owner_all);
  ASSERT_EQ(status, kOk);
  EXPECT_FALSE(saved.in_file());
  EXPECT_FALSE(fs::exists(start.File("Parvex.scr")));
  cells.Fill('#', 0x4F);
  ASSERT_EQ(saved.Restore(cells), kOk);
  EXPECT_EQ(FirstBytes(cells, 4000), FirstBytes(before, 4000));
}

TEST_F(SavedScreenTest, AStartDirectoryThatIsGoneStopsTheSave) {
  fs::current_path(start.File("elsewhere"));
  // The process still stands in the removed directory, so asking for its path fails and Save
  // returns before any rows are kept.
  fs::remove(start.File("elsewhere"));
  Status status = saved.Save(cells, display);
  EXPECT_GT((status).number(), 0);
  EXPECT_FALSE(saved.saved());
  // The message is checked with a fixed status, not the one returned above. ENOENT is 2, so the
  // 258 shown is the status's own number, not the bare errno.
  EXPECT_EQ(SavedScreenStopMessage(SystemError(ENOENT)),
            "Parvex stops: the saved screen Parvex.scr could not be handled (error 258).");
}

TEST_F(SavedScreenTest, AStartDirectoryRemovedDuringTheRunStopsTheRestore) {
  fs::create_directory(start.File("run"));
  fs::current_path(start.File("run"));
  ASSERT_EQ(saved.Save(cells, display), kOk);
  // The program steps out first, so that Restore fails on changing back into the removed
  // directory.
  fs::current_path(start.path());
  fs::remove_all(start.File("run"));
  EXPECT_EQ(saved.Restore(cells), SystemError(ENOENT));
}

}  // namespace
}  // namespace parvex
