// Fuzz target: response-file mode on arbitrary bytes: the checks of the name after "@", the
// reading of a response file's commands, and a whole run of its first few commands.
//
// The bytes are used three times. As a command tail (whole, and split at NUL bytes into the
// program's arguments as the system passes them) for TakeResponseName. Written to a file for
// ReadResponseFile, whose commands must be exactly the first hundred lines with text, as they
// stand, and which refuses a file that has no line or begins with an empty one. And, limited
// to its first lines, as the response file of a whole RunResponseFile in the fuzzer's scratch
// directory, which holds three small text files: the run may leave nothing there but output
// files named after its commands' first names and its error file, must change none of the
// files that were there, must show no fatal error, and ends early only when its response file
// is refused. Lines that name a path with "/" are left out of that run, so that it never
// reaches outside the scratch directory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/error_file.h"
#include "cli/fake_console.h"
#include "cli/output_name.h"
#include "cli/output_suffix.h"
#include "cli/response_file.h"
#include "cli/response_name.h"
#include "cli/response_run.h"
#include "input/text_encoding.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_files.h"
#include "fuzz/text_lines.h"
#include "input/line_store.h"
#include "input/verify_file.h"
#include "toolbox/system/line_writer.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/system/recording_host.h"
#include "toolbox/screen/tty_key_input.h"

namespace parvex::fuzzing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReadName = "read.rsp";  // the bytes as they came, for the reading
constexpr std::string_view kRunResponse = "jobs";    // the response file of the whole run
constexpr std::size_t kRunLines = 12;                // lines of the bytes the whole run is given
constexpr std::int64_t kRunMemory = 1 << 24;
constexpr std::size_t kFieldWidth = 80;
constexpr std::string_view kLineEnd = "\r\n";

struct TextFile {
  const char* name;
  const char* bytes;
};
// The names of the response-run fixture's files, and one without a ".".
constexpr TextFile kRunInputs[] = {{"old.txt", "one\r\ntwo\r\nthree\r\n"},
                                   {"new.txt", "one\r\nthree\r\nfour\r\n"},
                                   {"notes", "two\r\n"}};

bool HoldsText(std::string_view line) { return line.find_first_not_of(' ') != std::string_view::npos; }

// ---- the name after "@"

void CheckResponseName(const CommandLine& line) {
  if (!line.response_mode()) return;
  ResponseName taken = TakeResponseName(line);
  const std::size_t at = line.first_at;
  const bool glued = at > 0 && line.text[at - 1] != ' ';
  Require((taken.failure == kResponseFormatFailure) == glued,
          "the format is refused exactly when the at-sign follows another character than a blank");
  if (glued) return;
  std::string_view remainder = std::string_view(line.text).substr(at + 1);
  std::string_view written = remainder.substr(0, remainder.find_first_of(std::string_view(" \t\0", 3)));
  const bool allowed = written.find_first_not_of(kResponseNameCharacters) == std::string_view::npos;
  Require(taken.ok() == (allowed && HoldsText(remainder)),
          "a name is taken exactly when its characters are allowed and the text after the at-sign has some");
  if (!taken.ok()) {
    Require(taken.failure == kResponseNameFailure, "a refused name has the name failure");
    return;
  }
  Require(taken.path == remainder, "the file read is the whole text after the at-sign");
  Require(taken.name == written, "the name is the text up to the first blank, tab or NUL");
}

// ---- reading the response file

void CheckReading(std::string_view bytes) {
  std::string path = WriteScratchFile(kReadName, bytes);
  RecordingHost host;
  std::vector<std::string> commands;
  const bool go_on = ReadResponseFile(path, "jobs", host, commands);
  Require(host.fatals.empty(), "reading a readable file has no fatal error");
  Require(host.statuses == std::vector<std::string>{"<< Loading jobs >>"}, "the loading is shown once");

  // A byte-order mark says how the text is encoded; the lines are those of the decoded text.
  std::vector<std::string> lines = LinesByLineEnds(DecodeText(bytes));
  const bool refused = lines.empty() || !HoldsText(lines.front());
  Require(go_on == !refused && host.aborted() == refused,
          "a file is refused exactly when it has no line or begins with an empty one");
  if (refused) {
    Require(commands.empty(), "a refused file gives no command");
    Require(host.failures == std::vector<std::string>{std::string(kResponseEmptyFailure)},
            "a refused file is reported as empty");
    return;
  }
  Require(host.failures.empty(), "a file taken reports no failure");
  std::vector<std::string> expected;
  int lines_read = 0;
  for (const std::string& line : lines) {
    if (expected.size() == kMostResponseCommands) break;
    ++lines_read;
    if (HoldsText(line)) expected.push_back(line);
  }
  Require(commands == expected, "the commands are the first hundred lines with text, as they stand");
  Require(host.polls == lines_read, "no line after the hundredth command is read");
}

