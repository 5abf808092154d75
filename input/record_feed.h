// RecordFeed: reads one text file on a worker thread and hands its line records, made and
// cleaned as the loader makes them, to the loading thread in batches, so that reading and
// building records overlaps with storing them. The feed reads at most a few batches ahead;
// dropping it stops the worker.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "input/line_reader.h"
#include "toolbox/system/status.h"

namespace parvex {

// Records end to end, and how the file went on after them.
struct RecordBatch {
  std::string bytes;
  std::vector<std::size_t> ends;  // end of each record in bytes
  // kOk: more records follow; kReadEndOfFile, kReadTooLong or a read error: the file ended
  // after these records in that way.
  Status end = kOk;
  // The worker ran out of memory after these records: the loading thread throws
  // std::bad_alloc there, as reading on that thread would have.
  bool out_of_memory = false;
};

class RecordFeed {
 public:
  // Builds the record of one line (its number from 1) into record; runs on the worker.
  using MakeRecord =
      std::function<void(std::string_view line, std::int64_t line_number, std::string& record)>;

  // Starts reading path with a reader of the given capacities (most: its cap). Throws
  // std::system_error when no thread can be started.
  RecordFeed(std::string path, std::size_t first_size, std::size_t growth_step, std::size_t most,
             MakeRecord make);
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
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace parvex
