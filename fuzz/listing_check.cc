// Reading listing lines back into line number, code and text.
#include "fuzz/listing_check.h"

#include <array>
#include <set>

#include "fuzz/fuzz_check.h"

namespace parvex::fuzzing {
namespace {

// Turns the captured output of one command back into blocks and tests the Composite against the
// lines of the two files. SplitListing goes first: it walks the written lines once, cuts out the
// head and the wanted blocks, and finds the column count that CheckComposite and DifferenceLines
// need to locate the fields of a line. CheckComposite parses each line with ParseLine and rebuilds
// File2 from the result, while DifferenceLines only filters by the change flag. A property that
// does not hold is reported through Require.
constexpr std::string_view kDeltaBegin = " << Beginning of Deltas >> ";
constexpr std::string_view kDeltaEnd = " << End of Deltas >> ";
constexpr std::string_view kCompositeBegin = " << Beginning of Composite >>";
constexpr std::string_view kCompositeEnd = " << End of Composite >>";
constexpr std::size_t kCodeLength = 3;

// Codes are compared as exactly three characters, so the trailing blank in "MF " is part of the
// code.
constexpr std::array<std::string_view, 3> kFile1Codes = {"Del", "MF ", "Was"};
constexpr std::array<std::string_view, 3> kFile2Codes = {"Ins", "MT ", "Is "};

// The views point into the parsed line, so that line must outlive this record.
struct ListedLine {
  std::int64_t number = 0;
  std::string_view code;  // empty for an unmarked line
  std::string_view text;
};

bool IsFile1Code(std::string_view code) {
  for (std::string_view c : kFile1Codes) {
    if (code == c) return true;
  }
  return false;
}

bool IsFile2Code(std::string_view code) {
  for (std::string_view c : kFile2Codes) {
    if (code == c) return true;
  }
  return false;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A listing line: the number field (W columns, right-aligned), the mark field (W columns: the
// change flag, the code, blanks and the pointer; or blanks ending in the bar or a blank), the
// text.
ListedLine ParseLine(std::string_view line, std::size_t mark_columns, const MarkSet& marks) {
  std::size_t width = mark_columns / 2;
  // The mark field needs at least five columns: the flag, three for the code and the pointer. A
  // line of exactly mark_columns characters is allowed and has empty text.
  Require(width > kCodeLength + 1 && line.size() >= mark_columns, "a listing line holds its columns");
  ListedLine listed;
  std::string_view number = line.substr(0, width);
  std::size_t digits = number.find_first_not_of(' ');
  Require(digits != std::string_view::npos, "a listing line has a line number");
  for (char c : number.substr(digits)) {
    Require(c >= '0' && c <= '9', "the number field holds digits after its blanks");
    // Builds the number digit by digit: "  42" gives 4, then 4 * 10 + 2 = 42.
    listed.number = listed.number * 10 + (c - '0');
  }
  std::string_view field = line.substr(width, width);
  if (field[0] == marks.mu) {
    listed.code = field.substr(1, kCodeLength);
    Require(IsFile1Code(listed.code) || IsFile2Code(listed.code), "a difference has a known code");
    Require(field.back() == marks.pointer, "a difference ends its mark field with the pointer");
  } else {
    Require(IsBlank(field.substr(0, width - 1)), "an unmarked line has a blank mark field");
    Require(field.back() == ' ' || field.back() == marks.bar, "an unmarked line shows the bar or a blank");
  }
  listed.text = line.substr(mark_columns);
  return listed;
}

// Lines of the block that begins with begin, from at on; at is left after its end line.
std::vector<std::string> TakeBlock(const std::vector<WrittenLine>& lines, std::size_t& at,
                                   std::string_view begin, std::string_view end,
                                   std::size_t& mark_columns) {
  Require(at < lines.size() && lines[at].text == Field80(begin), "a wanted block has its beginning line");
  std::vector<std::string> block;
  // Only a line with mark_columns 0 stops the loop, so a listing line whose text happens to spell
  // an end line stays in the block.
  for (++at; at < lines.size() && lines[at].mark_columns != 0; ++at) {
    // Zero means no listing line has been seen yet. The caller passes the same variable for both
    // blocks, so the Delta's width also binds the Composite.
    Require(mark_columns == 0 || mark_columns == lines[at].mark_columns, "listing lines share their layout");
    mark_columns = lines[at].mark_columns;
    block.push_back(lines[at].text);
  }
  Require(at < lines.size() && lines[at].text == Field80(end), "a block ends with its end line");
  ++at;
  return block;
}

}  // namespace

SplitBlocks SplitListing(const std::vector<WrittenLine>& lines, bool delta_wanted,
                         bool composite_wanted) {
  SplitBlocks blocks;
  std::size_t at = 0;
  std::string delta_begin = Field80(kDeltaBegin);
  std::string composite_begin = Field80(kCompositeBegin);
  for (; at < lines.size(); ++at) {
    // Stops at either beginning line, wanted or not. An unwanted block is then caught below, by
    // the next TakeBlock or by the final check that all lines were used.
    if (lines[at].text == delta_begin || lines[at].text == composite_begin) break;
    Require(lines[at].mark_columns == 0, "no listing line comes before the blocks");
    blocks.head.push_back(lines[at].text);
  }
  if (delta_wanted) {
    blocks.delta = TakeBlock(lines, at, kDeltaBegin, kDeltaEnd, blocks.mark_columns);
  }
  if (composite_wanted) {
    blocks.composite = TakeBlock(lines, at, kCompositeBegin, kCompositeEnd, blocks.mark_columns);
  }
  Require(at == lines.size(), "nothing follows the last block");
  return blocks;
}

CompositeCounts CheckComposite(const std::vector<std::string>& composite, std::size_t mark_columns,
                               const MarkSet& marks, const std::vector<std::string>& file1,
                               const std::vector<std::string>& file2, bool blank_lines_ignored) {
  CompositeCounts counts;
  std::vector<std::string_view> file2_again;
  std::vector<std::string_view> file2_unmarked;
  std::set<std::int64_t> file1_listed;
  for (const std::string& line : composite) {
    ListedLine listed = ParseLine(line, mark_columns, marks);
    if (IsFile1Code(listed.code)) {
      // Numbers start at 1; this range check must come before the number is used as an index into
      // file1.
      Require(listed.number >= 1 && listed.number <= static_cast<std::int64_t>(file1.size()),
              "a File1 line of the Composite names a line of File1");
      Require(file1_listed.insert(listed.number).second, "a File1 line is listed at most once");
      Require(listed.text == file1[static_cast<std::size_t>(listed.number - 1)],
              "a File1 line of the Composite shows that line's text");
      ++counts.file1_lines;
      continue;
    }
    file2_again.push_back(listed.text);
    // The line was added just before, so the size is its expected number: the third line without a
    // File1 code must carry 3.
    Require(listed.number == static_cast<std::int64_t>(file2_again.size()),
            "the Composite's File2 lines carry their own line numbers");
    if (IsFile2Code(listed.code)) {
      ++counts.file2_marked;
    } else if (!blank_lines_ignored || !IsBlank(listed.text)) {
      file2_unmarked.push_back(listed.text);
    }
  }
  Require(file2_again == std::vector<std::string_view>(file2.begin(), file2.end()),
          "the Composite without its File1 lines is File2");
  std::vector<std::string_view> file1_unmarked;
  for (std::size_t i = 0; i < file1.size(); ++i) {
    if (file1_listed.count(static_cast<std::int64_t>(i + 1))) continue;
    if (blank_lines_ignored && IsBlank(file1[i])) continue;
    file1_unmarked.push_back(file1[i]);
  }
  // With File1 A, B, C and File2 A, X, C, listing B as "Was" and X as "Is " leaves A, C on both
  // sides.
  Require(file1_unmarked == file2_unmarked, "the lines left unmarked agree in both files");
  return counts;
}

std::vector<std::string> DifferenceLines(const std::vector<std::string>& composite,
                                         std::size_t mark_columns, const MarkSet& marks) {
  std::vector<std::string> differences;
  std::size_t width = mark_columns / 2;
  for (const std::string& line : composite) {
    // The flag sits in the first column after the number field, at index 8 when mark_columns is
    // 16. The size test keeps a shorter line from being read past its end.
    if (line.size() > width && line[width] == marks.mu) differences.push_back(line);
  }
  return differences;
}

}  // namespace parvex::fuzzing
