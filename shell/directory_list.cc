// Reading a folder into the listing and laying the names out in grid rows.
#include "shell/directory_list.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>

namespace parvex {
namespace {

// Reads the regular files of a folder into a sorted list of names and lays that list out in grid
// rows of fixed width. ForEachListed is the one walk over a folder, and its visitor decides how
// far it goes: ReadFileNames collects each name, AnyFileHere stops at the first. GetDir builds the
// rows right after reading, so both parts of a list come from the same pass.
constexpr std::string_view kGetDirLabel = "GetDir";

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};
using DirPointer = std::unique_ptr<DIR, DirCloser>;

// readdir gives bare names, so the folder is put in front; otherwise stat would look them up in
// the current folder. A name whose stat fails, such as a dangling link, is left out.
bool Listed(const std::string& directory, const char* name) {
  if (name[0] == '.') return false;
  std::string path = directory.empty() ? std::string(name) : directory + "/" + name;
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);  // follows links
}

std::string FolderToOpen(std::string_view directory) {
  if (directory.empty()) return ".";
  return std::string(directory);
}

// Runs visit for each listed name of directory until it returns false.
template <typename Visit>
Status ForEachListed(std::string_view directory, Visit visit) {
  std::string folder = FolderToOpen(directory);
  DirPointer dir(::opendir(folder.c_str()));
  if (!dir) return SystemError(errno);
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared in every round because the stat in Listed may have set it.
    errno = 0;
    dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) break;
    if (Listed(folder, entry->d_name) && !visit(entry->d_name)) return kOk;
  }
  return errno != 0 ? SystemError(errno) : kOk;
}

// The casts keep bytes above 127 from reaching tolower as negative values, for which it is
// undefined. An empty prefix matches any name.
bool StartsWithIgnoringCase(std::string_view name, std::string_view prefix) {
  if (prefix.size() > name.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

const std::string* DirectoryList::NameAt(int row, int column) const {
  if (row < 1 || column < 1 || column > kListingNamesPerRow) return nullptr;
  // Row 2, column 1 gives (2 - 1) * 4 + 0 = 4, the fifth name. A blank cell of the last row gives
  // an index past the end and so null.
  std::size_t index = static_cast<std::size_t>(row - 1) * kListingNamesPerRow + (column - 1);
  return index < names.size() ? &names[index] : nullptr;
}

int DirectoryList::FindPrefix(std::string_view prefix) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (StartsWithIgnoringCase(names[i], prefix)) return static_cast<int>(i);
  }
  return -1;
}

std::string GridCellText(std::string_view name) {
  if (name.size() <= static_cast<std::size_t>(kListingCellWidth)) {
    std::string cell(name);
    cell.resize(kListingCellWidth, ' ');
    return cell;
  }
  std::string cell(name.substr(0, kListingCellWidth - 1));
  cell.push_back(kCutNameMark);
  return cell;
}

std::vector<std::string> BuildGridRows(const std::vector<std::string>& names) {
  std::vector<std::string> rows;
  // Rounds up: 7 names need (7 + 3) / 4 = 2 rows.
  rows.reserve((names.size() + kListingNamesPerRow - 1) / kListingNamesPerRow);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::size_t column = i % kListingNamesPerRow;
    if (column == 0) rows.emplace_back(kListingRowWidth, ' ');
    // The cell text is exactly as long as the stretch it replaces, so the row keeps its width.
    // Cells begin at offsets 0, 17, 34 and 51.
    rows.back().replace(column * kListingColumnStep, kListingCellWidth, GridCellText(names[i]));
  }
  return rows;
}

Status ReadFileNames(std::string_view directory, std::vector<std::string>& names) {
  names.clear();
  Status s = ForEachListed(directory, [&](const char* name) {
    names.emplace_back(name);
    return true;
  });
  // Runs after a failed read too, so names gathered before the failure are also in order.
  std::sort(names.begin(), names.end());  // std::string compares as unsigned bytes
  return s;
}

void GetDir(DirectoryList& list, std::string& directory, Host& host) {
  Status s = ReadFileNames(directory, list.names);
  if (s != kOk) host.Fail(s, kGetDirLabel);
  list.rows = BuildGridRows(list.names);
  if (list.names.empty()) directory.clear();
}

std::string CurrentDirPath() {
  // Given a null buffer, getcwd allocates the text itself, so it is released with free.
  std::unique_ptr<char, decltype(&::free)> cwd(::getcwd(nullptr, 0), &::free);
  if (!cwd) return "";
  std::string path(cwd.get());
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

bool AnyFileHere() {
  bool found = false;
  // A folder that cannot be listed shows no file.
  (void)ForEachListed("", [&](const char*) {
    found = true;
    return false;
  });
  return found;
}

}  // namespace parvex
