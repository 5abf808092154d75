// The directory listing of the file selection: the names of the ordinary files of a folder
// (links to one included, names beginning with "." left out), sorted by their bytes, and the
// rows of the Select File grid built from them, four 12-character cells to a row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolbox/system/host.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr int kListingCellWidth = 12;   // characters of a name's cell
constexpr int kListingColumnStep = 17;  // a cell and five blanks
constexpr int kListingNamesPerRow = 4;  // cells start at columns 1, 18, 35 and 52
constexpr int kListingRowWidth = (kListingNamesPerRow - 1) * kListingColumnStep + kListingCellWidth;  // 63
constexpr char kCutNameMark = '~';

struct DirectoryList {
  std::vector<std::string> names;  // full names, sorted by bytes
  std::vector<std::string> rows;   // kListingRowWidth characters each

  int row_count() const { return static_cast<int>(rows.size()); }
  // The name in row (from 1) and column (1 to 4) of the grid; null where there is none.
  const std::string* NameAt(int row, int column) const;
  // Row and column of the name with index (from 0).
  static int RowOf(int index) { return index / kListingNamesPerRow + 1; }
  static int ColumnOf(int index) { return index % kListingNamesPerRow + 1; }
  // Index of the first name that begins with prefix, case ignored; -1 when none does.
  int FindPrefix(std::string_view prefix) const;
};

// A name as its cell shows it: padded to 12, or its first 11 characters and "~".
std::string GridCellText(std::string_view name);

// Lays out sorted names as grid rows.
std::vector<std::string> BuildGridRows(const std::vector<std::string>& names);

// Reads the names of the listed files of directory ("" is the current folder), sorted.
Status ReadFileNames(std::string_view directory, std::vector<std::string>& names);

// Fills list from the folder named by directory (a CurrentDirPath text). A failure to read it
// goes to the fatal-error box as "GetDir". When the folder holds no listed file, directory
// comes back empty.
void GetDir(DirectoryList& list, std::string& directory, Host& host);

// The current folder as an absolute path followed by "/" ("/" alone for the root); empty
// when the system cannot tell it.
std::string CurrentDirPath();

// True when the current folder holds a file the listing would show.
bool AnyFileHere();

}  // namespace parvex
