// The loading loop of a comparison, with its one retry.
#include "engine/file_pair_loader.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "input/loader.h"
#include "input/memory_budget.h"
#include "input/piece_scan.h"
#include "input/prescan.h"

namespace parvex {
namespace {

void ReleaseArrays(LineStore& store) {
  // An array that was never created has nothing to release: its refusal is no failure.
  for (int array = 1; array <= kScratchArray; ++array) (void)store.Release(array);
}

// How loading both files into arrays that exist went (an abort is the host's to tell).
enum class LoadBothOutcome { kLoaded, kStoreFull };

constexpr LoadBothOutcome Outcome(bool store_full) {
  return store_full ? LoadBothOutcome::kStoreFull : LoadBothOutcome::kLoaded;
}

// A file of a MiB or more is read in up to this many pieces, each on a worker of its own.
constexpr std::size_t kMostPieces = 4;

// Where each file is read in pieces: at line starts of its pre-scan.
struct PieceStarts {
  std::vector<LineStart> file1, file2;
};

// A worker that reads a piece may take an allocator heap of its own, which reserves this much
// address space (glibc's on 64-bit systems): under an address-space limit that counts.
constexpr std::int64_t kWorkerHeapBytes = std::int64_t{64} << 20;

// Whether the pre-scans may count in pieces: the heaps of their workers (kMostScanPieces - 1
// for each file) must be a small share of the memory there is.
bool ScanInPieces(const MemoryProbe& memory) {
  return memory.Obtainable() >= 4 * 2 * (kMostScanPieces - 1) * kWorkerHeapBytes;
}

// The pieces after the first that each file is read in: as many as the memory left beside the
// load's plan has room for, for both files, up to kMostPieces in all.
PieceStarts PiecesFor(const ScanResult (&scans)[2], std::int64_t left) {
  const std::int64_t extra = std::clamp<std::int64_t>(left / (2 * kWorkerHeapBytes), 0, kMostPieces - 1);
  const std::size_t most = static_cast<std::size_t>(extra);
  return {PiecesAt(scans[0].starts, most), PiecesAt(scans[1].starts, most)};
}

// The feeds the files load from, started before the load; null: the load starts its own.
struct PairFeeds {
  std::unique_ptr<RecordFeed> file1, file2;
};

// File2's feed, read whole on a worker of its own while File1 loads. File2's first index is
// known once File1 is loaded; the feed numbers lines from 1.
LoadRequest SecondAhead(const PairToLoad& pair, const PieceStarts& pieces) {
  return {pair.file2, '2', 0, pair.label2, pieces.file2};
}

// Both files' feeds, started before the record array exists (most_line: what MostLine will
// tell once it does), so that the files are read while the arrays are made.
PairFeeds StartFeeds(const PairToLoad& pair, const RecordLayout& layout, bool second_ahead,
                     const PieceStarts& pieces, std::size_t most_line) {
  LoadSettings settings{pair.settings, layout, pair.flavour};
  PairFeeds feeds;
  feeds.file1 = ReadAhead({pair.file1, '1', 1, pair.label1, pieces.file1}, settings, most_line,
                          RecordFeed::kBatchesAhead);
  if (second_ahead) feeds.file2 = ReadAhead(SecondAhead(pair, pieces), settings, most_line, RecordFeed::kWholeFile);
  return feeds;
}

// Loads both files. second_ahead: File2 is read whole on a worker of its own while File1
// loads (for an array sized from a scan of both, so that both are expected to fit).
LoadBothOutcome LoadBoth(const PairToLoad& pair, const RecordLayout& layout, bool second_ahead,
                         LineStore& store, Host& host, LoadedPair& out, const PieceStarts& pieces = {},
                         PairFeeds feeds = {}) {
  LoadSettings settings{pair.settings, layout, pair.flavour};
  out.longest = 0;
  out.layout = layout;
  const bool full_screen = pair.flavour == Flavour::kFullScreen;
  std::unique_ptr<RecordFeed> ahead = std::move(feeds.file2);
  if (!ahead && second_ahead) ahead = ReadAhead(SecondAhead(pair, pieces), settings, store, RecordFeed::kWholeFile);
  LoadResult one = InputFile({pair.file1, '1', 1, pair.label1, pieces.file1}, settings, store, host, out.longest,
                             std::move(feeds.file1));
  out.n1 = one.last_index;
  out.n = one.last_index;
  if (host.aborted() || one.store_full) return Outcome(one.store_full);
  if (full_screen) host.ProgressStep();
  // The longest record as it would be with its trailer: File2's records may have none.
  std::int64_t longest2 = 0;
  LoadResult two = InputFile({pair.file2, '2', out.n1 + 1, pair.label2, pieces.file2}, settings, store,
                             host, longest2, std::move(ahead));
  if (longest2 > 0 && !layout.TrailerFor('2')) longest2 += layout.trailer_length();
  out.longest = std::max(out.longest, longest2);
  out.n = two.last_index;
  if (full_screen && !two.store_full && !host.aborted()) host.ProgressStep();
  return Outcome(two.store_full);
}

// Lines this long on average are worth reading ahead whole: the offsets of the records read
// ahead (8 bytes each, until they are stored) then weigh less than a third of the records.
constexpr std::int64_t kShortestLinesReadAhead = 16;

bool WorthReadingAhead(const ScanResult& scan) {
  return scan.lines > 0 && scan.characters >= kShortestLinesReadAhead * scan.lines;
}

// The longest line that could be loaded with the memory there is.
std::size_t MostLineIn(const MemoryProbe& memory) {
  return static_cast<std::size_t>(std::max<std::int64_t>(0, memory.Obtainable() / kLongLineShare));
}

// File2's pre-scan, made on a worker while File1 is scanned on the calling thread, with a
// host of its own that shows nothing. Its count is taken only when the scan went through
// cleanly; any other outcome is thrown away and File2 is scanned again on the calling thread,
// so that every failure is told as before. Without a thread to be had there is no scan ahead.
class AheadScan {
 public:
  AheadScan(const std::string& path, const CompareSettings& settings, Flavour flavour,
            std::size_t most_line, const std::string& label, bool in_pieces) {
    try {
      worker_ = std::thread([this, path, settings, flavour, most_line, label, in_pieces] {
        result_ = ScanInput(path, settings, flavour, quiet_, most_line, label, PosixFileSystem(), in_pieces);
        clean_ = result_.ok && !result_.line_too_long && quiet_.fatal_count == 0 && !quiet_.aborted();
      });
    } catch (const std::system_error&) {
      // No thread to be had: File2 is scanned in its turn.
    }
  }
  ~AheadScan() {
    if (worker_.joinable()) worker_.join();
  }
  AheadScan(const AheadScan&) = delete;
  AheadScan& operator=(const AheadScan&) = delete;

