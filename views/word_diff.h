// The words that differ between the two texts of a changed line (the "Is" text and the "Was"
// text it was paired with), as byte ranges of each text. Texts are cut into words (runs of
// letters, digits, '_' and bytes above 127, so that a UTF-8 letter stays inside its word),
// runs of blanks and single punctuation bytes; the longest common run of pieces is kept and
// the rest is reported. The work is bounded: past kWordDiffMaxPairs piece pairs, everything
// between the common start and the common end counts as different.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace parvex {

// Piece pairs compared at most (pieces of one text x pieces of the other, once the common
// start and end are taken off): a line of about 300 words against another.
constexpr std::size_t kWordDiffMaxPairs = 90000;

// Bytes [begin, end) of a text.
struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const ByteRange&) const = default;
};

struct WordDifference {
  std::vector<ByteRange> old_ranges;  // in the old text (the "Was" line)
  std::vector<ByteRange> new_ranges;  // in the new text (the "Is" line)
  bool operator==(const WordDifference&) const = default;
};

// The differing ranges of both texts, in text order, neighbouring ranges joined when only
// blanks lie between them. ignore_case compares ASCII letters without their case, as the
// comparison does when it ignores case.
WordDifference DiffWords(std::string_view old_text, std::string_view new_text,
                         bool ignore_case = false);

}  // namespace parvex
