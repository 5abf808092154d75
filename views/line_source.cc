// Lines held in memory.
#include "views/line_source.h"

namespace parvex {

Status MemoryLineSource::Fetch(std::int64_t index, std::string& text) const {
  if (index < 1 || index > count()) return kStoreBeyondCount;
  text = lines_[static_cast<std::size_t>(index - 1)];
  return kOk;
}

}  // namespace parvex
