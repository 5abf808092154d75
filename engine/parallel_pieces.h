// Work over a range of record-array elements split into contiguous pieces, each done on a
// worker of its own (RunOnWorker); the calling thread does the first piece. Pieces must touch
// disjoint elements (and only read what they share). With no thread to be had, the pieces are
// done one after the other on the calling thread, so the result never depends on threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "toolbox/system/worker_pool.h"

namespace parvex {

// The threads the engine uses by default: a few, as the processor offers them.
int DefaultEngineThreads();

// Calls work(first, last) for consecutive pieces that together cover from..to (inclusive),
// at most threads of them and none smaller than min_piece elements. Returns when all are done.
void ForEachPiece(std::int64_t from, std::int64_t to, int threads, std::int64_t min_piece,
                  const std::function<void(std::int64_t, std::int64_t)>& work);

// Runs work on a worker of its own while the caller goes on, or at once on the calling thread
// when threads is 1 or no thread is to be had. Join waits until it is done and throws again
// what work threw there (std::bad_alloc); the destructor only waits.
class WorkBeside {
 public:
  WorkBeside(int threads, const std::function<void()>& work);
  ~WorkBeside() { Wait(); }
  WorkBeside(const WorkBeside&) = delete;
  WorkBeside& operator=(const WorkBeside&) = delete;
  void Join() {
    Wait();
    if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
  }

 private:
  void Wait();
  std::unique_ptr<TaskCountdown> done_;  // while work runs on a worker
  std::exception_ptr thrown_;
};

// The first element a piece could not read or write (0: none), noted from any thread; the
// calling thread reports it once the pieces are done.
class FailedElement {
 public:
  void Note(std::int64_t element) {
    std::int64_t none = 0;
    element_.compare_exchange_strong(none, element);
  }
  std::int64_t element() const { return element_.load(); }

 private:
  std::atomic<std::int64_t> element_{0};
};

}  // namespace parvex
