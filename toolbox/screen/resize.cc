// The size rule and the notice of a terminal that is too small.
#include "toolbox/screen/resize.h"

#include <algorithm>
#include <iterator>

namespace parvex {

bool SizeIsEnough(const DisplaySize& size) {
  return size.columns >= kLeastColumns && size.rows >= kLeastRows;
}

std::string SizeNotice(const DisplaySize& size) {
  const std::string needed = std::to_string(kLeastColumns) + " x " + std::to_string(kLeastRows);
  const std::string shown = std::to_string(size.columns) + " x " + std::to_string(size.rows);
  // From the whole sentence down to the size needed alone: the longest that fits is shown,
  // so that a narrow terminal never reads a cut number as its size.
  const std::string forms[] = {
      "Parvex needs a terminal of at least " + needed + "; this one is " + shown + ".",
      "Parvex needs " + needed + "; this is " + shown + ".",
      "Needs " + needed + "; is " + shown,
      "Needs " + needed,
  };
  const std::size_t width = static_cast<std::size_t>(std::max(size.columns, 0));
  for (const std::string& form : forms) {
    if (form.size() <= width) return form;
  }
  return forms[std::size(forms) - 1].substr(0, width);
}

}  // namespace parvex
