// The full path of the running program, as the system knows it.
#pragma once

#include <string>

namespace parvex {

// Writes the program's path into buffer's existing characters, blanks after it, and returns
// its length; 0 (buffer unchanged) when the path is not available or does not fit.
int ProgramPath(std::string& buffer);

}  // namespace parvex
