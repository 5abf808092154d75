// Listing lines into the output file.
#include "cli/file_destination.h"

namespace parvex {

Status FileDestination::WriteLine(std::string_view text, std::size_t) {
  Status s = writer_.WriteLine(path_, text, kWriteCreate);
  if (s != kOk) failed_ = true;
  return s;
}

}  // namespace parvex
