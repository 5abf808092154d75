// Comparing two files byte for byte in blocks.
#include "input/same_bytes.h"

#include <cstring>
#include <vector>

#include "toolbox/system/file_handle.h"

namespace parvex {
namespace {

// Opens both files, turns away unequal sizes before the blocks are allocated, then reads the two
// in step and compares block by block until both end or something differs.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

}  // namespace

bool SameBytes(std::string_view path1, std::string_view path2) {
  FileHandle one;
  FileHandle two;
  if (one.Open(path1, OpenMode::kRead) != kOk || two.Open(path2, OpenMode::kRead) != kOk) {
    return false;
  }
  std::int64_t size1 = 0;
  std::int64_t size2 = 0;
  if (one.Size(size1) != kOk || two.Size(size2) != kOk || size1 != size2) return false;
  std::vector<char> block1(kBlockBytes);
  std::vector<char> block2(kBlockBytes);
  for (;;) {
    std::size_t got1 = 0;
    std::size_t got2 = 0;
    if (one.ReadFully(block1.data(), kBlockBytes, got1) != kOk ||
        two.ReadFully(block2.data(), kBlockBytes, got2) != kOk || got1 != got2) {
      return false;
    }
    // The counts are equal here, so zero means both files ended together after equal blocks; two
    // empty files get here on the first pass.
    if (got1 == 0) return true;
    if (std::memcmp(block1.data(), block2.data(), got1) != 0) return false;
  }
}

}  // namespace parvex
