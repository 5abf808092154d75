// The name field's layout and the test of a complete selection.
#include "shell/file_selection.h"

namespace parvex {
namespace {

// Fits a full file name into a fixed-width field with a cursor column, and decides whether the
// chosen names are enough to go on with, raising the host's abort flag when they are not.
constexpr char kSeparator = '/';

}  // namespace

NameField LayOutNameField(std::string_view full_name, std::size_t caret) {
  std::size_t cut = full_name.size() > static_cast<std::size_t>(kNameFieldWidth)
                        ? full_name.size() - kNameFieldWidth
                        : 0;
  std::string_view shown = full_name.substr(cut);
  int offset = (kNameFieldWidth - static_cast<int>(shown.size())) / 2;
  NameField field;
  field.text.assign(static_cast<std::size_t>(kNameFieldWidth), ' ');
  field.text.replace(static_cast<std::size_t>(offset), shown.size(), shown);
  int after = 0;
  if (caret != kCaretAfterLastSlash) {
    // caret counts from the start of full_name, so cut is subtracted; a caret in the hidden part
    // goes to the first shown character.
    after = caret > cut ? static_cast<int>(caret - cut) : 0;
  } else if (std::size_t slash = shown.rfind(kSeparator); slash != std::string_view::npos) {
    after = static_cast<int>(slash) + 1;
  }
  field.cursor_column = kNameFieldColumn + offset + after;
  // A caret after the last of 55 characters would give 13 + 55 = 68, one past the field, so it is
  // held at 67.
  if (field.cursor_column > kNameFieldColumn + kNameFieldWidth - 1) {
    field.cursor_column = kNameFieldColumn + kNameFieldWidth - 1;
  }
  return field;
}

bool SelectionComplete(Host& host, SelectPurpose purpose, const FileSelection& selection) {
  bool complete = !host.aborted() && !selection.file1.empty() &&
                  (purpose == SelectPurpose::kBrowse || !selection.file2.empty());
  if (!complete) host.RequestAbort();
  return complete;
}

}  // namespace parvex
