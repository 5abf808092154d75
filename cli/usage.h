// The usage screen shown when a command line fails its check: the error text on row 4, the
// usage text on rows 8 to 21, each line after one blank, then the two tones.
#pragma once

#include <string_view>
#include <vector>

#include "cli/console.h"

namespace parvex {

constexpr int kUsageErrorRow = 4;
constexpr int kUsageFirstRow = 8;

// The rows of the usage screen for error_text.
std::vector<ScreenRow> UsageScreenRows(std::string_view error_text);
// Clears the screen, shows the usage screen and sounds the two tones.
void ShowUsageScreen(Console& console, std::string_view error_text);

}  // namespace parvex
