// How the elements of the record array are shown once a comparison has prepared its listings:
// in the listed layout, W columns of decimal digits (see RecordLayout::ListedForm).
#pragma once

#include <cstdint>
#include <string>

#include "input/record_layout.h"

namespace parvex {

// Records of a dense layout are widened: the Delta's (elements 1 to delta_last) have no
// trailer, the Composite's a blank one, and the no-differences line in the Delta's place is a
// message. Any other element, and every element of a layout that is not dense, is shown as
// stored.
struct ListedRecords {
  RecordLayout layout;
  std::int64_t delta_last = 0;
  bool delta_is_message = false;

  // Turns a stored element into its listed form, in place.
  void Widen(std::int64_t element, std::string& text) const;
};

}  // namespace parvex
