// The record feed's worker: the line reader's loop of InputFile, records made in batches.
#include "input/record_feed.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "input/line_store.h"

namespace parvex {

bool RecordBatch::Add(std::string_view record) {
  if (record.size() > capacity - size) {
    if (!ends.empty()) return false;
    capacity = std::max(LineStore::kHeldBlockBytes, record.size());
    bytes = std::make_unique_for_overwrite<char[]>(capacity);
    size = 0;
  }
  if (!record.empty()) std::memcpy(bytes.get() + size, record.data(), record.size());
  size += record.size();
  ends.push_back(size);
  return true;
}

RecordFeed::RecordFeed(std::string path, std::size_t first_size, std::size_t growth_step,
                       std::size_t most, MakeRecord make, std::size_t batches_ahead)
    : path_(std::move(path)),
      reader_(first_size, growth_step),
      make_(std::move(make)),
      batches_ahead_(std::max<std::size_t>(batches_ahead, 1)) {
  reader_.SetMost(most);
  worker_ = std::thread([this] { Read(); });
}

RecordFeed::~RecordFeed() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

RecordBatch RecordFeed::Next() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !ready_.empty(); });
  RecordBatch batch = std::move(ready_.front());
  ready_.pop_front();
  changed_.notify_all();
  return batch;
}

// Queues the batch, waiting while enough are ahead; the batch is left empty for the next.
void RecordFeed::Hand(RecordBatch& batch) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return stop_ || ready_.size() < batches_ahead_; });
  ready_.push_back(std::move(batch));
  changed_.notify_all();
  batch = RecordBatch{};
}

void RecordFeed::Read() {
  try {
    ReadBatches();
  } catch (const std::bad_alloc&) {
    RecordBatch failed;
    failed.out_of_memory = true;
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.push_back(std::move(failed));
    changed_.notify_all();
  }
  reader_.Close();
}

void RecordFeed::ReadBatches() {
  RecordBatch batch;
  std::string record;
  for (std::int64_t line_number = 1;; ++line_number) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) break;
    }
    std::string_view line;
    Status s = reader_.ReadLine(path_, line);
    while (s == kReadNeedsRoom) {
      reader_.Grow();
      s = reader_.ReadLine(path_, line);
    }
    if (s != kOk) {
      batch.end = s;
      Hand(batch);
      break;
    }
    make_(line, line_number, record);
    if (!batch.Add(record)) {
      Hand(batch);
      batch.Add(record);
    }
  }
}

}  // namespace parvex
