// The print and save service of a comparison (F6): pick boxes ask whether to print or save,
// which listing (the Composite, the Delta or both) and, for a print, which port; a save
// proposes a name for each file and asks before it replaces a file, refuses the names of the
// compared files, writes the files and says when it is done. Failures of the disk or the
// printer open the error box with Retry and Abort.
#pragma once

#include <cstdint>
#include <string>

#include "shell/ui_context.h"
#include "toolbox/system/printer.h"
#include "views/save_jobs.h"

namespace parvex {

constexpr std::string_view kSavingText = "<< Saving files... >>";
constexpr std::string_view kPrintingText = "<< Printing... >>";
constexpr std::string_view kDoneSavingText = "Done saving files....";
constexpr std::string_view kAnyKeyText = " Any key to continue.";
constexpr std::string_view kOverwriteQuestion = " exists--Overwrite? Y)es or Esc";
constexpr std::string_view kInputFileRefusal = "Output file would overwrite an input file";
constexpr int kSaveNameLength = 55;
constexpr int kSaveNameRow = 5;
constexpr int kSaveNameHelpRow = 7;
constexpr int kSavingRow = 1;

// What the service works on: the compared files' names as entered (they give the default
// names and are never written over), the element ranges of both listings in the source,
// and where printed lines go. The titles are the current titles of windows 2 and 3.
struct FileServRequest {
  std::string file1;
  std::string file2;
  std::int64_t composite_first = 0;
  std::int64_t composite_last = -1;
  std::int64_t delta_first = 1;
  std::int64_t delta_last = 0;
  ListingSource* source = nullptr;
  const PrinterPorts* ports = nullptr;
};

// Runs the whole service; the cursor is hidden afterwards.
void FileServ(UiContext& ui, const FileServRequest& request);

}  // namespace parvex
