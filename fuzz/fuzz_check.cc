// Reporting a broken property of a fuzz target.
#include "fuzz/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace parvex::fuzzing {

void Require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace parvex::fuzzing
