// Where the listings of one command go: the console in single-command mode, the command's
// output file in response-file mode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/cli_host.h"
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
  // Whether whole listing lines may be handed over as bytes in the console's form (marks in
  // UTF-8 when utf8_marks, then the text and a line feed); false: WriteLine only.
  virtual bool ListingBytesForm(bool& utf8_marks) const {
    (void)utf8_marks;
    return false;
  }
  // Writes listing lines made in that form, as WriteLine would have written them.
  virtual Status WriteListingBytes(std::string_view bytes) {
    (void)bytes;
    return kOk;
  }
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

// The console of the command-line program's host, which can take listing lines in blocks.
class CliConsoleDestination : public ConsoleDestination {
 public:
  explicit CliConsoleDestination(CliHost& host) : ConsoleDestination(host), cli_(host) {}
  bool ListingBytesForm(bool& utf8_marks) const override { return cli_.ListingBytesForm(utf8_marks); }
  Status WriteListingBytes(std::string_view bytes) override {
    cli_.PrintListingBytes(bytes);
    return kOk;
  }

 private:
  CliHost& cli_;
};

// Sets a text into the 80-character message field: padded with blanks or cut at 80.
std::string Field80(std::string_view text);

}  // namespace parvex
