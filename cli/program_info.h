// The two requests a command line may make instead of a comparison: "--help" prints the usage
// text on standard output, "--version" the program's name and version; each only as the
// whole command line, and the program then ends with status 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvex {

constexpr std::string_view kHelpRequest = "--help";
constexpr std::string_view kVersionRequest = "--version";
constexpr std::string_view kVersionText = "parvexcl 1.0";

// The text to print for args, or nothing when args ask for a comparison.
std::optional<std::string> ProgramInfoFor(const std::vector<std::string>& args);

}  // namespace parvex
