// The usage text of the full-screen program, shown after a command-line error (with the error
// line first) and by --help. A command-line error is reported before the screen is touched:
// as plain lines on standard error, so the terminal stays as it was.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace parvex {

constexpr std::string_view kHelpWord = "--help";
constexpr std::string_view kVersionWord = "--version";

// The usage text, one line per row; empty rows are empty lines.
std::span<const std::string_view> StartUsageLines();

// The usage text with a line end after every line.
std::string StartUsageText();

// The error line, an empty line, then the usage text.
std::string StartErrorReport(std::string_view error_text);

// "parvex " and the version.
std::string StartVersionLine();

}  // namespace parvex
