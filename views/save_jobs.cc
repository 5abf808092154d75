// Header lines and the record array as the source of listing lines.
#include "views/save_jobs.h"

namespace parvex {

// A 10-character title starts at column 35, index 34. Titles of 78 characters or more start at
// index 0, and what passes 80 is cut, so the line stays 80 wide.
std::string JobHeaderLine(std::string_view title) {
  std::string line(kHeaderLineWidth, ' ');
  int column = kHeaderCentreColumn - static_cast<int>(title.size() / 2);  // from 1
  std::size_t start = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
  std::string_view shown = title.substr(0, line.size() - start);
  line.replace(start, shown.size(), shown);
  return line;
}

Status StoreListingSource::ListingText(std::int64_t element, std::string& text) {
  std::string_view stored;
  Status s = store_.Peek(array_, element, stored);
  if (s != kOk) return s;
  if (!listed_.layout.dense) {
    text.assign(stored.empty() ? stored : stored.substr(1));
    return kOk;
  }
  // Widen works on a copy, so the stored element stays as it is.
  std::string listed(stored);
  listed_.Widen(element, listed);
  // The empty case is kept apart because substr(1) of an empty view throws.
  text.assign(listed.empty() ? std::string_view() : std::string_view(listed).substr(1));
  return kOk;
}

}  // namespace parvex
