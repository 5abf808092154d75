// Reading the commands of a response file: its lines, in file order, through the line reader
// of the command-line program (4096 bytes, grown by 256).
//
// Lines with text are taken until 100 have been taken; the rest of the file is not read.
// A line of blanks alone counts as empty. An empty first line refuses the whole file, and so
// does a file without any line (its text ends at once, at a byte 26); empty lines after the
// first command are skipped. Lines are taken as they stand: their blanks are removed when
// each is parsed, and they are never upper-cased.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/system/host.h"

namespace parvex {

constexpr std::size_t kMostResponseCommands = 100;
constexpr std::string_view kResponseEmptyFailure = "Response file is empty...aborting";

// Reads the commands of the file at path, showing "<< Loading name >>" on the status line
// and polling Esc after every line. Returns false when the run must end: the file began with
// an empty line or had none (shown as a failure), the user answered Y, or a read failed (the
// fatal-error box under "InputFile"); host.aborted() is then set.
bool ReadResponseFile(std::string_view path, std::string_view name, Host& host,
                      std::vector<std::string>& commands);

}  // namespace parvex
