// Texts and frame columns of the fatal-error box.
#include "toolbox/system/fatal_box.h"

namespace parvex {

// Builds the box's three texts and centres its frame around column 38, using only the first line's
// length.
FatalBox MakeFatalBox(Status status, std::string_view label) {
  FatalBox box;
  std::string number = std::to_string(status.number());
  if (status.number() >= 0) number = " " + number;
  box.lines[0] = " Encountered a fatal error number" + number;
  box.lines[1] = " at " + std::string(label);
  box.lines[2] = "    R)etry or A)bort?     ";
  int length = static_cast<int>(box.lines[0].size());
  // Status 258 gives 37 characters: left is 38 - 18 = 20 and right is 59.
  box.left = 38 - length / 2;
  box.right = box.left + length + 2;
  return box;
}

}  // namespace parvex
