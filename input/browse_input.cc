// Loading one or two files for browsing.
#include "input/browse_input.h"

#include <algorithm>

#include "input/flavour.h"
#include "input/line_reader.h"
#include "input/memory_budget.h"
#include "input/prescan.h"
#include "input/store_release.h"
#include "toolbox/system/expand_tabs.h"

namespace parvex {
namespace {

// Loads one or two files into one array in at most two attempts. The first uses a store sized by a
// guess; when that is too small, the files are scanned, the store is sized from their counts and
// the load starts again at element 1. One loading routine serves both files and hands back the
// next free element, where the following file goes on. An abort shows in the host and not in the
// return values, so the host is asked after the loading and scanning steps.
constexpr std::string_view kStoreStep = "InputBrowse";
constexpr std::string_view kReadStep = "InputBrowse1";
constexpr std::string_view kPlaceholderStep = "BrowseIt";

// Columns the line takes once its tabs are expanded, nothing cut.
std::size_t ExpandedWidth(std::string_view line, int tab_length) {
  const std::size_t stop = static_cast<std::size_t>(EffectiveTabLength(tab_length));
  std::size_t position = 0;
  // A tab moves to the next multiple of stop, at least one column on: with stop 8, position 1 goes
  // to 8 and position 8 goes to 16.
  for (char c : line) position = c == kTab ? (position / stop + 1) * stop : position + 1;
  return position;
}

// BrowseIt: the second name's lines (or the placeholder), then the first name's. Returns
// whether the store filled up.
bool BrowseIt(const BrowseRequest& request, LineStore& store, Host& host, BrowseResult& out) {
  out.longest = 0;
  out.file2_placeholder = request.file2.empty();
  std::int64_t next = 1;
  if (out.file2_placeholder) {
    Status s = store.Store(kRecordArray, 1, kFile2Placeholder);
    // These two statuses mean the store is too small, which the caller may answer with a larger
    // one. Other failures go to the host.
    if (s == kStoreBeyondCount || s == kStoreNoRoom) return true;
    if (s != kOk) {
      host.Fail(s, kPlaceholderStep);
      return false;
    }
    next = 2;
    out.longest = static_cast<std::int64_t>(std::string_view(kFile2Placeholder).size());
  } else {
    InputBrowseResult first = InputBrowse(request.file2, 1, kRecordArray, request.settings, store, host);
    // On an abort without a full store this returns false, so false alone does not mean that the
    // load is complete.
    if (first.memory_full || host.aborted()) return first.memory_full;
    next = first.next_record;
    out.longest = first.longest;
  }
  out.first_count = next - 1;
  InputBrowseResult second = InputBrowse(request.file1, next, kRecordArray, request.settings, store, host);
  if (second.memory_full || host.aborted()) return second.memory_full;
  out.longest = std::max(out.longest, second.longest);
  // next_record is one past the last element: a placeholder and four lines leave it at 6, so total
  // is 5 and second_count is 4.
  out.total = second.next_record - 1;
  out.second_count = out.total - out.first_count;
  return false;
}

// Pre-scans one file (an empty name counts no lines); false when the scan failed.
bool Scanned(const std::string& name, const std::string& label, const CompareSettings& settings,
             Host& host, LineCounts& counts) {
  counts = {};
  if (name.empty()) return true;
  ScanResult scan = ScanInput(name, settings, Flavour::kFullScreen, host, kWholeLines, label);
  if (!scan.ok || host.aborted()) return false;
  counts = {scan.lines, scan.characters};
  return true;
}

}  // namespace

std::string ExpandWholeLine(std::string_view line, int tab_length) {
  // The field is at least as wide as the expanded line, so ExpandTabs has no need to cut its end.
  const std::size_t field = std::max(SizesFor(Flavour::kFullScreen).tab_field_size,
                                     ExpandedWidth(line, tab_length));
  return ExpandTabs(line, tab_length, field, TabEndRule::kKeepLineLength);
}

InputBrowseResult InputBrowse(std::string_view path, std::int64_t next_record, int array,
                              const CompareSettings& settings, LineStore& store, Host& host) {
  const FlavourSizes sizes = SizesFor(Flavour::kFullScreen);
  LineReader reader(sizes.reader_first_size, sizes.reader_growth_step);
  InputBrowseResult result;
  result.next_record = next_record;
  // Declared outside the loop because line may point into it until the store call is done.
  std::string expanded;
  for (;;) {
    std::string_view line;
    Status s = reader.ReadLine(path, line);
    // One growth step may not be enough for a long line, so growing and reading repeat until the
    // status changes.
    while (s == kReadNeedsRoom) {
      reader.Grow();
      s = reader.ReadLine(path, line);
    }
    if (s == kReadEndOfFile) break;
    if (s != kOk) {
      host.Fail(s, kReadStep);
      break;
    }
    // A line without a tab skips the expansion, which would drop its trailing blanks.
    if (settings.expand_tabs && line.find(kTab) != std::string_view::npos) {
      expanded = ExpandWholeLine(line, settings.tab_length);
      line = expanded;
    }
    s = store.Store(array, result.next_record, line);
    // next_record is not advanced for a refused line, so it stays one past the last stored one.
    if (s == kStoreBeyondCount || s == kStoreNoRoom) {
      result.memory_full = true;
      break;
    }
    if (s != kOk) {
      host.Fail(s, kStoreStep);
      break;
    }
    result.longest = std::max(result.longest, static_cast<std::int64_t>(line.size()));
    ++result.next_record;
  }
  reader.Close();
  return result;
}

BrowseResult BrowseFiles(const BrowseRequest& request, LineStore& store,
                         const MemoryProbe& obtainable, Host& host) {
  BrowseResult result;
  if (host.aborted() || !ReleaseRunArrays(store, host)) return result;
  // What the directory list was granted cannot be obtained for the browse.
  const FixedMemoryProbe memory(obtainable.Obtainable() - store.Granted());
  BudgetOutcome first = FirstAttempt(store, memory, Flavour::kFullScreen, false, host);
  if (first.aborted || host.aborted()) {
    result.memory_box = first.box_text;
    return result;
  }
  // If the first budget already failed, no file is read and the scan follows directly.
  bool full = first.store_full || BrowseIt(request, store, host, result);
  // This has to come before the test of full, because BrowseIt also returns false after an abort.
  if (host.aborted()) return result;
  if (!full) {
    result.loaded = true;
    return result;
  }

  // The second attempt: exact sizes from a pre-scan of both files.
  if (!ReleaseRunArrays(store, host)) return result;
  LineCounts counts1, counts2;
  // file1 is scanned first, although file2 is loaded first; a failed scan skips the other file.
  if (!Scanned(request.file1, request.label1, request.settings, host, counts1) ||
      !Scanned(request.file2, request.label2, request.settings, host, counts2)) {
    host.RequestAbort();
    host.ReportFailure(kScanFailed);
    return result;
  }
  SecondAttemptPlan plan = PlanSecondAttempt(counts1, counts2, Flavour::kFullScreen, RecordLayout{}, memory);
  BudgetOutcome second = SecondAttempt(store, plan, Flavour::kFullScreen, false, host);
  if (second.aborted || host.aborted()) {
    result.memory_box = second.box_text;
    return result;
  }
  // Drops the counts a partly finished first attempt may have left.
  result = BrowseResult{};
  if (second.store_full || BrowseIt(request, store, host, result)) {
    // Still too small although sized from the counts: a file grew while it was read.
    if (!host.aborted()) result.memory_box = NotEnoughMemoryBoxText(plan.available, plan.required);
    // The abort is requested only after the box text is set, since the check above would otherwise
    // see this request and leave the box empty.
    host.RequestAbort();
    return result;
  }
  result.loaded = !host.aborted();
  return result;
}

}  // namespace parvex
