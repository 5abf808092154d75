// The response file's commands.
#include "cli/response_file.h"

#include "input/flavour.h"
#include "input/line_reader.h"
#include "input/loader.h"

namespace parvex {
namespace {

constexpr std::string_view kReadStep = "InputFile";

bool HoldsText(std::string_view line) { return line.find_first_not_of(' ') != std::string_view::npos; }

// The next line, growing the reader's capacity as often as the line needs.
Status NextLine(LineReader& reader, std::string_view path, std::string_view& line) {
  Status s = reader.ReadLine(path, line);
  while (s == kReadNeedsRoom) {
    reader.Grow();
    s = reader.ReadLine(path, line);
  }
  return s;
}

// A file whose text begins with an empty line, or has no line at all, holds no commands.
void RefuseAsEmpty(Host& host) {
  host.ReportFailure(kResponseEmptyFailure);
  host.RequestAbort();
}

}  // namespace

bool ReadResponseFile(std::string_view path, std::string_view name, Host& host,
                      std::vector<std::string>& commands) {
  const FlavourSizes sizes = SizesFor(Flavour::kCommandLine);
  LineReader reader(sizes.reader_first_size, sizes.reader_growth_step);
  host.ShowStatus(LoadingText(name));
  commands.clear();
  while (commands.size() < kMostResponseCommands) {
    std::string_view line;
    Status s = NextLine(reader, path, line);
    if (s == kReadEndOfFile) {
      if (commands.empty()) RefuseAsEmpty(host);
      break;
    }
    if (s != kOk) {
      host.Fail(s, kReadStep);
      break;
    }
    if (HoldsText(line)) {
      commands.emplace_back(line);
    } else if (commands.empty()) {
      RefuseAsEmpty(host);
      break;
    }
    if (host.CheckAbort()) break;
  }
  reader.Close();
  return !host.aborted();
}

}  // namespace parvex
