// Field access on the profile's header and option records.
#include "shell/profile.h"

#include <algorithm>

namespace parvex {

namespace layout = profile_layout;

namespace {

// The offset counts bytes from the start of the record, not of the file.
int RecordWord(const ProfileRecord& record, int offset) {
  return layout::ReadWord(reinterpret_cast<const std::uint8_t*>(record.data()) + offset);
}

// Writes exactly kValueLength characters, so the neighbouring fields stay as they are: a longer
// text is cut, a shorter one filled with blanks, "On" becoming "On ".
void PutText(ProfileRecord& record, int offset, std::string_view text) {
  std::string padded(text.substr(0, layout::kValueLength));
  padded.resize(layout::kValueLength, ' ');
  std::copy(padded.begin(), padded.end(), record.begin() + offset);
}

}  // namespace

OptionBox Profile::box() const {
  return {Word(layout::kWordBoxTop), Word(layout::kWordBoxLeft), Word(layout::kWordBoxBottom),
          Word(layout::kWordBoxRight)};
}

// The view points into the record itself: it shows later changes and must not outlive the profile.
// The record number is not checked here.
std::string_view Profile::Line(int record) const {
  return {records[record].data(), layout::kLineLength};
}

std::string_view Profile::Value(int record) const {
  return {records[record].data() + layout::kLineValueOffset, layout::kValueLength};
}

std::string_view Profile::OtherValue(int record) const {
  return {records[record].data() + layout::kOtherValueOffset, layout::kValueLength};
}

// The value stands twice in a record, and both places are written together so that the screen line
// and the stored value agree.
void Profile::SetValue(int record, std::string_view value) {
  PutText(records[record], layout::kLineValueOffset, value);
  PutText(records[record], layout::kCurrentValueOffset, value);
}

std::string_view Profile::Toggle(int record) {
  // These are copies because a view of the current value would show the new one after SetValue,
  // and both places would end up alike. "On " with "Off" becomes "Off" with "On "; a second toggle
  // restores them.
  std::string current(Value(record));
  std::string other(OtherValue(record));
  SetValue(record, other);
  PutText(records[record], layout::kOtherValueOffset, current);
  return Value(record);
}

HelpTopic Profile::Topic(int record) const {
  return {RecordWord(records[record], layout::kHelpFirstOffset),
          RecordWord(records[record], layout::kHelpCountOffset)};
}

int Profile::TabStop() const {
  return RecordWord(records[layout::kExpandTabsRecord], layout::kTabStopOffset);
}

void Profile::SetTabStop(int stop) {
  layout::WriteWord(
      reinterpret_cast<std::uint8_t*>(records[layout::kExpandTabsRecord].data()) +
          layout::kTabStopOffset,
      stop);
}

// Call this once the header and the records are filled in, since the count comes from the header.
// Calling it later would make the values of that moment the ones changes are measured against.
void Profile::KeepLoadedValues() {
  for (int r = layout::kFirstOption; r <= record_count(); ++r) loaded[r] = std::string(Value(r));
  loaded_tab_stop = record_count() >= layout::kExpandTabsRecord ? TabStop() : 0;
}

}  // namespace parvex
