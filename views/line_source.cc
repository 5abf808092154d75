// Lines of the line store, and lines held in memory.
#include "views/line_source.h"

namespace parvex {

Status StoreLineSource::Fetch(std::int64_t index, std::string& text) const {
  Status s = store_.Fetch(array_, index, text);
  if (s == kOk) listed_.Widen(index, text);
  return s;
}

Status MemoryLineSource::Fetch(std::int64_t index, std::string& text) const {
  if (index < 1 || index > count()) return kStoreBeyondCount;
  text = lines_[static_cast<std::size_t>(index - 1)];
  return kOk;
}

}  // namespace parvex
