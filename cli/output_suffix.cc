// The odometer of the output suffix.
#include "cli/output_suffix.h"

namespace parvex {

// Steps a three-position base-36 counter from the right, carrying left; 999 wraps to AAA.
void OutputSuffix::Advance() {
  for (int position = kPositions - 1; position >= 0; --position) {
    if (++index_[position] < kSuffixCharacters.size()) return;
    index_[position] = 0;
  }
}

std::string OutputSuffix::Next() {
  // Skipped on the first call, so AAA itself is handed out.
  if (used_) Advance();
  used_ = true;
  std::string suffix;
  for (std::size_t i : index_) suffix += kSuffixCharacters[i];
  return suffix;
}

}  // namespace parvex
