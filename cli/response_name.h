// The name of the response file, taken from the command line after its first "@".
//
// The "@" must begin the command line or follow a blank. The name is built from the text
// after it, left to right, up to a blank, tab or NUL; it keeps its case and may hold a path.
// A character outside the allowed set refuses the whole name. The file that is checked and
// read is the whole text after the "@"; the name alone labels the loading and names the
// error file.
#pragma once

#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace parvex {

constexpr std::string_view kResponseFormatFailure = "<< Invalid response file name format >>";
constexpr std::string_view kResponseNameFailure = " << Invalid Response File Name >>";
constexpr std::string_view kResponseOpenFailure =
    "Undetermined problem opening response file...aborting";

// The characters a response file name may hold.
constexpr std::string_view kResponseNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789. -_~`!@#$%^&()'{}/";

struct ResponseName {
  std::string name;           // the response file name
  std::string path;           // the whole text after the "@": the file checked and read
  std::string_view failure;   // the status-line text of a failed check; empty when it passed
  bool ok() const { return failure.empty(); }
};

// The format and character checks of a command line in response-file mode.
ResponseName TakeResponseName(const CommandLine& line);

}  // namespace parvex
