// The file selection over the viewer's own grid: the Select File window of a small folder, and
// a folder of 5,000 files scrolled and searched.
#include "views/file_grid_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "shell/file_selection.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;

// Counts what the selection asks of the grid, and answers with the viewer's grid.
class CountingGrid : public FileGrid {
 public:
  void Start(UiContext& ui, const ScreenRect& window, std::string_view title,
             const std::vector<std::string>& rows) override {
    ++starts;
    // Counts grid rows, not files: with four names to a row, 5,000 files add 1250.
    rows_given += static_cast<int>(rows.size());
    grid.Start(ui, window, title, rows);
  }
  int Move(UiContext& ui, char scan) override {
    ++moves;
    return grid.Move(ui, scan);
  }
  void GoTo(UiContext& ui, GridCell cell) override {
    ++goes;
    grid.GoTo(ui, cell);
  }
  GridCell Current() const override { return grid.Current(); }
  ViewerFileGrid grid;
  int starts = 0, moves = 0, goes = 0, rows_given = 0;
};

class Port : public ViewPort {
 public:
  // Answers any pick box as if the user had pressed Esc on the item offered, so no test here has
  // to queue keys for one.
  PickResult PickBox(UiContext&, int, int item, int) override { return {item, kExitEsc}; }
  // The port keeps ownership; the pointer is good only while the port lives.
  FileGrid* SelectFileGrid() override { return &grid; }
  CountingGrid grid;
};

class ViewerGridSelection : public ::testing::Test, protected UiFixture {
 protected:
  // The pattern must take one int, and the finished name must fit in 32 bytes with its terminator,
  // or snprintf cuts it. Files a test wrote to dir earlier are listed as well.
  void MakeFiles(int count, const char* pattern) {
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, pattern, i);
      dir.Write(name, "a\r\nb\r\n");
    }
    // The directory has to change before CurrentDirPath and GetDir, which work from the current
    // one.
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    directory = CurrentDirPath();
    GetDir(list, directory, host);
    PrepareScreen(terminal, screen, WindowContent{0, 0, list.row_count()}, FitRules{}, host);
  }
  FileSelection Run(SelectPurpose purpose, std::initializer_list<std::string> keys) {
    terminal.QueueLateKeys(keys);
    return SelectFiles(ui, port, list, directory, purpose);
  }

  // Declared before dir, so it is constructed before the tests change directory and destroyed
  // after dir.
  WorkingDirectoryGuard guard;
  ScratchDirectory dir;
  Port port;
  DirectoryList list;
  std::string directory;
};

const std::string kEnter = PlainKey(kKeyEnter);

TEST_F(ViewerGridSelection, SevenFilesShowTwoRowsInAWindowOfFourRows) {
  MakeFiles(7, "name%d.txt");
  // With four names to a row, Down goes from name0 to the name below it, name4. Enter takes it and
  // Alt+F10 ends the selection.
  FileSelection chosen = Run(SelectPurpose::kBrowse, {ExtendedKey(kScanDown), kEnter,
                                                      ExtendedKey(kScanAltF10)});
  ASSERT_FALSE(terminal.sights.empty());
  // Seven files fill two rows, and the frame adds two, so the window covers rows 9 to 12. Row 13
  // is included to show that nothing is drawn below it.
  EXPECT_EQ(terminal.sights.front().Text({9, 8, 13, 72}),
            "╔════════════════<< Select File >>(sort is →↓)══════════════════╗\n"
            "║name0.txt        name1.txt        name2.txt        name3.txt   ║\n"
            "║name4.txt        name5.txt        name6.txt                    ║\n"
            "╚═══════════════════════════════════════════════════════════════╝\n"
            "                                                                 ");
  EXPECT_EQ(chosen.file1, directory + "name4.txt");
}

TEST_F(ViewerGridSelection, ALongNameIsCutInItsCellAndWholeEverywhereElse) {
  dir.Write("quarterly-report-2026.txt", "a\r\nb\r\n");
  MakeFiles(1, "b%d");
  FileSelection chosen = Run(SelectPurpose::kBrowse, {kEnter, ExtendedKey(kScanAltF10)});
  ASSERT_FALSE(terminal.sights.empty());
  // The second name starts 17 columns after the first. It is cut to 12 characters, the last a
  // tilde that marks the cut.
  EXPECT_EQ(terminal.sights.front().Text({10, 9, 10, 38}), "b0               quarterly-r~ ");
  EXPECT_NE(terminal.sights.front().Screen().find(directory + "b0"), std::string::npos);
  // Drops the first run's pictures, so that those searched below come from the second run.
  terminal.sights.clear();
  // b0 sorts first, so one step right reaches the long name; the file chosen must carry it uncut.
  FileSelection second = Run(SelectPurpose::kBrowse, {ExtendedKey(kScanRight), kEnter,
                                                      ExtendedKey(kScanAltF10)});
  EXPECT_EQ(second.file1, directory + "quarterly-report-2026.txt");
  EXPECT_NE(terminal.sights.back().Screen().find("/quarterly-report-2026.txt"),
            std::string::npos);
  EXPECT_EQ(chosen.file1, directory + "b0");
}

TEST_F(ViewerGridSelection, FiveThousandFilesScrolledAndSearchedWithoutReadingThemAgain) {
  MakeFiles(5000, "f%04d.txt");
  // Ctrl+End goes to the last file, f4999, and Enter takes it as the first file. The two PgUp and
  // the Up then move away from the end, so that typing f2501 has to find its file by search.
  FileSelection chosen =
      Run(SelectPurpose::kCompare,
          {ExtendedKey(kScanCtrlEnd), kEnter, ExtendedKey(kScanPgUp), ExtendedKey(kScanPgUp),
           ExtendedKey(kScanUp), "f", "2", "5", "0", "1", kEnter});
  EXPECT_EQ(chosen.file1, directory + "f4999.txt");
  EXPECT_EQ(chosen.file2, directory + "f2501.txt");
  EXPECT_EQ(port.grid.starts, 1);  // the listing is laid out once
  EXPECT_EQ(port.grid.rows_given, 1250);
  // Ctrl+End, two PgUp and one Up.
  EXPECT_EQ(port.grid.moves, 4);
  // One jump for each of the five characters typed.
  EXPECT_EQ(port.grid.goes, 5);
  // File 2501, counted from 0, is 4 * 625 + 1: row 625 and column 1 from 0, which the grid reports
  // from 1 as 626 and 2.
  EXPECT_EQ(port.grid.Current(), (GridCell{626, 2}));
}

}  // namespace
}  // namespace parvex
