// The binary layout of the profile Parvex.prf, shared by the program and the build's profile
// generator: a header of ten 16-bit little-endian words, N option records of 54 bytes, then the
// help text as lines of exactly 66 characters (line k at byte base + k * 66).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace parvex::profile_layout {

constexpr std::string_view kFileName = "Parvex.prf";

// Header: word offsets in bytes.
constexpr int kHeaderLength = 20;
constexpr int kHeaderWords = 10;
constexpr int kWordHeaderLength = 0;  // bytes of the header, this word included
constexpr int kWordHelpBase = 2;      // byte offset of help line 0
constexpr int kWordRecordCount = 6;   // N
constexpr int kWordBoxTop = 8;        // the option box, frame included
constexpr int kWordBoxLeft = 10;
constexpr int kWordBoxBottom = 12;
constexpr int kWordBoxRight = 14;
constexpr int kWordRecordLength = 18;  // R

// Option records.
constexpr int kRecordLength = 54;
constexpr int kMinRecords = 3;   // two heading lines and at least one option
constexpr int kMaxRecords = 12;  // the records in memory are entries 1 to 12
constexpr int kLineLength = 42;  // the line shown on the option screen
constexpr int kValueLength = 3;
constexpr int kLineValueOffset = 39;  // characters 40 to 42 of the line: the current value
constexpr int kOtherValueOffset = 42;
constexpr int kCurrentValueOffset = 45;
constexpr int kHelpFirstOffset = 48;
constexpr int kHelpCountOffset = 50;
constexpr int kTabStopOffset = 52;  // record 4 only; 0 means 8

constexpr int kHeadingRecords = 2;  // records 1 and 2
constexpr int kFirstOption = 3;

// The records that carry an option.
constexpr int kIgnoreLineNumbersRecord = 3;
constexpr int kExpandTabsRecord = 4;
constexpr int kBlankLinesRecord = 5;
constexpr int kCaseSensitiveRecord = 6;
constexpr int kInertRecord = 7;  // no effect; never counted as a change
constexpr int kSplitOptionRecord = 8;
constexpr int kMessageBeepRecord = 9;
constexpr int kPromptBeepRecord = 10;
constexpr int kSaveAtExitRecord = 11;
constexpr int kLargeScreenRecord = 12;

constexpr std::string_view kOn = "On ";
constexpr std::string_view kOff = "Off";
constexpr std::string_view kSplitII = "II ";
constexpr std::string_view kYes = "Yes";

constexpr int kDefaultTabStop = 8;  // a stored tab stop of 0
constexpr int kMaxTabStop = 8;

// Help text.
constexpr int kHelpLineLength = 66;

inline std::int16_t ReadWord(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0]) |
                                   static_cast<std::uint16_t>(bytes[1]) << 8);
}

inline void WriteWord(std::uint8_t* bytes, int value) {
  auto word = static_cast<std::uint16_t>(value);
  bytes[0] = static_cast<std::uint8_t>(word & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(word >> 8);
}

}  // namespace parvex::profile_layout