  // The count once the scan is done, when it went through cleanly.
  bool TakeClean(ScanResult& out) {
    if (!worker_.joinable()) return false;
    worker_.join();
    if (!clean_) return false;
    out = result_;
    return true;
  }

 private:
  QuietHost quiet_;
  ScanResult result_;
  bool clean_ = false;
  std::thread worker_;
};

// Whether File1 alone holds more lines than the first attempt's array can number: its load is
// then sure to fail while File1 loads, and is not made (the count reads little: it stops one
// line past the array's count). False also when File1 could not be counted that far: the
// load then meets what went wrong.
bool File1OutgrowsFirstAttempt(const PairToLoad& pair, const LineStore& store) {
  const std::int64_t count = store.ElementCount(kRecordArray);
  return CountLinesUpTo(pair.file1, count + 1, pair.flavour, MostLine(store)) > count;
}

}  // namespace

std::string FirstAttemptFailedText(const std::string& name) {
  return " << First attempt failed--scanning " + name + " for efficiency >>";
}

bool LoadFilePair(const PairToLoad& pair, LineStore& store, const MemoryProbe& obtainable,
                  Host& host, LoadedPair& out) {
  // The full-screen program keeps its directory list in the same store: what that was granted
  // cannot be obtained for the comparison.
  const std::int64_t kept = pair.flavour == Flavour::kFullScreen ? store.Granted() : 0;
  const FixedMemoryProbe memory(obtainable.Obtainable() - kept);
  BudgetOutcome first = FirstAttempt(store, memory, pair.flavour, pair.with_scratch, host);
  if (first.aborted || host.aborted()) return false;
  if (first.created) {
    if (File1OutgrowsFirstAttempt(pair, store)) {
      // What the load would have shown before File1 outgrew the array.
      host.ShowStatus(LoadingText(pair.label1.empty() ? pair.file1 : pair.label1));
    } else if (LoadBoth(pair, RecordLayout{}, false, store, host, out) == LoadBothOutcome::kLoaded) {
      return !host.aborted();
    }
  }
  if (host.aborted()) return false;

  // The retry: exact sizes from a pre-scan of both files.
  if (pair.flavour == Flavour::kCommandLine && host.CheckAbort()) return false;
  ReleaseArrays(store);
  ScanResult scans[2];
  const std::string* names[2] = {&pair.file1, &pair.file2};
  const std::string* labels[2] = {pair.label1.empty() ? names[0] : &pair.label1,
                                  pair.label2.empty() ? names[1] : &pair.label2};
  const bool in_pieces = ScanInPieces(memory);
  AheadScan ahead(*names[1], pair.settings, pair.flavour, MostLineIn(memory), *labels[1], in_pieces);
  for (int f = 0; f < 2; ++f) {
    if (pair.flavour == Flavour::kCommandLine) host.ShowStatus(FirstAttemptFailedText(*labels[f]));
    if (f == 1 && ahead.TakeClean(scans[f])) {
      // What the scan on this thread would have shown before it counted.
      if (pair.flavour == Flavour::kFullScreen) host.ShowStatus(ScanningText(*labels[f]));
    } else {
      scans[f] = ScanInput(*names[f], pair.settings, pair.flavour, host, MostLineIn(memory), *labels[f],
                           PosixFileSystem(), in_pieces);
    }
    if (scans[f].line_too_long && pair.flavour == Flavour::kCommandLine) {
      host.PrintFailureLine(kNotEnoughMemoryLine);
      host.RequestAbort();
      return false;
    }
    if (!scans[f].ok || host.aborted()) {
      host.RequestAbort();
      host.ReportFailure(kScanFailed);
      return false;
    }
  }
  RecordLayout layout = RecordLayout::ForLines(std::max(scans[0].lines, scans[1].lines));
  SecondAttemptPlan plan =
      PlanSecondAttempt({scans[0].lines, scans[0].characters, scans[0].longest_line},
                        {scans[1].lines, scans[1].characters, scans[1].longest_line},
                        pair.flavour, layout, memory);
  const PieceStarts pieces = PiecesFor(scans, plan.available - plan.required);
  const bool second_ahead = WorthReadingAhead(scans[1]);
  const std::size_t most_line = static_cast<std::size_t>(SecondRecordBudget(plan) / kLongLineShare);
  PairFeeds feeds = plan.enough ? StartFeeds(pair, layout, second_ahead, pieces, most_line) : PairFeeds{};
  BudgetOutcome second = SecondAttempt(store, plan, pair.flavour, pair.with_scratch, host);
  out.memory_box = second.box_text;
  if (second.aborted || host.aborted()) return false;
  if (!second.store_full && MostLine(store) != most_line) feeds = {};  // read again, as the array says
  if (second.store_full ||
      LoadBoth(pair, layout, second_ahead, store, host, out, pieces, std::move(feeds)) == LoadBothOutcome::kStoreFull) {
    // Still too small although sized from the counts: a file changed while it was read, or a
    // line is longer than the store can hold.
    if (!host.aborted()) {
      if (pair.flavour == Flavour::kFullScreen) {
        out.memory_box = NotEnoughMemoryBoxText(plan.available, plan.required);
      } else {
        host.PrintFailureLine(kNotEnoughMemoryLine);
      }
    }
    host.RequestAbort();
    return false;
  }
  return !host.aborted();
}

}  // namespace parvex
