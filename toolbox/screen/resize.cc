// The size rule and the notice of a terminal that is too small.
#include "toolbox/screen/resize.h"

#include <algorithm>

namespace parvex {

bool SizeIsEnough(const DisplaySize& size) {
  return size.columns >= kLeastColumns && size.rows >= kLeastRows;
}

std::string SizeNotice(const DisplaySize& size) {
  std::string notice = "Parvex needs a terminal of at least " + std::to_string(kLeastColumns) +
                       " x " + std::to_string(kLeastRows) + "; this one is " +
                       std::to_string(size.columns) + " x " + std::to_string(size.rows) + ".";
  notice.resize(std::min<std::size_t>(notice.size(), static_cast<std::size_t>(std::max(size.columns, 0))));
  return notice;
}

}  // namespace parvex
