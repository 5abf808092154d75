// RecordFeed: reads one text file on a worker thread and hands its line records, made and
// cleaned as the loader makes them, to the loading thread in batches, so that reading and
// building records overlaps with storing them. The feed reads at most a few batches ahead;
// dropping it stops the worker.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "input/line_reader.h"
#include "toolbox/system/status.h"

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
  // Adds the record; false when it does not fit in the batch's block while the batch holds
  // records already (the batch must be handed over first).
  bool Add(std::string_view record);
};

class RecordFeed {
 public:
  // Builds the record of one line (its number from 1) into record; runs on the worker.
  using MakeRecord =
      std::function<void(std::string_view line, std::int64_t line_number, std::string& record)>;

  // Starts reading path with a reader of the given capacities (most: its cap), at most
  // batches_ahead batches ahead of the loading thread. Throws std::system_error when no
  // thread can be started.
  RecordFeed(std::string path, std::size_t first_size, std::size_t growth_step, std::size_t most,
             MakeRecord make, std::size_t batches_ahead = kBatchesAhead);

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
  void Read();
  void ReadBatches();
  void Hand(RecordBatch& batch);

  std::string path_;
  LineReader reader_;
  MakeRecord make_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<RecordBatch> ready_;
  std::size_t batches_ahead_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace parvex
