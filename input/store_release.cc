// Release of arrays 1 to 3.
#include "input/store_release.h"

#include <string_view>

namespace parvex {
namespace {

// Releases the arrays from kRecordArray to kScratchArray in ascending order and stops at the first
// failure, so later ones are not tried.
constexpr std::string_view kReleaseStep = "ReleaseMem";

}  // namespace

bool ReleaseRunArrays(LineStore& store, Host& host) {
  for (int array = kRecordArray; array <= kScratchArray; ++array) {
    Status s = store.Release(array);
    if (s != kOk) {
      host.Fail(s, kReleaseStep);
      return false;
    }
  }
  return true;
}

}  // namespace parvex
