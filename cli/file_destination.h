// The output file of one command as the destination of its listings: every line written
// with CR LF through the line writer, mark and number bytes as the code page 437 bytes they
// are. The file is created (an old one emptied) by its first line and ended by Close with a
// single end-of-file byte (26). A write that fails is left to the caller, who may Discard
// the partial file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/listing_destination.h"
#include "toolbox/system/line_writer.h"

namespace parvex {

class FileDestination : public ListingDestination {
 public:
  explicit FileDestination(std::string path) : path_(std::move(path)) {}

  Status WriteLine(std::string_view text, std::size_t mark_columns = 0) override;
  bool IsFile() const override { return true; }

  // Ends the file with its end-of-file byte and closes it (nothing when no line was
  // written). Status of the line writer.
  Status Close() { return writer_.CloseWriter(); }
  // True once a write has failed.
  bool failed() const { return failed_; }
  // After a failure: closes the file and removes it, when this destination made it.
  void Discard();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  LineWriter writer_;
  bool failed_ = false;
  bool opened_ = false;  // the file was created by a write
};

}  // namespace parvex
