// Whether the terminal that TERM describes can place the cursor, so that the console can keep
// a status line on its last row. A terminal without that (TERM=dumb, no TERM, or one without
// a description) gets the plain console.
#pragma once

#include <string_view>

namespace parvex {

constexpr std::string_view kDumbTerminal = "dumb";

// term: the value of TERM (null when it is not set); fd: the terminal's descriptor.
bool TerminalPlacesCursor(const char* term, int fd);

}  // namespace parvex
