// RecordFeed: reads one text file on a worker thread and hands its line records, made and
// cleaned as the loader makes them, to the loading thread in batches, so that reading and
// building records overlaps with storing them. The feed reads at most a few batches ahead;
// dropping it stops the worker. A file whose line starts are known (from its pre-scan) may be
// read in pieces, each on a worker of its own, all read ahead whole; the batches still come
// in the order of the file.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "input/line_reader.h"
#include "input/record_layout.h"
#include "toolbox/system/status.h"
#include "toolbox/system/worker_pool.h"

namespace parvex {

// Records end to end in one block, and how the file went on after them. The block has room
// for LineStore::kHeldBlockBytes (more only for a record longer than that, alone in its
// batch), so that the line store can take it over whole.
struct RecordBatch {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;           // bytes used
  std::size_t capacity = 0;       // bytes the block has room for
  std::vector<std::size_t> ends;  // end of each record in bytes
  // kOk: more records follow; kReadEndOfFile, kReadTooLong or a read error: the file ended
  // after these records in that way.
  Status end = kOk;
  // The worker ran out of memory after these records: the loading thread throws
  // std::bad_alloc there, as reading on that thread would have.
  bool out_of_memory = false;

  std::string_view Record(std::size_t from, std::size_t to) const {
    return std::string_view(bytes.get() + from, to - from);
  }
  // Room for a record of length bytes at the end, in a new block when it does not fit; null
  // when it does not fit while the batch holds records already (it must be handed over
  // first).
  char* Room(std::size_t length);
};

// How the feed makes the record of a line.
struct RecordMaking {
  RecordLayout layout;
  char file_digit = '1';
  // The text of a line as the settings clean it (scratch: room for a text made anew); null:
  // the line as it is.
  std::function<std::string_view(std::string_view line, std::string& scratch)> clean;
  bool upper_case = false;  // letters folded to upper case
};

class RecordFeed {
 public:
  // Starts reading path with a reader of the given capacities (most: its cap), at most
  // batches_ahead batches ahead of the loading thread; after_first: where the pieces after the
  // first start, in order (none: the file read whole on one worker). The workers are those of
  // the worker pool. Throws std::system_error when no thread can be had.
  RecordFeed(std::string path, std::size_t first_size, std::size_t growth_step, std::size_t most,
             RecordMaking making, std::size_t batches_ahead = kBatchesAhead,
             const std::vector<LineStart>& after_first = {});

  // Batches read ahead by default: enough to keep the worker busy, little memory.
  static constexpr std::size_t kBatchesAhead = 4;
  // Batches ahead for a file read while another one loads: the whole file, in the blocks the
  // line store takes over, so that it costs no memory the load would not take anyway.
  static constexpr std::size_t kWholeFile = ~std::size_t{0};
  ~RecordFeed();
  RecordFeed(const RecordFeed&) = delete;
  RecordFeed& operator=(const RecordFeed&) = delete;

  // The next batch (waits for it); after a batch whose end is not kOk, or that ran out of
  // memory, no more come.
  RecordBatch Next();

 private:
  struct Piece {
    Piece(std::size_t first_size, std::size_t growth_step) : reader(first_size, growth_step) {}
    LineReader reader;
    std::int64_t first_line = 1;
    std::deque<RecordBatch> ready;
  };
  void Read(Piece& piece);
  void ReadBatches(Piece& piece);
  void Hand(Piece& piece, RecordBatch& batch);
  void StopWorkers();

  std::string path_;
  RecordMaking making_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Piece>> pieces_;
  std::size_t current_ = 0;  // the piece whose batches come next
  std::size_t batches_ahead_;
  std::atomic<bool> stop_{false};  // set under mutex_, read by the workers at each line
  std::unique_ptr<TaskCountdown> reading_;  // one count per piece, down as its worker ends
};

}  // namespace parvex
