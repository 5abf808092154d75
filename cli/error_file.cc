// Lines of the error file.
#include "cli/error_file.h"

#include "cli/listing_destination.h"
#include "toolbox/system/line_writer.h"

namespace parvex {

std::string ErrorFileName(std::string_view response_name) {
  std::string name(response_name);
  name += kErrorFileEnding;
  return name;
}

std::string UnexplainedErrorText(std::string_view file1) {
  std::string text = " << Error during process of file ";
  text += file1;
  text += " >>";
  return text;
}

void ErrorFile::Write(std::string_view error_text, std::string_view file1, Host& host) {
  // Either choice is a view here, and the string made for an empty error_text lives until this
  // statement ends, by when Field80 has copied it.
  std::string line = Field80(error_text.empty() ? UnexplainedErrorText(file1) : error_text);
  LineWriter writer;
  Status s = writer.WriteLine(path_, line, created_ ? kWriteAppend : kWriteCreate);
  // Judged by the open file, not by s: if the line fails after opening, the next error still
  // appends instead of emptying the file.
  if (writer.is_open()) created_ = true;
  Status closed = writer.CloseWriter();
  // The first failure is the one shown; a close error counts only when the write succeeded.
  if (s == kOk) s = closed;
  if (s != kOk) host.ShowFatalError(s, kWriteStep);
}

}  // namespace parvex
