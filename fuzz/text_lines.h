// The lines of a file's bytes by the line-end rules, worked out directly on the whole text
// so that the fuzz targets can check the line reader against it: a byte 26 ends the text; a
// line ends at a line feed, and a carriage return directly before the line feed is not part
// of the line (one anywhere else is); bytes after the last line feed are a last line when
// there are any.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parvex::fuzzing {

std::vector<std::string> LinesByLineEnds(std::string_view bytes);

// The text up to its first byte 26 (all of it when it has none).
std::string_view TextBeforeEndByte(std::string_view bytes);

// The bytes cut at every NUL, as a program's arguments arrive.
std::vector<std::string> SplitAtNul(std::string_view bytes);

}  // namespace parvex::fuzzing
