// The file selection: File1 and then File2 picked from the current folder's listing in the
// Select File window, by moving the highlight over the names (select mode) or by typing the
// start of a name (type mode), with F8 to change to another folder, F1 for help and Alt+F10
// to browse a single file.
#pragma once

#include <string>
#include <string_view>

#include "shell/directory_list.h"
#include "shell/ui_context.h"
#include "shell/view_port.h"

namespace parvex {

constexpr std::string_view kSelectKeyLine =
    "F1< Help >                                F8< Change Dir >,";
constexpr std::string_view kTypeModePrompt =
    "<< Any Cursor Arrow Returns to Select >>   << Press Enter When Done-Esc to Cancel >>";
constexpr std::string_view kEscToCancel = " Esc to Cancel ";
constexpr std::string_view kNoFilesInFolder =
    "Directory has no files--enter another path or Esc...   Any key to continue.";
constexpr std::string_view kAnyKeyToContinue = " Any key to continue.";
constexpr HelpTopic kSelectFilesHelp{170, 14};

// The name field: row 5, columns 13 to 67, in a double frame from row 4 to 6, columns 12 to 68.
constexpr int kNameFieldRow = 5;
constexpr int kNameFieldColumn = 13;
constexpr int kNameFieldWidth = 55;
constexpr ScreenRect kNameFieldBox{4, 12, 6, 68};
constexpr int kSelectPromptRow = 6;
constexpr int kSelectMessageRow = 2;
constexpr int kDirEntryRow = 4;
constexpr int kDirEntryLength = 55;
constexpr int kNoFilesMessageRow = 5;
constexpr int kNoFilesWrapWidth = 30;

struct FileSelection {
  std::string file1;  // full names: the folder's path and the name
  std::string file2;  // empty when one file is browsed
};

// What the selection is for: browsing (File2 may stay empty) or comparing.
enum class SelectPurpose { kBrowse, kCompare };

// Runs the selection from the listing list of the folder directory (a CurrentDirPath text).
// After a change of folder both describe the new folder. Raises the host's abort flag when
// the selection is not complete.
FileSelection SelectFiles(UiContext& ui, ViewPort& views, DirectoryList& list,
                          std::string& directory, SelectPurpose purpose);

// The text of the name field for a full name: the name centred in 55 columns, or its last
// 55 characters when it is longer; and the column of the cursor: just after the last "/",
// or, with caret, on that character of the full name.
struct NameField {
  std::string text;
  int cursor_column = kNameFieldColumn;
};
constexpr std::size_t kCaretAfterLastSlash = std::string_view::npos;
NameField LayOutNameField(std::string_view full_name, std::size_t caret = kCaretAfterLastSlash);

// Fails the selection (raises the abort flag) when it was cancelled, when comparing and a
// name is missing, or when browsing without File1. Returns true when it is complete.
bool SelectionComplete(Host& host, SelectPurpose purpose, const FileSelection& selection);

}  // namespace parvex
