// Checks of the fuzz targets. A property that does not hold prints what broke on standard
// error and aborts; libFuzzer reports the abort as a crash and keeps the input that caused it.
#pragma once

#include <string_view>

namespace parvex::fuzzing {

// Aborts with "broken: what" when holds is false.
void Require(bool holds, std::string_view what);

}  // namespace parvex::fuzzing
