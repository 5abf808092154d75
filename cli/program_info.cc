// The help and version texts.
#include "cli/program_info.h"

#include "cli/usage.h"

namespace parvex {

// Only a lone argument that matches exactly is a request; "--help a" gives nothing here and goes
// on to the command-line checks.
std::optional<std::string> ProgramInfoFor(const std::vector<std::string>& args) {
  if (args.size() != 1) return std::nullopt;
  if (args[0] == kVersionRequest) return std::string(kVersionText) + "\n";
  if (args[0] != kHelpRequest) return std::nullopt;
  std::string text;
  for (const ScreenRow& row : UsageScreenRows("")) {
    // Rows numbered below kUsageFirstRow are left out, and a gap between row numbers adds no blank
    // line.
    if (row.row < kUsageFirstRow) continue;
    text += row.text + "\n";
  }
  return text;
}

}  // namespace parvex
