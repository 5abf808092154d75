// The output file of one command of a response file, and the guard that keeps it from
// replacing a file the run reads or writes.
//
// The name is File1's name cut at the first "." of its file-name part (after its last "/";
// a "." in a directory part never cuts), then "." and the suffix, so the file lies in File1's
// directory: "../work/old.txt" with AAA gives "../work/old.AAA", "./notes" gives
// "./notes.AAA".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parvex {

constexpr std::string_view kOverwriteFailure = "Output file would overwrite an input file--skipped";

std::string OutputFileName(std::string_view file1, std::string_view suffix);

// True when output is one of guarded, compared as written or as the same existing file.
bool WouldOverwrite(std::string_view output, const std::vector<std::string_view>& guarded);

}  // namespace parvex
