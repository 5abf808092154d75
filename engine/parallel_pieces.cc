// Pieces of an element range on worker threads, joined before the call returns.
#include "engine/parallel_pieces.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "toolbox/system/worker_pool.h"

namespace parvex {
namespace {

constexpr int kMostThreads = 8;

}  // namespace

int DefaultEngineThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, kMostThreads);
}

void ForEachPiece(std::int64_t from, std::int64_t to, int threads, std::int64_t min_piece,
                  const std::function<void(std::int64_t, std::int64_t)>& work) {
  if (to < from) return;
  const std::int64_t count = to - from + 1;
  std::int64_t pieces = std::clamp<std::int64_t>(count / std::max<std::int64_t>(min_piece, 1), 1,
                                                 std::max(threads, 1));
  const std::int64_t size = (count + pieces - 1) / pieces;
  pieces = (count + size - 1) / size;  // pieces of that size: may be fewer
  // What a piece threw (std::bad_alloc), thrown again here once every piece has ended.
  std::vector<std::exception_ptr> thrown(static_cast<std::size_t>(pieces));
  auto run = [&work, &thrown](std::size_t piece, std::int64_t first, std::int64_t last) {
    try {
      work(first, last);
    } catch (...) {
      thrown[piece] = std::current_exception();
    }
  };
  struct Piece {
    std::size_t number;
    std::int64_t first, last;
  };
  // Room first: nothing may fail for memory while workers run.
  std::vector<Piece> inline_pieces;
  inline_pieces.reserve(static_cast<std::size_t>(pieces));
  inline_pieces.push_back({0, from, std::min(to, from + size - 1)});
  TaskCountdown done(static_cast<int>(pieces - 1));
  std::size_t number = 1;
  for (std::int64_t first = from + size; first <= to; first += size, ++number) {
    const std::int64_t last = std::min(to, first + size - 1);
    if (!RunOnWorker([&run, &done, number, first, last] {
          run(number, first, last);
          done.Done();
        })) {
      // No thread to be had (an address-space or process limit): done here instead.
      inline_pieces.push_back({number, first, last});
      done.Done();
    }
  }
  for (const Piece& p : inline_pieces) run(p.number, p.first, p.last);
  done.Wait();
  for (const std::exception_ptr& e : thrown) {
    if (e) std::rethrow_exception(e);
  }
}

WorkBeside::WorkBeside(int threads, const std::function<void()>& work) {
  if (threads > 1) {
    done_ = std::make_unique<TaskCountdown>(1);
    if (RunOnWorker([this, work] {
          try {
            work();
          } catch (...) {
            thrown_ = std::current_exception();  // for Join, on the calling thread
          }
          done_->Done();
        })) {
      return;
    }
    done_.reset();  // no thread to be had
  }
  work();
}

void WorkBeside::Wait() {
  if (done_) done_->Wait();
  done_.reset();
}

}  // namespace parvex
