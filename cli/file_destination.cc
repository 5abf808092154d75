// Listing lines into the output file.
#include "cli/file_destination.h"

#include <unistd.h>

namespace parvex {

Status FileDestination::WriteLine(std::string_view text, std::size_t) {
  Status s = writer_.WriteLine(path_, text, kWriteCreate);
  if (writer_.is_open()) opened_ = true;
  if (s != kOk) failed_ = true;
  return s;
}

void FileDestination::Discard() {
  (void)writer_.CloseWriter();  // the file is being thrown away
  if (opened_) ::unlink(path_.c_str());
  opened_ = false;
}

}  // namespace parvex
