// The record feed's worker: the line reader's loop of InputFile, records made in batches.
#include "input/record_feed.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "input/line_cleaning.h"
#include "input/line_store.h"

namespace parvex {

char* RecordBatch::Room(std::size_t length) {
  if (bytes == nullptr || length > capacity - size) {
    if (!ends.empty()) return nullptr;
    capacity = std::max(LineStore::kHeldBlockBytes, length);
    bytes = std::make_unique_for_overwrite<char[]>(capacity);
    size = 0;
  }
  char* at = bytes.get() + size;
  size += length;
  ends.push_back(size);
  return at;
}

RecordFeed::RecordFeed(std::string path, std::size_t first_size, std::size_t growth_step,
                       std::size_t most, RecordMaking making, std::size_t batches_ahead)
    : path_(std::move(path)),
      reader_(first_size, growth_step),
      making_(std::move(making)),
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
  std::string scratch;
  NumberField numbers(making_.layout.number_columns());
  const std::size_t text_at = static_cast<std::size_t>(1 + 2 * making_.layout.number_columns());
  for (std::int64_t line_number = 1;; ++line_number) {
    if (stop_.load(std::memory_order_relaxed)) break;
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
    const std::string_view text = making_.clean ? making_.clean(line, scratch) : line;
    const std::size_t bytes = making_.layout.RecordBytes(text);
    char* record = batch.Room(bytes);
    if (record == nullptr) {
      Hand(batch);
      record = batch.Room(bytes);
    }
    making_.layout.WriteRecord(record, making_.file_digit, numbers.For(line_number), text);
    if (making_.upper_case) UpperCaseLetters(record + text_at, text.size());
  }
}

}  // namespace parvex
