// How a view colours the text of its lines: the attribute of each shown cell of a line. Without
// a style every cell is AttrNormal; a style may colour the marks of a difference or the words
// that changed. The view calls it for the rows it draws and again for the row the cursor bar
// leaves, so each cell gets its own colour back.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "toolbox/screen/attributes.h"

namespace parvex {

class LineStyle {
 public:
  virtual ~LineStyle() = default;
  // line is the stored line index; offset its first shown column (from 1); attributes holds
  // one entry per shown cell, each preset to AttrNormal.
  virtual void Colour(std::int64_t index, std::string_view line, int offset,
                      std::span<Attribute> attributes) const = 0;
};

}  // namespace parvex
