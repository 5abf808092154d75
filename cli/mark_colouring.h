// The mark columns of a listing line in their kind's colour on a terminal (the colours of the
// views, listing/mark_colours.h), as ANSI colour sequences; only on a terminal console, and
// never when the environment variable NO_COLOR is set to a text that is not empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parvex {

// Whether marks are coloured, from the value of NO_COLOR (null when it is not set).
bool MarkColoursWanted(const char* no_color);

// The console bytes of a listing line (its first cp437_bytes bytes the number and the marks):
// on a difference line those columns in their kind's colour and the colours reset after them;
// any other line as it is.
std::string ColouredListingLine(std::string_view text, std::size_t cp437_bytes, bool utf8);

}  // namespace parvex