// ---- a whole run

bool NamesAPath(std::string_view line) {
  for (const std::string& name : ParseCommand(line).parts.names) {
    if (name.find('/') != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> RunLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const std::string& line : LinesByLineEnds(bytes)) {
    if (lines.size() == kRunLines) break;
    if (!NamesAPath(line)) lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append(kLineEnd);
  return text;
}

// The files a run of lines may make: the error file, and for the line at index i the output
// names of its first name under the first i + 1 suffixes. A name that holds a NUL byte names
// no file and so no output.
std::set<std::string> AllowedNewFiles(const std::vector<std::string>& lines) {
  std::set<std::string> allowed = {ErrorFileName(kRunResponse)};
  std::vector<std::string> suffixes;
  OutputSuffix suffix;
  for (const std::string& line : lines) {
    suffixes.push_back(suffix.Next());
    const std::vector<std::string> names = ParseCommand(line).parts.names;
    if (names.empty() || names.front().find('\0') != std::string::npos) continue;
    for (const std::string& s : suffixes) allowed.insert(OutputFileName(names.front(), s));
  }
  return allowed;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> FilesOfScratch() {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(ScratchDirectoryPath())) {
    Require(entry.is_regular_file(), "the run makes no directory");
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return files;
}

void EmptyScratch() {
  for (const fs::directory_entry& entry : fs::directory_iterator(ScratchDirectoryPath())) {
    fs::remove_all(entry.path());
  }
}

// Lines of 80 characters with CR LF each, then exactly one end-of-file byte.
void CheckErrorFile(const std::string& bytes, std::size_t commands) {
  const std::size_t line_size = kFieldWidth + kLineEnd.size();
  Require(bytes.size() % line_size == 1 && bytes.back() == kEndOfFileByte,
          "the error file is whole lines and one end-of-file byte");
  Require(bytes.size() / line_size <= commands, "the error file has at most one line per command");
  for (std::size_t at = kFieldWidth; at < bytes.size(); at += line_size) {
    Require(bytes.compare(at, kLineEnd.size(), kLineEnd) == 0, "each error line is 80 characters");
  }
}

void CheckOutputFile(const std::string& bytes) {
  Require(!bytes.empty() && bytes.find(kEndOfFileByte) == bytes.size() - 1,
          "an output file ends with its only end-of-file byte");
}

void CheckRun(std::string_view bytes) {
  // The run reads the lines of the decoded text; a text that starts with a mark once more
  // would be decoded twice, which this model does not follow.
  std::vector<std::string> lines = RunLines(DecodeText(bytes));
  if (DetectEncoding(Joined(lines)).length != 0) return;
  QuietHost quiet;
  EmptyScratch();
  for (const TextFile& file : kRunInputs) WriteScratchFile(file.name, file.bytes);
  const bool refused = !VerifyFile(WriteScratchFile(kRunResponse, Joined(lines)), quiet).valid() ||
                       lines.empty() || !HoldsText(lines.front());
  const std::map<std::string, std::string> before = FilesOfScratch();

  FakeConsole console(false);
  NoKeyInput keys;
  FixedMemoryProbe memory(kRunMemory);
  LineStore store(memory);
  ResponseRunResult result;
  {
    InScratchDirectory scratch;
    CommandLine line;
    line.text = "@" + std::string(kRunResponse);
    line.first_at = 0;
    result = RunResponseFile(line, console, keys, store);
  }
  for (const std::string& event : console.events) {
    Require(event.rfind("box:", 0) != 0, "a run among small text files shows no fatal error");
  }
  Require(result.aborted == refused, "only a refused response file ends the run early");

  const std::set<std::string> allowed = AllowedNewFiles(lines);
  std::size_t commands = 0;
  for (const std::string& line : lines) commands += HoldsText(line) ? 1 : 0;
  for (const auto& [name, content] : FilesOfScratch()) {
    auto old = before.find(name);
    if (old != before.end()) {
      Require(content == old->second, "no file that was there is changed");
    } else {
      Require(allowed.count(name) == 1, "a new file is an output file of a command or the error file");
      if (name == ErrorFileName(kRunResponse)) {
        CheckErrorFile(content, commands);
      } else {
        CheckOutputFile(content);
      }
    }
  }
  for (const auto& entry : before) {
    Require(fs::exists(fs::path(ScratchDirectoryPath()) / entry.first), "no file that was there is removed");
  }
}

}  // namespace
}  // namespace parvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace parvex::fuzzing;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckResponseName(parvex::TakeCommandLine(SplitAtNul(bytes)));
  CheckResponseName(parvex::CommandLine{std::string(bytes), bytes.find(parvex::kResponseMarker), {}});
  CheckReading(bytes);
  CheckRun(bytes);
  return 0;
}
