// The error file of a response-file run: the response file's name followed by ".Err", one
// line per failed command. Each line is the command's error text set into 80 characters,
// with CR LF. The first error of the run creates the file (replacing an old one); each later
// one is appended onto the closing end-of-file byte, so the file always ends with exactly
// one byte 26.
#pragma once

#include <string>
#include <string_view>

#include "toolbox/system/host.h"

namespace parvex {

constexpr std::string_view kErrorFileEnding = ".Err";
constexpr std::string_view kWriteStep = "OutPutFile";

// The error file's name for the response file name.
std::string ErrorFileName(std::string_view response_name);

// The line of a failed command whose error text is empty.
std::string UnexplainedErrorText(std::string_view file1);

class ErrorFile {
 public:
  explicit ErrorFile(std::string path) : path_(std::move(path)) {}

  // Writes error_text (UnexplainedErrorText(file1) when it is empty) as one line and closes
  // the file. A failure shows the fatal-error box under "OutPutFile"; the run goes on.
  void Write(std::string_view error_text, std::string_view file1, Host& host);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool created_ = false;  // this run has made the file
};

}  // namespace parvex
