// What the steps of one comparison share: the record array in the line store, the host that
// reports failures and Esc, the settings and marks of the run, the counters and warnings.
//
// Every step reads and writes records through Get/View/Put, which turn a failed store call
// into the fatal-error box under the step's label and stop the run (host.aborted()).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_record.h"
#include "engine/parallel_pieces.h"
#include "input/compare_settings.h"
#include "input/flavour.h"
#include "input/line_store.h"
#include "toolbox/system/host.h"

namespace parvex {

struct Counters {
  std::int64_t removed = 0;  // File1 records given a File2 position
  std::int64_t added = 0;    // File2 records marked
  std::int64_t moved = 0;    // moved-from and moved-to records
};

// Where a position pair of the walk was last handled.
struct LastCall {
  std::int64_t rnr1 = 0;
  std::int64_t rnr2 = 0;
};

// Told of every record a step stores through Put, after the store (the walk keeps its index
// of the record array up to date this way).
class StoreWatcher {
 public:
  virtual ~StoreWatcher() = default;
  virtual void Stored(std::int64_t element, std::string_view record) = 0;
  // The same for a record stored processed (deleted, inserted, moved): no longer ticked, and
  // without a partner number.
  virtual void Processed(std::int64_t element) = 0;
};

class EngineContext {
 public:
  static constexpr int kWarningLimit = 20;
  static constexpr std::int64_t kDefaultSearchWindow = 64;
  // Records a run of deletions or insertions must hold to be marked on the worker threads.
  static constexpr std::int64_t kDefaultMarkingInPiecesFrom = 4096;

  EngineContext(LineStore& line_store, Host& run_host, const CompareSettings& run_settings,
                RecordLayout layout, Flavour run_program)
      : store(line_store), host(run_host), settings(run_settings), rec(layout),
        marks(run_program == Flavour::kFullScreen ? MarkSet{} : MarkSet::For(run_settings)),
        program(run_program) {}

  LineStore& store;
  Host& host;
  CompareSettings settings;
  LineRecord rec;
  MarkSet marks;
  Flavour program;

  std::int64_t n1 = 0;  // File1Count
  std::int64_t n = 0;   // TotalCount
  std::int64_t longest = 0;
  Counters counters;
  LastCall last_call;
  std::vector<std::string> warnings;
  bool too_many_warnings = false;
  std::string scratch;  // a record being marked, kept for its capacity

  // Work of the walk's searches: records they examined and index words they read. Read by
  // the tests that keep every search in proportion to what the walk then marks.
  std::int64_t search_work = 0;
  // When set, the walk's searches scan the records one by one instead of asking the walk's
  // index: the plain reading of the rules, which the tests hold the index against.
  bool scan_searches = false;
  // Records a search scans before it asks the index (tests make it short to reach the index
  // on small files).
  std::int64_t search_window = kDefaultSearchWindow;
  // Records the searches may scan in all, windows included, before the index is built: until
  // then a search goes on scanning past its window. Building the index reads every record, so
  // a few searches that run past their windows cost less scanned (an eighth of the records
  // when negative; tests set 0 to reach the index at the first window's edge).
  std::int64_t scan_before_index = -1;
  StoreWatcher* watcher = nullptr;
  // Records a run of deletions or insertions must hold to be marked on the threads (tests
  // make it short to mark small files so).
  std::int64_t marking_in_pieces_from = kDefaultMarkingInPiecesFrom;
  // Threads the steps that split by element may use (1: the calling thread only). Every
  // count gives the same records.
  int threads = DefaultEngineThreads();

  bool aborted() const { return host.aborted(); }
  bool interactive() const { return program == Flavour::kFullScreen; }

  // Copies element i into out; on failure shows the box under label and returns false.
  bool Get(std::int64_t i, std::string& out, std::string_view label);
  // Lends element i (valid until the record array next changes).
  bool View(std::int64_t i, std::string_view& out, std::string_view label);
  // Shows the box of element i's fetch that failed on a worker thread, as View shows it on
  // this one; false always.
  bool FailedFetch(std::int64_t i, std::string_view label);
  // Stores record at element i; a record as long as the one there is written over it in place.
  bool Put(std::int64_t i, std::string_view record, std::string_view label);
  // The same for a record its marks have just made processed (deleted, inserted, moved).
  bool PutProcessed(std::int64_t i, std::string_view record, std::string_view label);

  // A warning for the list (command line) or the screen (interactive).
  void Warn(std::string text);
  // Polls Esc between steps of a walk (command line only); true when the run must stop.
  bool StepAbort();

  // The File2 line number of a record-array element.
  std::int64_t File2Line(std::int64_t element) const { return element - n1; }

 private:
  // Put's store, without telling the watcher.
  bool Write(std::int64_t i, std::string_view record, std::string_view label);
};

}  // namespace parvex
