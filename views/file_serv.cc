// The print and save service: its questions, the names of the saved files, and the jobs.
#include "views/file_serv.h"

#include <optional>
#include <vector>

#include "shell/dialogs.h"
#include "shell/view_port.h"
#include "shell/window_table.h"
#include "toolbox/screen/keys.h"
#include "toolbox/system/file_tests.h"
#include "views/err_box.h"
#include "views/pick_box.h"
#include "views/print_jobs.h"
#include "views/print_port.h"
#include "views/save_names.h"
#include "views/save_writer.h"

namespace parvex {
namespace {

constexpr int kPrintItem = 1;
constexpr int kSaveItem = 2;
constexpr int kCompositeItem = 2;
constexpr int kDeltaItem = 3;
constexpr int kBothItem = 4;
constexpr int kFirstPortItem = 4;
constexpr int kLastPortItem = 7;
constexpr char kBackspace = 8;

const std::vector<std::string> kNameHelpLines = {
    " Input the name of the file for the screen  ",
    " save. Only legal file names within current ",
    " directory are allowed.                     ",
    " Lft/Rt cursor and rubout active.           ",
    " Press <Enter> to save or Esc to cancel.    "};

std::string SaveNameEditKeys() {
  std::string keys = {kScanLeft, kScanRight, kScanDown, kScanUp, ' '};
  keys.push_back(kBackspace);
  return keys;
}

// Every printable character: names here may hold lower case, blanks and any punctuation.
std::string PrintableCharacters() {
  std::string chars;
  for (char c = ' '; c <= '~'; ++c) chars.push_back(c);
  return chars;
}

struct Listings {
  bool composite = false;
  bool delta = false;
};

// Pick box 8: which listing; nothing on Esc.
std::optional<Listings> AskWhichListing(UiContext& ui) {
  PickResult r = PickBox(ui, kWhichListingMenu, kCompositeItem, kCompositeItem);
  if (r.exit_key == kExitEsc) return std::nullopt;
  switch (r.item) {
    case kCompositeItem: return Listings{true, false};
    case kDeltaItem: return Listings{false, true};
    case kBothItem: return Listings{true, true};
    default: return std::nullopt;
  }
}

ListingJob CompositeJob(UiContext& ui, const FileServRequest& request) {
  return {ui.screen.windows.title(kCompositeWindow), request.composite_first,
          request.composite_last, ""};
}

ListingJob DeltaJob(UiContext& ui, const FileServRequest& request) {
  return {ui.screen.windows.title(kDeltaWindow), request.delta_first, request.delta_last, ""};
}

std::vector<ListingJob> BuildJobs(UiContext& ui, const FileServRequest& request,
                                  const Listings& which) {
  std::vector<ListingJob> jobs;
  if (which.composite) jobs.push_back(CompositeJob(ui, request));
  if (which.delta) jobs.push_back(DeltaJob(ui, request));
  return jobs;
}

void Print(UiContext& ui, const FileServRequest& request) {
  std::optional<Listings> which = AskWhichListing(ui);
  if (!which) return;
  PickResult port = PickBox(ui, kPrinterMenu, kFirstPortItem, kFirstPortItem);
  if (port.exit_key == kExitEsc || port.item < kFirstPortItem || port.item > kLastPortItem) {
    return;
  }
  PrinterPorts default_ports(".");
  const PrinterPorts& ports = request.ports != nullptr ? *request.ports : default_ports;
  std::unique_ptr<LinePrinter> printer = OpenLinePrinter(ports, port.item - kFirstPortItem + 1);
  // A long listing takes a while to print: a notice stands meanwhile, as for a save.
  PromptWrap(ui, kPrintingText, kSavingRow);
  ui.terminal.Present();
  PrintJobs(BuildJobs(ui, request, *which), *request.source, *printer, ErrBoxChoice(ui),
            ui.host);
  PromptWrap(ui, "", kSavingRow);
}

bool IsInputFile(const FileServRequest& request, const std::string& name) {
  return SameExistingFile(name, request.file1) ||
         (!request.file2.empty() && SameExistingFile(name, request.file2));
}

// The name entry with its help lines; empty when cancelled.
std::string EnterSaveName(UiContext& ui) {
  PromptLines(ui, true, kSaveNameHelpRow, kNameHelpLines);
  EntryResult entry =
      EnterDataNew(ui, kSaveNameRow, kSaveNameLength, SaveNameEditKeys(), PrintableCharacters(),
                   EntryLetters::kAsTyped);
  PromptLines(ui, false, kSaveNameHelpRow, kNameHelpLines);
  return entry.cancelled ? std::string() : entry.text;
}

// The name for one file, from name on; empty when the user cancelled. taken is a name
// already chosen in this save, which counts as an existing file.
std::string ChooseName(UiContext& ui, const FileServRequest& request, std::string name,
                       const std::string& taken) {
  while (!name.empty()) {
    if (IsInputFile(request, name)) {
      MsgWait(ui, kInputFileRefusal);
      name = EnterSaveName(ui);
      continue;
    }
    bool exists = FileExists(name) || (!taken.empty() && SamePathName(name, taken));
    if (!exists) return name;
    std::string key = MsgWait(ui, name + std::string(kOverwriteQuestion));
    if (key == "Y" || key == "y") return name;
    name = EnterSaveName(ui);
  }
  return name;
}

void Save(UiContext& ui, const FileServRequest& request) {
  std::optional<Listings> which = AskWhichListing(ui);
  if (!which) return;
  PromptWrap(ui, kSavingText, kSavingRow);
  std::vector<ListingJob> jobs = BuildJobs(ui, request, *which);
  bool cancelled = false;
  std::string composite_name;
  for (ListingJob& job : jobs) {
    bool is_composite = which->composite && &job == &jobs.front();
    std::string proposal = is_composite ? DefaultSaveName(request.file1, kCompositeSuffix)
                                        : DefaultSaveName(request.file2, kDeltaSuffix);
    job.file_name = ChooseName(ui, request, proposal, composite_name);
    if (job.file_name.empty()) {
      cancelled = true;
      break;
    }
    if (is_composite) composite_name = job.file_name;
  }
  // A save stopped by Abort or a fatal error is not reported as done. The saving notice is
  // shown while the files are written (the terminal shows cells only when asked).
  ui.terminal.Present();
  bool written = !cancelled && WriteJobs(jobs, *request.source, ErrBoxChoice(ui), ui.host);
  PromptWrap(ui, "", kSavingRow);
  if (written) MsgWait(ui, std::string(kDoneSavingText) + std::string(kAnyKeyText));
}

}  // namespace

void FileServ(UiContext& ui, const FileServRequest& request) {
  PickResult what = PickBox(ui, kPrintOrSaveMenu, kPrintItem, kPrintItem);
  if (what.exit_key != kExitEsc && request.source != nullptr) {
    if (what.item == kPrintItem) Print(ui, request);
    if (what.item == kSaveItem) Save(ui, request);
  }
  ui.terminal.cursor().visible = false;
}

}  // namespace parvex
