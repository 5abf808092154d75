// The usage text of the command-line program.
#include "cli/usage.h"

#include <array>
#include <string>

namespace parvex {
namespace {

// Builds the usage screen as numbered rows first and only then hands them to the console as one
// page, followed by the tones. The array's position decides the row: 14 entries from row 8 end on
// row 21, so adding one moves the end of the page.
constexpr std::array<std::string_view, 14> kUsageText = {
    "Proper COMMAND line format is parvexcl Filespec Filespec [/option]...[/option]",
    "Where \"Filespec\" is your choice of filename with path and option as",
    "follows:",
    "  To compare two files, input the file [path] names with the options:",
    "     list deltas........../d             list composite......./c ",
    "                                         (default when no /d)",
    "     Not Case Sensitive.../NC            Ignore Line Numbers../L",
    "     Expand Tabs........../Ex            where 'x' is tab stop",
    "     Block size.........../Bx            where 'x' is size (see user's guide)",
    "     No Extended ASCII..../NE            outputs printable characters only",
    "     Significant Blanks.../SB            blank lines are tested",
    "",
    "  The forward slash '/' delimits the options from the file names.",
    "Or use response file as \"parvexcl @ResponseFileName\"",
};

constexpr char kLeadingBlank = ' ';

// Prefixes the blank here, so the texts above are stored without it; an empty text still gives a
// row holding one blank.
ScreenRow RowAfterABlank(int row, std::string_view text) {
  ScreenRow shown{row, std::string(1, kLeadingBlank)};
  shown.text.append(text);
  return shown;
}

}  // namespace

std::vector<ScreenRow> UsageScreenRows(std::string_view error_text) {
  std::vector<ScreenRow> rows;
  rows.push_back(RowAfterABlank(kUsageErrorRow, error_text));
  int row = kUsageFirstRow;
  // The row number advances for empty entries too, which keeps the gap before the closing lines.
  for (std::string_view line : kUsageText) rows.push_back(RowAfterABlank(row++, line));
  return rows;
}

void ShowUsageScreen(Console& console, std::string_view error_text) {
  console.ShowPage(UsageScreenRows(error_text));
  SoundTwoTones(console);
}

}  // namespace parvex
