// Whether two paths name one and the same existing file, however each was written
// ("a.txt", "./a.txt", a link to it).
#pragma once

#include <string_view>

namespace parvex {

// True when both paths name existing files with the same device and inode.
bool SameExistingFile(std::string_view a, std::string_view b);

}  // namespace parvex
