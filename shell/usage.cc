// The usage text of the full-screen program.
#include "shell/usage.h"

#include <array>

#include "toolbox/system/version.h"

namespace parvex {
namespace {

// Holds the usage rows once and serves them as a span, as one text, or behind an error line. The
// array size is written out: dropping a row without lowering 15 leaves an empty row at the end,
// and an extra row does not compile.
constexpr std::array<std::string_view, 15> kUsageLines = {
    "Proper COMMAND line format is Parvex Filespec Filespec [/option]...[/option]",
    "Where Filespec is your choice of filename with path and option as follows:",
    "",
    "  To compare two files, input the file [path] names with the switch /c",
    "  To Browse a file, input only one file name",
    "  To Browse two files, input two file names with the switch /b",
    "         The following options are available with Compare",
    "",
    "     Not Case Sensitive.../NC            Ignore Line Numbers../L",
    "     Expand Tabs........../Ex            where 'x' is tab stop",
    "",
    "",
    "  The forward slash '/' delimits the options from the file names.",
    "",
    "Or enter only \"Parvex\" to establish the process.",
};

}  // namespace

// The span points at static data, so it stays valid for the whole run.
std::span<const std::string_view> StartUsageLines() { return kUsageLines; }

std::string StartUsageText() {
  std::string text;
  for (std::string_view line : kUsageLines) {
    text.append(line);
    text += '\n';
  }
  return text;
}

std::string StartErrorReport(std::string_view error_text) {
  std::string report(error_text);
  // The first line end closes the error line, the second makes the empty row before the usage
  // text.
  report += "\n\n";
  return report + StartUsageText();
}

std::string StartVersionLine() { return std::string("parvex ") + std::string(kParvexVersion); }

}  // namespace parvex
