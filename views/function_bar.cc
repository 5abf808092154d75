// The bars' texts.
#include "views/function_bar.h"

#include <algorithm>

namespace parvex {
namespace {

// Builds the texts of row 1 and the browse titles from a BarNames. Compare bars start from
// templates that are already 80 characters long, while browse bars are brought to that length by
// Padded. Later insertions overwrite as many characters as they write, so the items to their right
// keep their columns.
constexpr std::string_view kServiceCompareBar =
    "F1< Help >, F2< Composite >, F3< Delta >, F4< Option >, F5< split >, F6< Files >";
constexpr std::string_view kServiceBrowseBar =
    "F1< Help >,      F2< File1 >,             F4< Option >, F5< Split >            ";
constexpr std::string_view kBrowseFile2Item = "F3< File2 >,";
constexpr int kBrowseFile2Column = 31;
constexpr std::string_view kFirstViewCompareBar =
    "F1< Help >,                  F3< Delta >,                            F6< Files >";
constexpr std::string_view kSecondViewCompareBar =
    "F1< Help >, F2< Composite >,                                         F6< Files >";

std::string Padded(std::string text) {
  // resize also cuts, so a long browsed path loses whatever would pass column 80.
  text.resize(kBarLength, ' ');
  return text;
}

// Writes text over bar so that it ends in column last (1-based); a longer text keeps its end.
void WriteEndingAt(std::string& bar, std::string_view text, int last) {
  if (static_cast<int>(text.size()) > last) text = text.substr(text.size() - last);
  // For 20 characters and last 67 the text starts at offset 47, which is column 48.
  bar.replace(static_cast<std::size_t>(last) - text.size(), text.size(), text);
}

}  // namespace

// The result points into path, whose characters must outlive it.
std::string_view NameWithoutFolder(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ServiceBar(const BarNames& names) {
  if (!names.browsing) return std::string(kServiceCompareBar);
  std::string bar = Padded(std::string(kServiceBrowseBar));
  // F3 depends on file1, not file2; its item fills columns 31 to 42, right up to F4.
  if (!names.file1.empty()) {
    bar.replace(kBrowseFile2Column - 1, kBrowseFile2Item.size(), kBrowseFile2Item);
  }
  return bar;
}

std::string ViewBar(const BarNames& names, int view) {
  // Any view other than 2 counts as the second.
  bool first = view == 2;
  if (names.browsing) {
    return Padded(std::string(first ? "F1< Help >, F3< " : "F1< Help >, F2< ") +
                  (first ? names.file2 : names.file1) + " >,");
  }
  std::string bar(first ? kFirstViewCompareBar : kSecondViewCompareBar);
  WriteEndingAt(bar, names.file1 + "|" + names.file2, kNamesEndColumn);
  return bar;
}

std::string BrowseTitle(const BarNames& names, int view) {
  return "<< " + (view == 2 ? names.file1 : names.file2) + " >>";
}

}  // namespace parvex
