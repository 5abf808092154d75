// FindLast and SkipChar.
#include "toolbox/system/string_search.h"

namespace parvex {

// Both searches work on indexes from 0 and add 1 to a hit, which leaves 0 free for none.
int FindLast(int start, std::string_view text, std::string_view pattern) {
  const auto length = static_cast<long>(text.size());
  if (pattern.empty() || start > length) return 0;
  std::size_t last_start = std::string_view::npos;
  // rfind takes the highest index a match may start at: 10 characters and start 3 give 7.
  if (start > 1) last_start = static_cast<std::size_t>(length - start);
  std::size_t found = text.rfind(pattern, last_start);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

int SkipChar(int start, std::string_view text, char character) {
  if (start < 1) start = 1;
  for (std::size_t i = static_cast<std::size_t>(start) - 1; i < text.size(); ++i) {
    if (text[i] != character) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace parvex
