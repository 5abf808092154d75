// The record feed's worker: the line reader's loop of InputFile, records made in batches.
#include "input/record_feed.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "input/line_cleaning.h"
#include "input/line_store.h"

namespace parvex {

char* RecordBatch::Room(std::size_t length) {
  if (bytes == nullptr || length > capacity - size) {
    // Null while records are held makes ReadBatches hand the batch over. Its second call finds an
    // empty batch and gets a block, of the record's own length if that is above kHeldBlockBytes.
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
                       std::size_t most, RecordMaking making, std::size_t batches_ahead,
                       const std::vector<LineStart>& after_first)
    : path_(std::move(path)),
      making_(std::move(making)),
      // Pieces after the first are read while the first is stored: each reads ahead whole.
      batches_ahead_(after_first.empty() ? std::max<std::size_t>(batches_ahead, 1) : kWholeFile) {
  // With starts at offsets 100 and 200 the ranges are 0 to 100, 100 to 200, and 200 to -1 (no
  // end).
  for (std::size_t k = 0; k <= after_first.size(); ++k) {
    auto piece = std::make_unique<Piece>(first_size, growth_step);
    piece->reader.SetMost(most);
    const std::int64_t begin = k == 0 ? 0 : after_first[k - 1].offset;
    const std::int64_t end = k < after_first.size() ? after_first[k].offset : -1;
    piece->reader.SetRange(begin, end);
    piece->first_line = k == 0 ? 1 : after_first[k - 1].line;
    pieces_.push_back(std::move(piece));
  }
  reading_ = std::make_unique<TaskCountdown>(static_cast<int>(pieces_.size()));
  for (std::size_t k = 0; k < pieces_.size(); ++k) {
    Piece* piece = pieces_[k].get();
    if (RunOnWorker([this, piece] {
          Read(*piece);
          reading_->Done();
        })) {
      continue;
    }
    // Pieces from k on have no worker to count them down, so without this the wait in StopWorkers
    // would never end. The destructor does not run after a throwing constructor, so the started
    // workers are stopped here.
    for (std::size_t left = k; left < pieces_.size(); ++left) reading_->Done();  // never started
    StopWorkers();
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            "no worker for the record feed");
  }
}

RecordFeed::~RecordFeed() { StopWorkers(); }

void RecordFeed::StopWorkers() {
  {
    // Setting stop_ under the lock keeps a worker in Hand from missing the wake-up between testing
    // stop_ and going to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  // The workers use this object's members, so none may be destroyed before the last worker is
  // done.
  reading_->Wait();
}

RecordBatch RecordFeed::Next() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    Piece& piece = *pieces_[current_];
    changed_.wait(lock, [&piece] { return !piece.ready.empty(); });
    RecordBatch batch = std::move(piece.ready.front());
    piece.ready.pop_front();
    // Wakes a worker that waits in Hand for its queue to shrink.
    changed_.notify_all();
    // A piece read to its end goes on with the next one.
    if (batch.end == kReadEndOfFile && current_ + 1 < pieces_.size() && !batch.out_of_memory) {
      ++current_;
      // The end of a piece is not the end of the file, so the caller sees kOk. A read error keeps
      // current_ where it is and goes out unchanged.
      batch.end = kOk;
      if (batch.ends.empty()) continue;
    }
    return batch;
  }
}

// Queues the batch, waiting while enough are ahead; the batch is left empty for the next.
void RecordFeed::Hand(Piece& piece, RecordBatch& batch) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Once stop_ is set the limit no longer holds, so that the worker can get back to its loop and
  // leave it.
  changed_.wait(lock, [this, &piece] { return stop_ || piece.ready.size() < batches_ahead_; });
  piece.ready.push_back(std::move(batch));
  changed_.notify_all();
  batch = RecordBatch{};
}

void RecordFeed::Read(Piece& piece) {
  try {
    ReadBatches(piece);
  } catch (const std::bad_alloc&) {
    // Batches queued earlier still come first; the records of the unfinished batch are gone.
    RecordBatch failed;
    failed.out_of_memory = true;
    std::lock_guard<std::mutex> lock(mutex_);
    piece.ready.push_back(std::move(failed));
    changed_.notify_all();
  }
  piece.reader.Close();
}

void RecordFeed::ReadBatches(Piece& piece) {
  RecordBatch batch;
  std::string scratch;
  NumberField numbers(making_.layout);
  const std::size_t text_at = static_cast<std::size_t>(making_.layout.prefix_length());
  for (std::int64_t line_number = piece.first_line;; ++line_number) {
    // Relaxed order is enough because the flag guards no other data; batches pass under mutex_.
    if (stop_.load(std::memory_order_relaxed)) break;
    std::string_view line;
    Status s = piece.reader.ReadLine(path_, line);
    while (s == kReadNeedsRoom) {
      piece.reader.Grow();
      s = piece.reader.ReadLine(path_, line);
    }
    if (s != kOk) {
      // The last batch is handed over even when empty, since Next learns of the end only from it.
      batch.end = s;
      Hand(piece, batch);
      break;
    }
    const std::string_view text = making_.clean ? making_.clean(line, scratch) : line;
    const std::size_t bytes = making_.layout.RecordBytes(text, making_.file_digit);
    char* record = batch.Room(bytes);
    if (record == nullptr) {
      Hand(piece, batch);
      record = batch.Room(bytes);
    }
    making_.layout.WriteRecord(record, making_.file_digit, numbers.For(line_number), text);
    // Only the text is folded; the record's prefix stays as written.
    if (making_.upper_case) UpperCaseLetters(record + text_at, text.size());
  }
}

}  // namespace parvex
