// Where the listings of one command go: the console in single-command mode, the command's
// output file in response-file mode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolbox/system/host.h"
#include "toolbox/system/status.h"

namespace parvex {

class ListingDestination {
 public:
  virtual ~ListingDestination() = default;
  // Writes one line; its first mark_columns bytes are number and marks (code page 437).
  virtual Status WriteLine(std::string_view text, std::size_t mark_columns = 0) = 0;
  // True for an output file (a stopped listing then ends on the console).
  virtual bool IsFile() const = 0;
};

// The console of the host.
class ConsoleDestination : public ListingDestination {
 public:
  explicit ConsoleDestination(Host& host) : host_(host) {}
  Status WriteLine(std::string_view text, std::size_t mark_columns) override {
    if (mark_columns) host_.PrintListingLine(text, mark_columns);
    else host_.PrintLine(text);
    return kOk;
  }
  bool IsFile() const override { return false; }

 private:
  Host& host_;
};

// Sets a text into the 80-character message field: padded with blanks or cut at 80.
std::string Field80(std::string_view text);

}  // namespace parvex
