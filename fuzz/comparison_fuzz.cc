// Fuzz target: the whole comparison of one command on two arbitrary files, from the file
// checks to the listings written to the destination.
//
// Input: a first line of option texts ("/D /C /NC /B3" and so on, as typed after the file
// names), then File1's bytes up to the first byte 255, then File2's bytes. When both files
// pass their checks, the listings must keep the listing invariants (listing_check.h), the
// Delta must be the Composite's difference lines, both must be what the engine gives for the
// same lines put straight into the line store, and the counters must match the marked lines.
// The same command run with so little memory that the first attempt fails must, when its
// second attempt succeeds, write exactly the same listings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/compare_command.h"
#include "cli/run_settings.h"
#include "engine/relatedness.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/listing_check.h"
#include "fuzz/scratch_files.h"
#include "fuzz/text_lines.h"
#include "input/text_encoding.h"
#include "input/flavour.h"
#include "input/line_cleaning.h"
#include "input/verify_file.h"
#include "listing/compare_for_test.h"
#include "toolbox/system/expand_tabs.h"

namespace parvex::fuzzing {
namespace {

constexpr char kFileSeparator = static_cast<char>(255);
constexpr std::int64_t kAmpleMemory = std::int64_t{1} << 32;
// Too little for the first attempt (its record array of 6000 elements needs an index of
// about 30 KB), so every input goes through the pre-scan and the second attempt, which fits
// files of up to about 20 KB. (Below some 1600 bytes of records the second budget is raised
// to its least, 2048, and the command-line program then aborts without a message, as its
// budget rules say: such runs are not compared.)
constexpr std::int64_t kTightMemory = 1024 + 24576 + 4096;

struct FuzzCase {
  RunSettings settings;
  std::string_view file1;
  std::string_view file2;
};

std::vector<std::string> OptionTexts(std::string_view line) {
  std::vector<std::string> texts;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t end = line.find('/', at);
    if (end == std::string_view::npos) end = line.size();
    if (end > at) texts.emplace_back(line.substr(at, end - at));
    at = end + 1;
  }
  return texts;
}

FuzzCase SplitInput(std::string_view bytes) {
  FuzzCase c;
  std::size_t options_end = bytes.find('\n');
  std::string_view options = bytes.substr(0, options_end);
  std::string_view files = options_end == std::string_view::npos ? "" : bytes.substr(options_end + 1);
  c.settings = RecognizeOptions(OptionTexts(options));
  std::size_t separator = files.find(kFileSeparator);
  c.file1 = files.substr(0, separator);
  if (separator != std::string_view::npos) c.file2 = files.substr(separator + 1);
  return c;
}

// The lines of a file as the loader makes them records: line numbers removed, tabs expanded.
std::vector<std::string> LoadedLines(std::string_view bytes, const CompareSettings& settings) {
  const FlavourSizes sizes = SizesFor(Flavour::kCommandLine);
  // A byte-order mark says how the text is encoded; the lines are those of the decoded text.
  std::vector<std::string> lines = LinesByLineEnds(DecodeText(bytes));
  for (std::string& line : lines) {
    if (settings.ignore_line_numbers && !line.empty()) line = std::string(StripLineNumber(line));
    if (settings.expand_tabs && line.find(kTab) != std::string::npos) {
      line = ExpandTabs(line, settings.tab_length, sizes.tab_field_size, sizes.tab_rule);
    }
  }
  return lines;
}

std::vector<std::string> AsListed(std::vector<std::string> lines, const CompareSettings& settings) {
  if (!settings.case_sensitive) {
    for (std::string& line : lines) UpperCaseLetters(line);
  }
  return lines;
}

struct Run {
  ComparisonOutcome outcome;
  CapturedListing listing;
  int fatal_errors = 0;
};

Run RunCommand(const CommandRequest& request, std::int64_t memory_bytes) {
  FixedMemoryProbe memory(memory_bytes);
  LineStore store(memory);
  QuietHost host;
  Run run;
  run.outcome = CompareCommand(request, store, memory, host, run.listing);
  run.fatal_errors = host.fatal_count;
  return run;
}

std::vector<std::string> Shown(const std::vector<std::string>& lines, std::size_t mark_columns) {
  std::vector<std::string> shown;
  for (const std::string& line : lines) shown.push_back(testing_util::Shown(line, mark_columns));
  return shown;
}

// A refused command: its error text is the message of the file that failed its check.
void CheckRefusal(const Run& run, const CommandRequest& request) {
  QuietHost host;
  FileVerdict first = VerifyFile(request.file1, host);
  FileVerdict second = VerifyFile(request.file2, host);
  std::string expected = !first.valid() ? first.message : second.message;
  Require(!expected.empty(), "a command is refused only when a file fails its check");
  Require(run.outcome.error_text == expected, "a refused command names the file that failed");
  Require(run.listing.lines().empty(), "a refused command lists nothing");
}

void CheckListings(const Run& run, const FuzzCase& c) {
  const RunSettings& s = c.settings;
  SplitBlocks blocks = SplitListing(run.listing.lines(), s.delta_wanted, s.composite_wanted);
  std::vector<std::string> file1 = LoadedLines(c.file1, s.compare);
  std::vector<std::string> file2 = LoadedLines(c.file2, s.compare);
  testing_util::Compared engine = testing_util::CompareLines(file1, file2, s.compare);

  std::string relatedness =
      Relatedness(CommandLineRatio(engine.counters, engine.n), Flavour::kCommandLine, "");
  std::vector<std::string> head;
  if (!relatedness.empty()) head.push_back(relatedness);
  for (const std::string& warning : engine.warnings) head.push_back(Field80(warning));
  Require(blocks.head.size() >= head.size() &&
              std::vector<std::string>(blocks.head.begin(), blocks.head.begin() + head.size()) == head,
          "the relatedness text and the warnings come first");

  std::size_t marks = blocks.mark_columns;
  MarkSet mark_set = MarkSet::For(s.compare);
  if (s.delta_wanted) Require(Shown(blocks.delta, marks) == engine.delta, "the Delta is the engine's");
  if (s.composite_wanted) {
    Require(Shown(blocks.composite, marks) == engine.composite, "the Composite is the engine's");
    CompositeCounts counts = CheckComposite(blocks.composite, marks, mark_set, AsListed(file1, s.compare),
                                            AsListed(file2, s.compare), s.compare.blank_lines_ignored);
    Require(counts.file1_lines == engine.counters.removed, "RemovedCount is the number of File1 lines listed");
    Require(counts.file2_marked == engine.counters.added, "AddedCount is the number of File2 lines marked");
    if (s.delta_wanted) {
      Require(blocks.delta == DifferenceLines(blocks.composite, marks, mark_set),
              "the Delta is the Composite's difference lines");
    }
  }
  Require(run.outcome.differences == (engine.counters.removed + engine.counters.added > 0),
          "differences are reported when lines were marked");
}

}  // namespace
}  // namespace parvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace parvex;
  using namespace parvex::fuzzing;
  FuzzCase c = SplitInput(std::string_view(reinterpret_cast<const char*>(data), size));
  CommandRequest request;
  request.file1 = WriteScratchFile("file1.txt", c.file1);
  request.file2 = WriteScratchFile("file2.txt", c.file2);
  request.compare = c.settings.compare;
  request.delta_wanted = c.settings.delta_wanted;
  request.composite_wanted = c.settings.composite_wanted;

  Run ample = RunCommand(request, kAmpleMemory);
  Require(ample.fatal_errors == 0, "no fatal error on readable files");
  if (!ample.outcome.compared) {
    CheckRefusal(ample, request);
    return 0;
  }
  CheckListings(ample, c);

  Run tight = RunCommand(request, kTightMemory);
  Require(tight.fatal_errors == 0, "no fatal error with little memory");
  if (tight.outcome.compared) {
    Require(tight.listing.lines().size() == ample.listing.lines().size(), "the second attempt lists as much");
    for (std::size_t i = 0; i < tight.listing.lines().size(); ++i) {
      Require(tight.listing.lines()[i].text == ample.listing.lines()[i].text,
              "the second attempt lists the same lines");
    }
  }
  return 0;
}
