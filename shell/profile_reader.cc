// The profile reader: the steps of FetchOptions, each checked against the layout.
#include "shell/profile_reader.h"

#include <cstdint>

#include "toolbox/system/file_handle.h"

namespace parvex {

namespace layout = profile_layout;

namespace {

// Loads a profile file into a Profile in a fixed order and stops at the first thing that breaks
// the layout. ReadProfile tests the header length, record length and record count before it reads
// any record, and CheckFields then tests the help positions, tab stop and option box in memory.
// Only a profile that passes all of this has its loaded values kept. A broken layout comes back
// through Refused with a reason, a failed system call through Failed with its status and a label.
constexpr std::string_view kFetchLabel = "FetchOptions";
constexpr std::string_view kLengthWordLabel = "FetchOptions1";
constexpr std::string_view kSizeLabel = "FetchOptions2";
// Shared by the seek back to the start and the full header read, while the open and the record
// reads share the label without a digit.
constexpr std::string_view kHeaderLabel = "FetchOptions3";
constexpr int kLengthWordBytes = 2;

ProfileReading Refused(std::string why) {
  return {ProfileOutcome::kRefused, std::move(why), kOk, ""};
}

ProfileReading Failed(Status status, std::string_view label) {
  return {ProfileOutcome::kFailed, "", status, std::string(label)};
}

bool BoxFits(const OptionBox& box) {
  // Both edges belong to the box, so its width is right - left + 1, and a bottom at least 2 below
  // the top leaves a row between the frame lines. With a bottom of 21 at most, five rows of key
  // help fill rows 21 to 25 and still fit.
  return box.top >= 1 && box.bottom <= kMaxOptionBoxBottom && box.bottom - box.top >= 2 &&
         box.left >= 1 && box.right <= kScreenColumns &&
         box.right - box.left + 1 >= kOptionBoxMinWidth;
}

// The checks on what the header and the records say, once both are in memory.
std::string CheckFields(const Profile& profile, std::int64_t size) {
  const int n = profile.record_count();
  const std::int64_t base = profile.help_base();
  if (base < 0 || base > size) return "its help text starts outside the file";
  for (int r = 1; r <= n; ++r) {
    HelpTopic topic = profile.Topic(r);
    // Lines count from 0, so a topic with first 10 and count 5 ends 15 line lengths after base.
    // The sum is widened to 64 bits before it is multiplied.
    if (topic.first < 0 || topic.count < 0 ||
        base + (static_cast<std::int64_t>(topic.first) + topic.count) * layout::kHelpLineLength >
            size) {
      return "the help of record " + std::to_string(r) + " lies outside the file";
    }
    if (topic.count > kMaxHelpTopicLines) {
      return "the help of record " + std::to_string(r) + " has more than 20 lines";
    }
  }
  // A profile of three records has no tab stop record, so there is nothing to test.
  if (n >= layout::kExpandTabsRecord) {
    int stop = profile.TabStop();
    if (stop < 0 || stop > layout::kMaxTabStop) {
      return "the tab stop of record 4 is " + std::to_string(stop) + ", not 0 to 8";
    }
  }
  if (!BoxFits(profile.box())) return "its option box does not fit the screen";
  return "";
}

}  // namespace

ProfileReading ReadProfile(const std::string& path, Profile& profile) {
  profile.path = path;
  FileHandle file;
  if (Status s = file.Open(path, OpenMode::kRead); s != kOk) return Failed(s, kFetchLabel);

  std::size_t got = 0;
  auto* header = reinterpret_cast<char*>(profile.header.data());
  if (Status s = file.ReadFully(header, kLengthWordBytes, got); s != kOk) {
    return Failed(s, kLengthWordLabel);
  }
  if (got < kLengthWordBytes) return Refused("it is shorter than its header");
  std::int64_t size = 0;
  if (Status s = file.Size(size); s != kOk) return Failed(s, kSizeLabel);
  if (profile.header_length() != layout::kHeaderLength) {
    return Refused("its header length is " + std::to_string(profile.header_length()) +
                   ", not 20");
  }
  // The length word has already been read, so the header is read again from byte 0. That leaves
  // the file at the first record, and the loop below needs no seek.
  if (Status s = file.Seek(0); s != kOk) return Failed(s, kHeaderLabel);
  if (Status s = file.ReadFully(header, layout::kHeaderLength, got); s != kOk) {
    return Failed(s, kHeaderLabel);
  }
  if (got < static_cast<std::size_t>(layout::kHeaderLength)) {
    return Refused("it is shorter than its header");
  }
  const int record_length = profile.Word(layout::kWordRecordLength);
  if (record_length != layout::kRecordLength) {
    return Refused("its record length is " + std::to_string(record_length) + ", not 54");
  }
  const int n = profile.record_count();
  // The count comes from the file and indexes profile.records below, so it must be bounded first.
  if (n < layout::kMinRecords || n > layout::kMaxRecords) {
    return Refused("it has " + std::to_string(n) + " option records, not 3 to 12");
  }
  // With 12 records this is 20 + 12 * 54 = 668.
  const std::int64_t records_end = layout::kHeaderLength + std::int64_t{n} * record_length;
  if (records_end > size) return Refused("its option records reach past its end");
  for (int r = 1; r <= n; ++r) {
    if (Status s = file.ReadFully(profile.records[r].data(), layout::kRecordLength, got);
        s != kOk) {
      return Failed(s, kFetchLabel);
    }
    // The size was taken earlier; a file that has shrunk since then is caught here.
    if (got < static_cast<std::size_t>(layout::kRecordLength)) {
      return Refused("its option records reach past its end");
    }
  }
  (void)file.Close();  // read only: all that was needed is read
  if (std::string why = CheckFields(profile, size); !why.empty()) return Refused(why);
  profile.KeepLoadedValues();
  return {};
}

}  // namespace parvex
