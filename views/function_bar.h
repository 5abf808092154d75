// The function-key bars of the service loop (row 1, 80 characters) and the titles of the two
// views: the Function Bar of the service loop, the bar of the first view (the Composite, or
// File1 when browsing) and of the second (the Delta, or File2).
#pragma once

#include <string>
#include <string_view>

namespace parvex {

constexpr int kBarLength = 80;
constexpr int kNamesEndColumn = 67;  // the names text ends here on a view's bar

// The names shown on the bars and in the titles: in compare mode without their folders, when
// browsing as entered.
struct BarNames {
  bool browsing = false;
  std::string file1;
  std::string file2;
};

// The part of a path after its last "/".
std::string_view NameWithoutFolder(std::string_view path);

std::string ServiceBar(const BarNames& names);
// view: 2 for the first view, 3 for the second.
std::string ViewBar(const BarNames& names, int view);
// "<< name >>" of the view's file when browsing (File1 for view 2, File2 for view 3).
std::string BrowseTitle(const BarNames& names, int view);

}  // namespace parvex
