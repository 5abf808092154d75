// Whether two files hold the same bytes, read side by side in large blocks. Byte-identical
// files compare as identical under every setting (their lines, and so their keys, are the
// same one for one), so a comparison can answer them without loading either.
#pragma once

#include <string_view>

namespace parvex {

// True when both files can be read to their ends and hold the same bytes. Any failure to open
// or read either file answers false: the ordinary comparison then meets and reports it.
bool SameBytes(std::string_view path1, std::string_view path2);

}  // namespace parvex
