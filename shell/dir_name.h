// The folder that an entry of the change of folder (F8) names: "/" alone is the root, a path
// beginning with "/" is taken as it stands, "~" at the start is the home folder, any other
// path starts from the current folder; a trailing "/" is dropped except from the root.
#pragma once

#include <string>
#include <string_view>

namespace parvex {

// current is the current folder (a CurrentDirPath text), home the home folder.
std::string ResolveDirEntry(std::string_view entry, std::string_view current,
                            std::string_view home);

// The user's home folder: $HOME, else the password database's entry; "/" when neither.
std::string HomeFolder();

}  // namespace parvex
