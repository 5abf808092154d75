// The names a save starts from and the checks a chosen name must pass: the default name of
// a listing's file, and whether a name would write over one of the compared files.
#pragma once

#include <string>
#include <string_view>

namespace parvex {

constexpr std::string_view kCompositeSuffix = "CMP";
constexpr std::string_view kDeltaSuffix = "DLT";

// The path as entered, cut after the first "." of its file-name part and followed by suffix,
// or with "." and suffix appended when the file name has no ".": "../v2/report.txt" gives
// "../v2/report.CMP", "notes" gives "notes.CMP";
// a leading "." of the file name does not count (".profile" gives ".profile.CMP").
// Standard input, the name "-", is saved as "stdin" with the suffix.
std::string DefaultSaveName(std::string_view input_path, std::string_view suffix);

// True when name and other, seen from the current folder, are one path.
bool SamePathName(std::string_view name, std::string_view other);

}  // namespace parvex
