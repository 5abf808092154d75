// Splitting a message into the lines of its box.
#include <algorithm>

#include "shell/dialogs.h"

namespace parvex {

std::vector<std::string> WrapText(std::string_view text, int width) {
  const std::size_t w = static_cast<std::size_t>(width > 0 ? width : kDefaultWrapWidth);
  std::vector<std::string> lines;
  // The first line breaks at the first blank from position w on; every later line at the
  // first blank from its start + w on.
  std::size_t start = 0;
  std::size_t search_from = w - 1;
  while (start < text.size()) {
    std::size_t blank = text.find(' ', search_from);
    std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    lines.emplace_back(text.substr(start, end - start));
    if (blank == std::string_view::npos) break;
    start = text.find_first_not_of(' ', blank);
    if (start == std::string_view::npos) break;
    search_from = start + w;
  }
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  for (std::string& line : lines) line.resize(longest, ' ');
  return lines;
}

}  // namespace parvex
