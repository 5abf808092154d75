// The profile in memory: the file it was read from, its header, option records 1 to N, the
// values the records 3 to N held when they were loaded, and OptionsChanged. The records are
// changed only by the option screen; ApplyOptions turns them into settings and SaveOptions
// writes them back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/profile_layout.h"
#include "shell/ui_context.h"

namespace parvex {

using ProfileRecord = std::array<char, profile_layout::kRecordLength>;

// The option box of the header, frame included.
struct OptionBox {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

struct Profile {
  std::string path;  // the file read; SaveOptions and the help text use it again
  std::array<std::uint8_t, profile_layout::kHeaderLength> header{};
  std::array<ProfileRecord, profile_layout::kMaxRecords + 1> records{};  // entry 0 unused
  std::array<std::string, profile_layout::kMaxRecords + 1> loaded{};     // records 3 to N
  int loaded_tab_stop = 0;
  bool options_changed = false;  // OptionsChanged; never cleared during a run

  int Word(int offset) const { return profile_layout::ReadWord(header.data() + offset); }
  int record_count() const { return Word(profile_layout::kWordRecordCount); }
  int header_length() const { return Word(profile_layout::kWordHeaderLength); }
  int help_base() const { return Word(profile_layout::kWordHelpBase); }
  OptionBox box() const;

  // The record's line on the option screen (42 characters).
  std::string_view Line(int record) const;
  // Characters 40 to 42 of the record's line: the value in force.
  std::string_view Value(int record) const;
  std::string_view OtherValue(int record) const;
  // Writes value (3 characters) into characters 40-42 of the line and at offset 45.
  void SetValue(int record, std::string_view value);
  // Swaps the current and the other value; returns the new current value.
  std::string_view Toggle(int record);
  HelpTopic Topic(int record) const;
  // The tab stop word of record 4 as stored (0 means 8).
  int TabStop() const;
  void SetTabStop(int stop);
  // Keeps the values of records 3 to N (and record 4's tab stop) as the loaded values.
  void KeepLoadedValues();
};

}  // namespace parvex
